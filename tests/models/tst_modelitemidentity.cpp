#include "models/extendeditemmodel.h"
#include "models/modelitemdata.h"
#include "models/modelitemidentity.h"
#include "models/modeltypesregistration.h"

#include "modeltestsupport.h"
#include "support/testmain.h"

#include <QAbstractItemModelTester>
#include <QtTest>

#include <memory>

namespace {

struct Call
{
    QString id;
    QString party;
    bool operator==(const Call &o) const { return id == o.id && party == o.party; }
};

} // namespace

template<>
struct ItemColumnsDifference<Call>
{
    QList<int> operator()(const Call &o, const Call &n) const
    {
        return o.party != n.party ? QList<int>{1} : QList<int>{};
    }
};

namespace {

class CallModel : public ExtendedItemModel<Call, boost::multi_index::member<Call, QString, &Call::id>>
{
public:
    int columnCount(const QModelIndex &parent = QModelIndex()) const override { return parent.isValid() ? 0 : 2; }
    QVariant getItemData(const Call &call, int column, int role) const override
    {
        if (role == Qt::UserRole)
            return call.id;
        if (role != Qt::DisplayRole)
            return {};
        return column == 0 ? call.id : call.party;
    }
};

// A table of "row<n>" texts in column 0 (display and user role), with three
// more columns.
QStandardItemModel *makeModel(const QStringList &ids)
{
    return ModelTest::makeTable(ids, 4);
}

QStandardItem *idItem(const QString &id)
{
    auto *item = new QStandardItem(id + ":0");
    item->setData(id, Qt::UserRole);
    return item;
}

} // namespace

class TestModelItemIdentity : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { ModelTypesRegistration registration; }

    void init()
    {
        m_model.reset(makeModel({"10", "20", "30", "42", "50", "60"}));
        m_tester.reset(new QAbstractItemModelTester(m_model.get()));
        m_identity.reset(new ModelItemIdentity);
        m_identity->setColumn(0);
        m_identity->setIdentifier("42");
    }
    void cleanup()
    {
        m_identity.reset();
        m_tester.reset();
        m_model.reset();
    }

    void findsAndFollowsItsRow()
    {
        QCOMPARE(m_identity->role(), int(Qt::UserRole));
        QCOMPARE(m_identity->identificationPolicy(), ModelItemIdentity::StaticIdentification);
        QSignalSpy changed(m_identity.get(), &ModelItemIdentity::indexChanged);
        m_identity->setModel(m_model.get());
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed.at(0).at(0).value<QModelIndex>().row(), 3);

        m_model->insertRows(0, 2);
        QCOMPARE(m_identity->index().row(), 5);
        QCOMPARE(m_identity->property("index").value<QModelIndex>().row(), 5);
        m_model->sort(0, Qt::DescendingOrder); // 60 50 42 30 20 10, then the new rows
        QCOMPARE(m_identity->index().row(), 2);
        QCOMPARE(changed.size(), 1);
    }

    void removalIsReportedOnceAfterIt_data()
    {
        QTest::addColumn<int>("policy");
        QTest::addColumn<bool>("foundAgain");
        QTest::newRow("static") << int(ModelItemIdentity::StaticIdentification) << false;
        QTest::newRow("dynamic") << int(ModelItemIdentity::DynamicIdentification) << true;
    }
    void removalIsReportedOnceAfterIt()
    {
        QFETCH(int, policy);
        QFETCH(bool, foundAgain);
        m_identity->setIdentificationPolicy(ModelItemIdentity::IdentificationPolicy(policy));
        // The log hears the model first, so it shows where the report falls.
        ModelTest::SignalLog log(m_model.get());
        connect(m_identity.get(), &ModelItemIdentity::indexChanged, &log,
                [&log](const QModelIndex &index) { log.add("index " + ModelTest::rc(index)); });
        m_identity->setModel(m_model.get());
        QCOMPARE(log.take(), QStringList({"index 3,0"}));
        m_model->removeRows(2, 3); // 30, 42, 50
        QCOMPARE(log.take(), QStringList({"removing 2-4", "removed 2-4", "index -"}));
        m_model->removeRows(0, 1); // unrelated
        QCOMPARE(log.take(), QStringList({"removing 0-0", "removed 0-0"}));

        m_model->insertRow(1, {idItem("42"), new QStandardItem, new QStandardItem, new QStandardItem});
        const QStringList expected = foundAgain
            ? QStringList{"inserting 1-1", "inserted 1-1", "index 1,0"}
            : QStringList{"inserting 1-1", "inserted 1-1"};
        QCOMPARE(log.take(), expected);
        QCOMPARE(m_identity->index().isValid(), foundAgain);
        if (foundAgain)
            QCOMPARE(m_identity->index().row(), 1);
    }

    void dataChangesOfTheRowAreReported()
    {
        m_identity->setModel(m_model.get());
        QSignalSpy dataChanged(m_identity.get(), &ModelItemIdentity::indexDataChanged);
        QSignalSpy changed(m_identity.get(), &ModelItemIdentity::indexChanged);
        emit m_model->dataChanged(m_model->index(2, 1), m_model->index(4, 3), {Qt::DisplayRole});
        QCOMPARE(dataChanged.size(), 1);
        QCOMPARE(dataChanged.at(0).at(0).value<QModelIndex>(), m_model->index(3, 1));
        QCOMPARE(dataChanged.at(0).at(1).value<QModelIndex>(), m_model->index(3, 3));
        QCOMPARE(dataChanged.at(0).at(2).value<ModelDataRoles>(), ModelDataRoles{Qt::DisplayRole});

        emit m_model->dataChanged(m_model->index(0, 0), m_model->index(1, 3));
        QCOMPARE(dataChanged.size(), 1); // another row

        // The identifier changes: only the changed rows are searched.
        m_model->item(3, 0)->setData("43", Qt::UserRole);
        QCOMPARE(changed.size(), 1);
        QVERIFY(!m_identity->index().isValid());
    }

    void identifierMovesWithinTheChangedRows()
    {
        m_identity->setIdentificationPolicy(ModelItemIdentity::DynamicIdentification);
        m_identity->setModel(m_model.get());
        QSignalSpy changed(m_identity.get(), &ModelItemIdentity::indexChanged);
        m_model->item(3, 0)->setData("99", Qt::UserRole);
        QCOMPARE(changed.size(), 1);
        QVERIFY(!m_identity->index().isValid());
        // Dynamic: a change in the column that brings the value finds it.
        m_model->item(5, 0)->setData("42", Qt::UserRole);
        QCOMPARE(changed.size(), 2);
        QCOMPARE(m_identity->index().row(), 5);
        // A change in another column does not search.
        m_model->item(5, 0)->setData("x", Qt::UserRole);
        m_model->item(1, 2)->setData("42", Qt::UserRole);
        QVERIFY(!m_identity->index().isValid());
    }

    void resets_data()
    {
        QTest::addColumn<int>("policy");
        QTest::addColumn<bool>("rowComesBack");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("static, row comes back") << 0 << true << QStringList{"index -"};
        QTest::newRow("dynamic, row comes back") << 1 << true << QStringList{"index 0,0"};
        QTest::newRow("dynamic, row gone") << 1 << false << QStringList{"index -"};
    }
    void resets()
    {
        QFETCH(int, policy);
        QFETCH(bool, rowComesBack);
        QFETCH(QStringList, expected);
        CallModel calls;
        QAbstractItemModelTester tester(&calls);
        calls.setItems(QList<Call>{{"1", "a"}, {"42", "b"}});
        m_identity->setIdentificationPolicy(ModelItemIdentity::IdentificationPolicy(policy));
        m_identity->setModel(&calls);
        QCOMPARE(m_identity->index().row(), 1);
        QStringList log;
        connect(m_identity.get(), &ModelItemIdentity::indexChanged, this,
                [&log](const QModelIndex &index) { log << "index " + ModelTest::rc(index); });
        calls.setItems(rowComesBack ? QList<Call>{{"42", "c"}} : QList<Call>{{"7", "c"}});
        QCOMPARE(log, expected);
    }

    void destroyedModelIsForgottenSilently()
    {
        auto *model = makeModel({"42"});
        m_identity->setModel(model);
        QVERIFY(m_identity->index().isValid());
        QSignalSpy changed(m_identity.get(), &ModelItemIdentity::indexChanged);
        delete model;
        QCOMPARE(m_identity->model(), nullptr);
        QVERIFY(!m_identity->index().isValid());
        QCOMPARE(changed.size(), 0);
        QVERIFY(!m_identity->signalsBlocked());
    }

    void settersRecheck()
    {
        m_identity->setModel(m_model.get());
        QSignalSpy changed(m_identity.get(), &ModelItemIdentity::indexChanged);
        m_identity->setIdentifier("42");
        QCOMPARE(changed.size(), 0);
        m_identity->setIdentifier("20");
        QCOMPARE(m_identity->index().row(), 1);
        m_identity->setRole(Qt::DisplayRole); // "20" is not display data
        QVERIFY(!m_identity->index().isValid());
        m_identity->setIdentifierComparator(
            [](const QVariant &id, const QVariant &value) { return value.toString().startsWith(id.toString()); });
        QCOMPARE(m_identity->index().row(), 1); // "20:0"
        m_identity->setColumn(9); // no such column
        QVERIFY(!m_identity->index().isValid());
        QCOMPARE(changed.size(), 4);
    }

    void setIndexTakesColumnAndIdentifier()
    {
        QSignalSpy changed(m_identity.get(), &ModelItemIdentity::indexChanged);
        m_identity->setIndex(m_model->index(4, 2));
        QCOMPARE(m_identity->column(), 2);
        QCOMPARE(m_identity->identifier().toString(), QString("50"));
        QCOMPARE(m_identity->model(), m_model.get());
        QCOMPARE(m_identity->index(), m_model->index(4, 2));
        QCOMPARE(changed.size(), 1);
        m_model->insertRow(0);
        QCOMPARE(m_identity->index().row(), 5);
        m_identity->setIndex(QModelIndex());
        QCOMPARE(m_identity->model(), nullptr);
        QCOMPARE(changed.size(), 2);
    }

    void itemDataReadsItsRow()
    {
        CallModel calls;
        QAbstractItemModelTester tester(&calls);
        calls.setItems(QList<Call>{{"1", "ann"}, {"2", "bob"}});
        const ModelItemData byKey("2", &calls, 0);
        QCOMPARE(byKey.data(0).toString(), QString("2"));
        QCOMPARE(byKey.data(1).toString(), QString("bob"));
        QVERIFY(!byKey.data(5).isValid());
        const ModelItemData copy = byKey;
        QCOMPARE(copy.index(), byKey.index());

        QVERIFY(!ModelItemData().data(0).isValid());
        QVERIFY(!ModelItemData("nobody", &calls, 0).data(0).isValid());
        QVERIFY(!ModelItemData("2", nullptr, 0).isValid());

        // Other models are scanned in the display role of the column.
        const ModelItemData scanned("30:1", m_model.get(), 1);
        QCOMPARE(scanned.index(), m_model->index(2, 1));
        QCOMPARE(scanned.data(0, Qt::UserRole).toString(), QString("30"));
        QCOMPARE(scanned.siblingAtColumn(scanned.index(), 1), scanned.index());
        QCOMPARE(scanned.siblingAtColumn(scanned.index(), 3), m_model->index(2, 3));
        QVERIFY(!scanned.siblingAtColumn(QModelIndex(), 3).isValid());

        // A plain index does not follow the model.
        m_model->insertRow(0);
        QCOMPARE(scanned.index().row(), 2);
    }

private:
    std::unique_ptr<QStandardItemModel> m_model;
    std::unique_ptr<QAbstractItemModelTester> m_tester;
    std::unique_ptr<ModelItemIdentity> m_identity;
};

VESTO_TEST_MAIN(TestModelItemIdentity)
#include "tst_modelitemidentity.moc"
