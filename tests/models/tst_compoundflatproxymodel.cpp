#include "models/flat/compoundflatproxymodel.h"
#include "models/flat/modelsizecache.h"

#include "modeltestsupport.h"
#include "support/testmain.h"

#include <QAbstractItemModelTester>
#include <QMimeData>
#include <QStringListModel>
#include <QtTest>

#include <memory>

namespace {

// Counts how often it is asked for its row count.
class CountingModel : public QStringListModel
{
public:
    using QStringListModel::QStringListModel;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override
    {
        ++asked;
        return QStringListModel::rowCount(parent);
    }
    void sortWithHint(QAbstractItemModel::LayoutChangeHint hint)
    {
        emit layoutAboutToBeChanged({}, hint);
        emit layoutChanged({}, hint);
    }
    mutable int asked = 0;
};

QStringList shown(const QAbstractItemModel &model)
{
    QStringList result;
    for (int row = 0; row < model.rowCount(); ++row)
        result.append(model.index(row, 0).data().toString());
    return result;
}

// Drops are recorded, mime data is named after the model.
class DropModel : public QStringListModel
{
public:
    DropModel(const QStringList &texts, const QString &name)
        : QStringListModel(texts)
        , name(name)
    {
    }
    QMimeData *mimeData(const QModelIndexList &indexes) const override
    {
        auto *data = new QMimeData;
        data->setText(QStringLiteral("%1:%2").arg(name).arg(indexes.size()));
        return data;
    }
    bool canDropMimeData(const QMimeData *, Qt::DropAction, int row, int, const QModelIndex &) const override
    {
        lastDrop = QStringLiteral("%1@%2").arg(name).arg(row);
        return true;
    }
    QString name;
    mutable QString lastDrop;
};

} // namespace

class TestCompoundFlatProxyModel : public QObject
{
    Q_OBJECT

private slots:
    void sizeCache()
    {
        ModelSizeCache cache;
        QCOMPARE(cache.rowCount(QModelIndex()), 0);
        QCOMPARE(cache.getSizeInfo(QModelIndex()), nullptr);
        CountingModel model({"a", "b", "c"});
        cache.setModel(&model);
        model.asked = 0;
        QCOMPARE(cache.rowCount(QModelIndex()), 3);
        QCOMPARE(cache.rowCount(QModelIndex()), 3);
        QCOMPARE(model.asked, 1);
        model.insertRows(0, 1);
        int before = model.asked;
        QCOMPARE(cache.rowCount(QModelIndex()), 4);
        QCOMPARE(model.asked, before + 1);
        model.moveRows(QModelIndex(), 0, 1, QModelIndex(), 3);
        before = model.asked;
        QCOMPARE(cache.rowCount(QModelIndex()), 4);
        QCOMPARE(model.asked, before);
        model.sortWithHint(QAbstractItemModel::VerticalSortHint);
        QVERIFY(cache.getSizeInfo(QModelIndex()));
        before = model.asked;
        QCOMPARE(cache.rowCount(QModelIndex()), 4);
        QCOMPARE(model.asked, before + 1);
        model.sortWithHint(QAbstractItemModel::NoLayoutChangeHint);
        QCOMPARE(cache.getSizeInfo(QModelIndex()), nullptr);
        cache.rowCount(QModelIndex());
        cache.setModel(&model);
        QVERIFY(cache.getSizeInfo(QModelIndex()));
        QStringListModel other;
        cache.setModel(&other);
        QCOMPARE(cache.getSizeInfo(QModelIndex()), nullptr);
    }

    void sourcesFollowOneAnother()
    {
        QStringListModel first({"a0", "a1", "a2"});
        QStringListModel second({"b0", "b1"});
        QStringListModel third({"c0", "c1", "c2", "c3"});
        CompoundFlatProxyModel proxy;
        QAbstractItemModelTester tester(&proxy);
        ModelTest::SignalLog log(&proxy);
        proxy.addSourceModel(&first);
        proxy.addSourceModel(&second);
        QCOMPARE(log.take(), (QStringList{"resetting", "reset", "inserting 3-4", "inserted 3-4"}));
        proxy.addSourceModel(&second);
        QCOMPARE(log.take(), QStringList());
        second.insertRows(0, 1);
        second.setData(second.index(0), QStringLiteral("bx"));
        QCOMPARE(log.take(), (QStringList{"inserting 3-3", "inserted 3-3", "changed 3,0-3,0 [0,2]"}));
        proxy.addSourceModel(&third);
        QCOMPARE(log.take(), (QStringList{"inserting 6-9", "inserted 6-9"}));
        QCOMPARE(shown(proxy), (QStringList{"a0", "a1", "a2", "bx", "b0", "b1", "c0", "c1", "c2", "c3"}));
        first.removeRows(0, 2);
        QCOMPARE(shown(proxy), (QStringList{"a2", "bx", "b0", "b1", "c0", "c1", "c2", "c3"}));
        log.take();
        proxy.removeSourceModel(&second);
        QCOMPARE(log.take(), (QStringList{"removing 1-3", "removed 1-3"}));
        QStringListModel stranger;
        proxy.removeSourceModel(&stranger);
        QCOMPARE(log.take(), QStringList());
        proxy.removeSourceModel(&first);
        proxy.removeSourceModel(&third);
        QCOMPARE(log.take(), (QStringList{"removing 0-0", "removed 0-0", "resetting", "reset"}));
        QCOMPARE(proxy.rowCount(), 0);
    }

    void destroyedSourceLeaves()
    {
        QStringListModel first({"a"});
        auto *second = new QStringListModel({"b", "c"});
        CompoundFlatProxyModel proxy;
        QAbstractItemModelTester tester(&proxy);
        proxy.addSourceModel(&first);
        proxy.addSourceModel(second);
        delete second;
        QCOMPARE(shown(proxy), QStringList{"a"});
        QCOMPARE(proxy.sourceModelCount(), size_t(1));
    }

    void columnPolicies()
    {
        QStandardItemModel narrow(2, 3);
        QStandardItemModel wide(1, 5);
        CompoundFlatProxyModel proxy;
        QAbstractItemModelTester tester(&proxy);
        proxy.addSourceModel(&narrow);
        proxy.addSourceModel(&wide);
        QCOMPARE(proxy.columnCount(), 5);
        ModelTest::SignalLog log(&proxy);
        narrow.insertColumns(0, 1);
        QCOMPARE(proxy.columnCount(), 5);
        proxy.setColumnCountPolicy(CompoundFlatProxyModelBase::ColumnCountPolicy::MinColumnCount);
        QCOMPARE(proxy.columnCount(), 4);
        narrow.removeColumns(0, 1);
        QCOMPARE(proxy.columnCount(), 3);
        narrow.insertColumns(0, 1);
        QCOMPARE(proxy.columnCount(), 4);
        proxy.setDefaultColumnCount(-3);
        QCOMPARE(proxy.defaultColumnCount(), 0);
        proxy.setDefaultColumnCount(2);
        proxy.setColumnCountPolicy(CompoundFlatProxyModelBase::ColumnCountPolicy::DefaultColumnCount);
        QCOMPARE(proxy.columnCount(), 2);
    }

    void dragAndDrop()
    {
        DropModel first({"a0", "a1"}, QStringLiteral("first"));
        DropModel second({"b0"}, QStringLiteral("second"));
        CompoundFlatProxyModel proxy;
        proxy.addSourceModel(&first);
        proxy.addSourceModel(&second);
        std::unique_ptr<QMimeData> data(proxy.mimeData({proxy.index(2, 0), proxy.index(0, 0)}));
        QCOMPARE(data->text(), QStringLiteral("second:1"));
        QMimeData drop;
        QVERIFY(proxy.canDropMimeData(&drop, Qt::CopyAction, -1, -1, QModelIndex()));
        QCOMPARE(second.lastDrop, QStringLiteral("second@-1"));
        QVERIFY(proxy.canDropMimeData(&drop, Qt::CopyAction, 1, 0, QModelIndex()));
        QCOMPARE(first.lastDrop, QStringLiteral("first@1"));
    }
};

VESTO_TEST_MAIN(TestCompoundFlatProxyModel)
#include "tst_compoundflatproxymodel.moc"
