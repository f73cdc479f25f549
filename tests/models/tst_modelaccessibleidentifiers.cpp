#include "models/events/itemmodellistener.h"
#include "models/itemmodel.h"
#include "models/tracking/modelaccessibleidentifierhandler.h"

#include "modeltestsupport.h"
#include "support/testmain.h"

#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {

// Identifiers in column 1 under Qt::UserRole; change scopes announce.
class Entries : public ItemModel
{
public:
    explicit Entries(const QStringList &ids)
        : ids(ids)
    {
    }
    int rowCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : ids.size();
    }
    int columnCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : 3;
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!isValidIndex(index))
            return {};
        if (index.column() == 1 && role == Qt::UserRole)
            return ids.at(index.row());
        return QStringLiteral("x");
    }
    void change(int row, int column, const QString &id)
    {
        beginChangeData(ModelDataChange(QModelIndex(), GridRect(row, column, row, column)));
        if (column == 1)
            ids[row] = id;
        endChangeData();
    }
    void remove(int first, int count)
    {
        beginRemoveRows({}, first, first + count - 1);
        ids.erase(ids.begin() + first, ids.begin() + first + count);
        endRemoveRows();
    }
    QStringList ids;
};

QStringList sorted(const QStringSet &set)
{
    QStringList list = set.values();
    list.sort();
    return list;
}

} // namespace

class TestModelAccessibleIdentifiers : public QObject
{
    Q_OBJECT

private slots:
    void identifiersFollowTheRows()
    {
        Entries model({"a", "b", "b"});
        ModelAccessibleIdentifierHandler handler;
        handler.setColumn(1);
        handler.setModel(&model);
        QCOMPARE(sorted(handler.identifiers()), (QStringList{"a", "b"}));
        model.change(0, 1, QStringLiteral("d"));
        QCOMPARE(sorted(handler.identifiers()), (QStringList{"b", "d"}));
        model.change(0, 2, QStringLiteral("ignored"));
        QCOMPARE(sorted(handler.identifiers()), (QStringList{"b", "d"}));
    }

    void removals_data()
    {
        QTest::addColumn<QStringList>("ids");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("count");
        QTest::addColumn<QStringList>("left");
        QTest::newRow("own identifier") << QStringList{"k", "m", "n"} << 0 << 1 << QStringList{"m", "n"};
        QTest::newRow("empty identifier") << QStringList{"a", "", "b"} << 0 << 2 << QStringList{"b"};
        QTest::newRow("shared identifier") << QStringList{"a", "b", "b"} << 1 << 1 << QStringList{"a"};
    }

    void removals()
    {
        QFETCH(QStringList, ids);
        QFETCH(int, first);
        QFETCH(int, count);
        QFETCH(QStringList, left);
        Entries model(ids);
        ModelAccessibleIdentifierHandler handler;
        handler.setColumn(1);
        handler.setModel(&model);
        QSignalSpy changed(&handler, &AccessibleIdentifierHandler::identifiersChanged);
        model.remove(first, count);
        QCOMPARE(sorted(handler.identifiers()), left);
        QCOMPARE(changed.count(), 1);
    }

    void itemListenerRelaysItsRow()
    {
        std::unique_ptr<QStandardItemModel> model(ModelTest::makeTable({"a", "b", "c", "d", "e", "f"}, 4));
        auto *source = new ItemModelListener;
        source->setListenTypes({ItemModelEventType::DataChange, ItemModelEventType::RowsRemove});
        ModelItemListener item(source, nullptr);
        item.setCurrentIndex(model->index(2, 3));
        QCOMPARE(item.currentIndex(), model->index(2, 0));
        QSignalSpy relayed(&item, &ModelItemListener::eventTriggered);
        emit model->dataChanged(model->index(2, 0), model->index(4, 1));
        QCOMPARE(relayed.count(), 1);
        QCOMPARE(relayed.at(0).at(1).toModelIndex(), model->index(2, 0));
        model->removeRow(5);
        QCOMPARE(relayed.count(), 1);
        item.setCurrentIndex(model->index(4, 0));
        emit model->dataChanged(model->index(0, 0), model->index(1, 1));
        QCOMPARE(relayed.count(), 1);
        item.setEnabled(false);
        QVERIFY(!source->isEnabled());
        item.setCurrentIndex(QModelIndex());
        item.setEnabled(true);
        QVERIFY(!source->isEnabled());
        delete source;
        QCOMPARE(item.sourceListener(), nullptr);
    }
};

VESTO_TEST_MAIN(TestModelAccessibleIdentifiers)
#include "tst_modelaccessibleidentifiers.moc"
