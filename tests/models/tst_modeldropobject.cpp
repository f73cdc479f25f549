#include "models/dragdropmodel.h"
#include "models/extendeditemmodel.h"
#include "models/modeldragdropobject.h"
#include "models/modeldropobject.h"
#include "models/modelindexwrapper.h"

#include "modeltestsupport.h"
#include "support/testmain.h"

#include <QAbstractItemModelTester>
#include <QMimeData>
#include <QtTest>

#include <memory>

namespace {

const QString StandardFormat = QStringLiteral("application/x-qstandarditemmodeldatalist");

// Drag records are texts, encoded one per line.
struct TextDrag
{
    using Record = QString;
    static QByteArray encode(const QList<QString> &records)
    {
        return QStringList(records).join('\n').toUtf8();
    }
};

// Drops texts of "text/x-party" on a cell; drags the cell texts.
class PartyDragDrop : public ModelCommonDragDropObject<TextDrag>
{
public:
    QStringList mimeTypes() const override { return {"text/x-party"}; }
    QMimeData *mimeData(const QModelIndexList &indexes) const override
    {
        return createMimeData("text/x-party", indexes);
    }
    bool dropMimeData(const QMimeData *data, Qt::DropAction, const QModelIndex &index) override
    {
        dropped << QStringLiteral("%1 on %2").arg(QString::fromUtf8(data->data("text/x-party")),
                                                  ModelTest::rc(index));
        return true;
    }
    QStringList dropped;

protected:
    QString dragRecord(const QModelIndex &index) const override { return index.data().toString(); }
};

struct Party
{
    QString id;
    bool operator==(const Party &o) const { return id == o.id; }
};

} // namespace

template<>
struct ItemColumnsDifference<Party>
{
    QList<int> operator()(const Party &, const Party &) const { return {0}; }
};

namespace {

class PartyModel : public ExtendedItemModel<Party, boost::multi_index::member<Party, QString, &Party::id>>
{
public:
    using ExtendedItemModel::ExtendedItemModel;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override { return parent.isValid() ? 0 : 1; }
    QVariant getItemData(const Party &party, int, int role) const override
    {
        return role == Qt::DisplayRole ? QVariant(party.id) : QVariant();
    }
};

} // namespace

class TestModelDropObject : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_model.reset(ModelTest::makeTable({"a", "b", "c"}));
        m_tester.reset(new QAbstractItemModelTester(m_model.get()));
        m_data.reset(new QMimeData);
        m_data->setData(StandardFormat, QByteArray());
    }
    void cleanup()
    {
        m_tester.reset();
        m_model.reset();
    }

    void itemDropObjectWithoutIndexRefuses()
    {
        ModelItemDropObject drop;
        QVERIFY(drop.mimeTypes().isEmpty());
        QCOMPARE(drop.supportedDropActions(), Qt::DropActions(Qt::CopyAction));
        QVERIFY(!drop.canDropMimeData(m_data.get(), Qt::CopyAction));
        QVERIFY(!drop.dropMimeData(m_data.get(), Qt::CopyAction));

        drop.setIndexFunction([] { return QModelIndex(); });
        QVERIFY(!drop.canDropMimeData(m_data.get(), Qt::CopyAction));
    }

    void itemDropObjectAsksTheModelOfItsItem()
    {
        ModelItemDropObject drop;
        int row = 1;
        drop.setIndexFunction([&] { return m_model->index(row, 0); });
        QCOMPARE(drop.mimeTypes(), m_model->mimeTypes());
        QVERIFY(drop.mimeTypes().contains(StandardFormat));
        QCOMPARE(drop.supportedDropActions(), m_model->supportedDropActions());
        QVERIFY(drop.canDropMimeData(m_data.get(), Qt::CopyAction));
        QMimeData other;
        other.setData("text/plain", "x");
        QVERIFY(!drop.canDropMimeData(&other, Qt::CopyAction));

        // The model would take the type, but this cell does not accept drops.
        m_model->item(2)->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        row = 2;
        QVERIFY(!drop.canDropMimeData(m_data.get(), Qt::CopyAction));
    }

    void modelDropObjectRefusesInvalidIndexes()
    {
        PartyDragDrop drop;
        QMimeData data;
        data.setData("text/x-party", "p");
        QVERIFY(!drop.canDropMimeData(&data, Qt::CopyAction, QModelIndex()));
        QVERIFY(drop.canDropMimeData(&data, Qt::CopyAction, m_model->index(0, 0)));
        QVERIFY(!drop.canDropMimeData(&data, Qt::MoveAction, m_model->index(0, 0)));
        drop.setDropEnabled(false);
        QVERIFY(!drop.canDropMimeData(&data, Qt::CopyAction, m_model->index(0, 0)));
    }

    void dragDropModelUsesItsObject()
    {
        auto *object = new PartyDragDrop;
        DragDropModel<PartyModel> model(object);
        QAbstractItemModelTester tester(&model);
        model.setItems(QList<Party>{{"x"}, {"y"}});
        QCOMPARE(int(model.flags(model.index(1, 0)) & (Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled)), 12);
        QCOMPARE(int(model.flags(QModelIndex()) & (Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled)), 0);
        QCOMPARE(model.mimeTypes(), QStringList({"text/x-party"}));

        std::unique_ptr<QMimeData> dragged(model.mimeData({model.index(1, 0), model.index(0, 0)}));
        QVERIFY(dragged);
        QCOMPARE(dragged->data("text/x-party"), QByteArray("y\nx"));
        QVERIFY(!model.mimeData({}));

        QVERIFY(model.canDropMimeData(dragged.get(), Qt::CopyAction, 0, 0, QModelIndex()));
        QVERIFY(!model.canDropMimeData(dragged.get(), Qt::CopyAction, 5, 0, QModelIndex()));
        QVERIFY(model.dropMimeData(dragged.get(), Qt::CopyAction, 1, 0, QModelIndex()));
        QCOMPARE(object->dropped, QStringList({"y\nx on 1,0"}));
    }

    void indexWrappers()
    {
        std::unique_ptr<ModelIndexWrapper> plain(ModelIndexWrapper::create(ModelIndexType::Index, m_model->index(2, 0)));
        std::unique_ptr<ModelIndexWrapper> persistent(
            ModelIndexWrapper::create(ModelIndexType::PersistentIndex, m_model->index(2, 0)));
        QCOMPARE(plain->type(), ModelIndexType::Index);
        QCOMPARE(persistent->type(), ModelIndexType::PersistentIndex);
        m_model->insertRow(0, new QStandardItem("new"));
        QCOMPARE(plain->index().row(), 2);
        QCOMPARE(persistent->index().row(), 3);
        QCOMPARE(persistent->index().data().toString(), QString("c"));
        m_model->removeRow(3);
        QVERIFY(!persistent->index().isValid());
        persistent->setIndex(m_model->index(1, 0));
        QCOMPARE(persistent->index().row(), 1);

        QVERIFY(!ModelIndexWrapper::create(ModelIndexType(2), QModelIndex()));
    }

private:
    std::unique_ptr<QStandardItemModel> m_model;
    std::unique_ptr<QAbstractItemModelTester> m_tester;
    std::unique_ptr<QMimeData> m_data;
};

VESTO_TEST_MAIN(TestModelDropObject)
#include "tst_modeldropobject.moc"
