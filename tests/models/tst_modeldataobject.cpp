#include "models/dataobjects/modeldataobject.h"
#include "models/dataobjects/modeldataproxyadapter.h"
#include "models/flat/flatproxymodel.h"
#include "models/modeltypesregistration.h"
#include "models/party/partyid.h"

#include "modeltestsupport.h"
#include "support/testmain.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {

// Users: column 0 the id, columns 1 to 5 "<id>:<column>".
QStandardItemModel *users()
{
    QStandardItemModel *model = ModelTest::makeTable({"u0", "u1", "u2", "u3", "u4", "u5", "u6"}, 6);
    for (int row = 0; row < model->rowCount(); ++row)
        model->item(row, 0)->setText(QStringLiteral("u%1").arg(row));
    return model;
}

QString rangesText(const IndexRanges &ranges)
{
    QStringList parts;
    for (const IndexRange &range : ranges)
        parts.append(QStringLiteral("%1-%2").arg(range.first).arg(range.last));
    return parts.join(' ');
}

struct ChangeLog
{
    explicit ChangeLog(ModelDataObject *object)
    {
        QObject::connect(object, &ModelDataObject::dataChanged, object,
                         [this](const QVariant &key, const IndexRanges &ranges) {
                             entries.append(key.toString() + ' ' + rangesText(ranges));
                         });
    }
    QStringList entries;
};

// A list of keys (column 0) that shows two further columns from a data object.
class KeyList : public ModelDataProxyAdapter<FlatProxyModel>
{
public:
    int columnCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : FlatProxyModel::columnCount(parent) + 2;
    }
    QModelIndex mapToSource(const QModelIndex &index) const override
    {
        if (index.isValid() && index.column() >= FlatProxyModel::columnCount())
            return {};
        return FlatProxyModel::mapToSource(index);
    }

protected:
    QVariant getDataKey(const QModelIndex &index) const override
    {
        return FlatProxyModel::data(this->index(index.row(), 0), Qt::DisplayRole);
    }
    void updateItemsData(const QVariant &key, const IndexRanges &ranges) override
    {
        updates.append(key.toString() + ' ' + rangesText(ranges));
    }

public:
    QStringList updates;
};

} // namespace

class TestModelDataObject : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { ModelTypesRegistration registration; }

    void commonObjectReadsByKey()
    {
        std::unique_ptr<QStandardItemModel> model(users());
        ModelCommonDataObject object(model.get(), 0);
        QCOMPARE(object.data(QStringLiteral("u2"), 3, Qt::DisplayRole).toString(), QStringLiteral("u2:3"));
        QVERIFY(!object.data(QStringLiteral("nobody"), 3, Qt::DisplayRole).isValid());
        QVERIFY(!object.data(QVariant(), 3, Qt::DisplayRole).isValid());
        QVERIFY(object.flags(QStringLiteral("u2"), 3).testFlag(Qt::ItemIsEnabled));
        QCOMPARE(object.flags(QStringLiteral("nobody"), 3), Qt::ItemFlags());

        ChangeLog log(&object);
        emit model->dataChanged(model->index(4, 2), model->index(6, 5));
        QCOMPARE(log.entries, (QStringList{"u4 2-5", "u5 2-5", "u6 2-5"}));
    }

    void mappedObjectRenamesColumns()
    {
        std::unique_ptr<QStandardItemModel> model(users());
        ModelCommonDataObject source(model.get(), 0);
        ModelMappedDataObject mapped({{0, 3}, {1, 5}, {2, 4}}, &source);
        QCOMPARE(mapped.data(QStringLiteral("u1"), 1, Qt::DisplayRole).toString(), QStringLiteral("u1:5"));
        QVERIFY(!mapped.data(QStringLiteral("u1"), 7, Qt::DisplayRole).isValid());
        ChangeLog log(&mapped);
        emit model->dataChanged(model->index(1, 3), model->index(1, 5));
        emit model->dataChanged(model->index(1, 1), model->index(1, 1));
        QCOMPARE(log.entries, QStringList{"u1 0-2"});
    }

    void proxyObjectDropsADestroyedSource()
    {
        std::unique_ptr<QStandardItemModel> model(users());
        auto *source = new ModelCommonDataObject(model.get(), 0);
        ModelDataProxyObject proxy;
        proxy.setSourceObject(source);
        QVERIFY(proxy.data(QStringLiteral("u0"), 1, Qt::DisplayRole).isValid());
        delete source;
        QCOMPARE(proxy.sourceObject(), nullptr);
        QVERIFY(!proxy.data(QStringLiteral("u0"), 1, Qt::DisplayRole).isValid());
    }

    void compoundObjectPicksByPartyType()
    {
        // Keys are party ids: users and chat groups have their own objects.
        class PartyObject : public ModelDataObject
        {
        public:
            explicit PartyObject(const QString &name)
                : name(name)
            {
            }
            QVariant data(const QVariant &key, int column, int) const override
            {
                return QStringLiteral("%1 %2 %3").arg(name, key.value<PartyId>().id).arg(column);
            }
            Qt::ItemFlags flags(const QVariant &, int) const override { return Qt::ItemIsEnabled; }
            QString name;
        };
        PartyObject usersObject(QStringLiteral("user"));
        PartyObject groupsObject(QStringLiteral("group"));
        auto *pool = new ModelCommonDataObjectPoolV2<PartyId, PartyType, &PartyId::type>;
        pool->insert(PartyType::User, &usersObject);
        pool->insert(PartyType::ChatGroup, &groupsObject);
        ModelCompoundDataObject compound(pool);
        const QVariant group = QVariant::fromValue(PartyId(QStringLiteral("g7"), PartyType::ChatGroup));
        QCOMPARE(compound.data(group, 2, 0).toString(), QStringLiteral("group g7 2"));
        const QVariant other = QVariant::fromValue(PartyId(QStringLiteral("c1"), PartyType::Conference));
        QVERIFY(!compound.data(other, 2, 0).isValid());
        QCOMPARE(compound.flags(other, 2), Qt::ItemFlags());
        ChangeLog log(&compound);
        usersObject.changeData(QStringLiteral("u9"), {IndexRange(1, 1)});
        QCOMPARE(log.entries, QStringList{"u9 1-1"});
    }

    void adapterServesFurtherColumns()
    {
        std::unique_ptr<QStandardItemModel> keys(ModelTest::makeTable({"u1", "u3", "u5"}, 3));
        for (int row = 0; row < keys->rowCount(); ++row)
            keys->item(row, 0)->setText(keys->item(row, 0)->data(Qt::UserRole).toString());
        std::unique_ptr<QStandardItemModel> model(users());
        auto *object = new ModelMappedDataObject({{3, 1}, {4, 2}}, new ModelCommonDataObject(model.get(), 0));
        object->sourceObject()->setParent(object);
        KeyList list;
        QAbstractItemModelTester tester(&list);
        list.setSourceModel(keys.get());
        list.setDataObject(object);
        QCOMPARE(list.index(1, 3).data().toString(), QStringLiteral("u3:1"));
        QCOMPARE(list.index(2, 4).data().toString(), QStringLiteral("u5:2"));
        QCOMPARE(list.index(0, 1).data().toString(), QStringLiteral("u1:1")); // the base's
        emit model->dataChanged(model->index(3, 1), model->index(3, 2));
        QCOMPARE(list.updates, QStringList{"u3 3-4"});
        ModelTest::SignalLog log(&list);
        delete object;
        QCOMPARE(log.take(), QStringList());
        QVERIFY(!list.index(1, 3).data().isValid());
    }
};

VESTO_TEST_MAIN(TestModelDataObject)
#include "tst_modeldataobject.moc"
