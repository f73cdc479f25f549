#include "models/emptyitemmodel.h"
#include "models/proxymodel.h"

#include "modeltestsupport.h"
#include "support/testmain.h"

#include <QAbstractItemModelTester>
#include <QMimeData>
#include <QtTest>

#include <memory>

namespace {

// A source that can emit raw signals and records drop questions.
class RawSource : public QStandardItemModel
{
public:
    using QStandardItemModel::QStandardItemModel;

    void emitDataChanged(const QModelIndex &tl, const QModelIndex &br) { emit dataChanged(tl, br); }
    void emitLayoutAboutToBeChanged() { emit layoutAboutToBeChanged(); }
    void emitLayoutChanged() { emit layoutChanged(); }

    bool canDropMimeData(const QMimeData *, Qt::DropAction, int row, int column,
                         const QModelIndex &parent) const override
    {
        lastDrop = QStringLiteral("%1 %2 %3").arg(row).arg(column).arg(ModelTest::rc(parent));
        return true;
    }

    mutable QString lastDrop;
};

// A proxy that shows one row after the source rows.
class ExtraRowProxy : public ProxyModel
{
public:
    using ProxyModel::ProxyModel;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : ProxyModel::rowCount(parent) + 1;
    }
    QModelIndex mapToSource(const QModelIndex &proxyIndex) const override
    {
        if (proxyIndex.isValid() && storedSource()
            && proxyIndex.row() >= storedSource()->rowCount())
            return {};
        return ProxyModel::mapToSource(proxyIndex);
    }
};

// A list that moves its rows with the move signals.
class MovingList : public QAbstractListModel
{
public:
    explicit MovingList(const QStringList &texts)
        : m_texts(texts)
    {
    }
    int rowCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : m_texts.size();
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        return role == Qt::DisplayRole && checkIndex(index, CheckIndexOption::IndexIsValid)
            ? QVariant(m_texts.at(index.row()))
            : QVariant();
    }
    // Moves rows first..last before the row destination.
    void move(int first, int last, int destination)
    {
        beginMoveRows(QModelIndex(), first, last, QModelIndex(), destination);
        const QStringList moved = m_texts.mid(first, last - first + 1);
        QStringList rest = m_texts;
        rest.erase(rest.begin() + first, rest.begin() + last + 1);
        const int at = destination > last ? destination - moved.size() : destination;
        for (int i = 0; i < moved.size(); ++i)
            rest.insert(at + i, moved.at(i));
        m_texts = rest;
        endMoveRows();
    }

private:
    QStringList m_texts;
};

// Two levels: top rows, each with leaf children, one column. Rows move
// between any two parents with the move signals.
class TwoLevelTree : public QAbstractItemModel
{
public:
    struct Node
    {
        QString text;
        QStringList children;
    };

    explicit TwoLevelTree(const QVector<Node> &top)
        : m_top(top)
    {
    }

    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override
    {
        if (!hasIndex(row, column, parent))
            return {};
        return createIndex(row, column, quintptr(parent.isValid() ? parent.row() + 1 : 0));
    }
    QModelIndex parent(const QModelIndex &child) const override
    {
        if (!child.isValid() || child.internalId() == 0)
            return {};
        return createIndex(int(child.internalId() - 1), 0, quintptr(0));
    }
    int rowCount(const QModelIndex &parent = QModelIndex()) const override
    {
        if (!parent.isValid())
            return m_top.size();
        return parent.internalId() == 0 && parent.column() == 0 ? m_top.at(parent.row()).children.size() : 0;
    }
    int columnCount(const QModelIndex & = QModelIndex()) const override { return 1; }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role != Qt::DisplayRole || !checkIndex(index, CheckIndexOption::IndexIsValid))
            return {};
        if (index.internalId() == 0)
            return m_top.at(index.row()).text;
        return m_top.at(int(index.internalId() - 1)).children.at(index.row());
    }

    // Moves leaf rows first..last of a parent (-1: the root) before row
    // `destination` of another parent (-1: the root).
    void move(int fromParent, int first, int last, int toParent, int destination)
    {
        QVERIFY(beginMoveRows(parentIndex(fromParent), first, last, parentIndex(toParent), destination));
        const int count = last - first + 1;
        QStringList moved;
        for (int row = first; row <= last; ++row)
            moved << (fromParent < 0 ? m_top.at(row).text : m_top.at(fromParent).children.at(row));
        if (fromParent < 0) {
            m_top.remove(first, count);
            if (toParent > last)
                toParent -= count;
        } else {
            m_top[fromParent].children.erase(m_top[fromParent].children.begin() + first,
                                             m_top[fromParent].children.begin() + last + 1);
        }
        if (fromParent == toParent && destination > last)
            destination -= count;
        for (int i = 0; i < moved.size(); ++i) {
            if (toParent < 0)
                m_top.insert(destination + i, Node{moved.at(i), {}});
            else
                m_top[toParent].children.insert(destination + i, moved.at(i));
        }
        endMoveRows();
    }

private:
    QModelIndex parentIndex(int row) const { return row < 0 ? QModelIndex() : index(row, 0); }

    QVector<TwoLevelTree::Node> m_top;
};

QStringList texts(const QAbstractItemModel &model, int column = 0)
{
    QStringList list;
    for (int row = 0; row < model.rowCount(); ++row)
        list << model.index(row, column).data().toString();
    return list;
}

} // namespace

class TestProxyModel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        qRegisterMetaType<QList<QPersistentModelIndex>>();
        qRegisterMetaType<QAbstractItemModel::LayoutChangeHint>();
    }

    void init()
    {
        m_source.reset(new RawSource);
        const QStringList texts{"d", "b", "c", "a"};
        for (const QString &text : texts)
            m_source->appendRow({new QStandardItem(text), new QStandardItem(text + "2")});
        m_source->setHorizontalHeaderLabels({"name", "other"});
        m_sourceTester.reset(new QAbstractItemModelTester(m_source.get()));
        m_proxy.reset(new ProxyModel);
        m_proxyTester.reset(new QAbstractItemModelTester(m_proxy.get()));
        m_proxy->setSourceModel(m_source.get());
    }
    void cleanup()
    {
        m_proxyTester.reset();
        m_proxy.reset();
        m_sourceTester.reset();
        m_source.reset();
    }

    void passesRowsAndChangesThrough()
    {
        QCOMPARE(m_proxy->rowCount(), 4);
        QCOMPARE(m_proxy->columnCount(), 2);
        QCOMPARE(m_proxy->index(1, 1).data().toString(), QString("b2"));
        QCOMPARE(m_proxy->mapToSource(m_proxy->index(2, 0)), m_source->index(2, 0));
        QCOMPARE(m_proxy->mapFromSource(m_source->index(3, 1)), m_proxy->index(3, 1));

        ModelTest::SignalLog log(m_proxy.get());
        QSignalSpy inserted(m_proxy.get(), &QAbstractItemModel::rowsInserted);
        QSignalSpy removed(m_proxy.get(), &QAbstractItemModel::rowsRemoved);
        QSignalSpy changed(m_proxy.get(), &QAbstractItemModel::dataChanged);
        m_source->insertRows(1, 2);
        m_source->removeRows(0, 1);
        m_source->setData(m_source->index(2, 1), "x");
        QCOMPARE(log.take(), QStringList({"inserting 1-2", "inserted 1-2", "removing 0-0",
                                          "removed 0-0", "changed 2,1-2,1 [0,2]"}));
        QCOMPARE(inserted.size(), 1);
        QCOMPARE(inserted.at(0).at(1).toInt(), 1);
        QCOMPARE(inserted.at(0).at(2).toInt(), 2);
        QCOMPARE(removed.at(0).at(1).toInt(), 0);
        QCOMPARE(changed.at(0).at(0).value<QModelIndex>(), m_proxy->index(2, 1));

        QVERIFY(m_proxy->setData(m_proxy->index(0, 0), "y"));
        QCOMPARE(m_source->index(0, 0).data().toString(), QString("y"));
        QVERIFY(!m_proxy->setData(QModelIndex(), "z"));
        QCOMPARE(m_proxy->flags(QModelIndex()), Qt::ItemFlags());
        QCOMPARE(m_proxy->span(QModelIndex()), QSize());
    }

    // Moves and column changes reach the proxy's views with the source's
    // ranges, in the source's order, and persistent indexes follow them.
    void movesAndColumnsPassThrough_data()
    {
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("last");
        QTest::addColumn<int>("destination");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("down") << 0 << 1 << 4 << QStringList{"c", "d", "a", "b", "e"};
        QTest::newRow("up") << 3 << 4 << 1 << QStringList{"a", "d", "e", "b", "c"};
        QTest::newRow("to the end") << 1 << 1 << 5 << QStringList{"a", "c", "d", "e", "b"};
    }
    void movesAndColumnsPassThrough()
    {
        QFETCH(int, first);
        QFETCH(int, last);
        QFETCH(int, destination);
        QFETCH(QStringList, expected);
        MovingList list({"a", "b", "c", "d", "e"});
        ProxyModel proxy;
        QAbstractItemModelTester tester(&proxy);
        proxy.setSourceModel(&list);
        const QPersistentModelIndex followed(proxy.index(first, 0));
        ModelTest::SignalLog log(&proxy);
        QSignalSpy moving(&proxy, &QAbstractItemModel::rowsAboutToBeMoved);
        list.move(first, last, destination);
        const QString move = QStringLiteral("%1-%2>%3").arg(first).arg(last).arg(destination);
        QCOMPARE(log.take(), QStringList({"moving " + move, "moved " + move}));
        QCOMPARE(moving.size(), 1);
        QVERIFY(!moving.at(0).at(0).value<QModelIndex>().isValid());
        QVERIFY(!moving.at(0).at(3).value<QModelIndex>().isValid());
        QCOMPARE(texts(proxy), expected);
        QCOMPARE(followed.data().toString(), list.index(followed.row(), 0).data().toString());
        QCOMPARE(followed.data().toString(), QStringList({"a", "b", "c", "d", "e"}).at(first));

        // Columns: inserted and removed with the source's ranges.
        QSignalSpy columnsInserted(m_proxy.get(), &QAbstractItemModel::columnsInserted);
        QSignalSpy columnsAboutToBeRemoved(m_proxy.get(), &QAbstractItemModel::columnsAboutToBeRemoved);
        QSignalSpy columnsRemoved(m_proxy.get(), &QAbstractItemModel::columnsRemoved);
        m_source->insertColumns(1, 2);
        QCOMPARE(m_proxy->columnCount(), 4);
        m_source->removeColumns(0, 1);
        QCOMPARE(m_proxy->columnCount(), 3);
        QCOMPARE(columnsInserted.size(), 1);
        QCOMPARE(columnsInserted.at(0).at(1).toInt(), 1);
        QCOMPARE(columnsInserted.at(0).at(2).toInt(), 2);
        QCOMPARE(columnsAboutToBeRemoved.size(), 1);
        QCOMPARE(columnsRemoved.at(0).at(1).toInt(), 0);
        QCOMPARE(columnsRemoved.at(0).at(2).toInt(), 0);
        QCOMPARE(texts(*m_proxy, 2), QStringList({"d2", "b2", "c2", "a2"}));
    }

    // A tree source seen through the flat proxy: what happens below the top
    // level is not the proxy's and must not be announced as a change of its
    // own rows or columns.
    void treeSourceChangesBelowTheTopStayOut_data()
    {
        QTest::addColumn<QString>("change");
        QTest::newRow("child appended") << "child appended";
        QTest::newRow("grandchild appended") << "grandchild appended";
        QTest::newRow("child removed") << "child removed";
        QTest::newRow("grandchild removed") << "grandchild removed";
        QTest::newRow("child column inserted") << "child column inserted";
        QTest::newRow("grandchild column removed") << "grandchild column removed";
        QTest::newRow("child data changed") << "child data changed";
    }
    void treeSourceChangesBelowTheTopStayOut()
    {
        QFETCH(QString, change);
        QStandardItemModel tree;
        for (const char *text : {"a", "b", "c"}) {
            auto *top = new QStandardItem(text);
            auto *child = new QStandardItem(QString(text) + ".1");
            child->appendRow(new QStandardItem(QString(text) + ".1.1"));
            top->appendRow(child);
            top->appendRow(new QStandardItem(QString(text) + ".2"));
            tree.appendRow(top);
        }
        QAbstractItemModelTester treeTester(&tree);
        ProxyModel proxy;
        QAbstractItemModelTester tester(&proxy);
        proxy.setSourceModel(&tree);
        const QPersistentModelIndex followed(proxy.index(1, 0));
        ModelTest::SignalLog log(&proxy);
        QSignalSpy columnsAboutToBeInserted(&proxy, &QAbstractItemModel::columnsAboutToBeInserted);
        QSignalSpy columnsInserted(&proxy, &QAbstractItemModel::columnsInserted);
        QSignalSpy columnsAboutToBeRemoved(&proxy, &QAbstractItemModel::columnsAboutToBeRemoved);
        QSignalSpy columnsRemoved(&proxy, &QAbstractItemModel::columnsRemoved);

        QStandardItem *top = tree.item(1);
        QStandardItem *child = top->child(0);
        if (change == "child appended")
            top->appendRow(new QStandardItem("b.3"));
        else if (change == "grandchild appended")
            child->appendRow(new QStandardItem("b.1.2"));
        else if (change == "child removed")
            top->removeRow(1);
        else if (change == "grandchild removed")
            child->removeRow(0);
        else if (change == "child column inserted")
            top->insertColumns(1, 1);
        else if (change == "grandchild column removed")
            child->removeColumns(0, 1);
        else if (change == "child data changed")
            child->setText("b.1 renamed");
        else
            QFAIL("unknown change");

        QVERIFY(log.take().isEmpty());
        QCOMPARE(columnsAboutToBeInserted.size() + columnsInserted.size(), 0);
        QCOMPARE(columnsAboutToBeRemoved.size() + columnsRemoved.size(), 0);
        QCOMPARE(proxy.rowCount(), 3);
        QCOMPARE(proxy.columnCount(), 1);
        QVERIFY(followed.isValid());
        QCOMPARE(followed.row(), 1);
        QCOMPARE(followed.data().toString(), QString("b"));
    }

    // A move across the top level is what the flat proxy sees of it: rows
    // arriving at the top are inserted, rows leaving it removed; moves between
    // lower levels are not announced at all.
    void treeSourceMovesAcrossTheTopLevel_data()
    {
        QTest::addColumn<int>("fromParent");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("last");
        QTest::addColumn<int>("toParent");
        QTest::addColumn<int>("destination");
        QTest::addColumn<QStringList>("announced");
        QTest::addColumn<QStringList>("top");
        QTest::newRow("child to the top") << 0 << 0 << 1 << -1 << 2 << QStringList{"inserting 2-3", "inserted 2-3"}
                                          << QStringList{"a", "b", "a.1", "a.2", "c"};
        QTest::newRow("top into a child list") << -1 << 1 << 1 << 2 << 0 << QStringList{"removing 1-1", "removed 1-1"}
                                               << QStringList{"a", "c"};
        QTest::newRow("between child lists") << 0 << 0 << 0 << 2 << 1 << QStringList() << QStringList{"a", "b", "c"};
        QTest::newRow("within a child list") << 2 << 0 << 0 << 2 << 2 << QStringList() << QStringList{"a", "b", "c"};
        QTest::newRow("within the top") << -1 << 0 << 0 << -1 << 2 << QStringList{"moving 0-0>2", "moved 0-0>2"}
                                        << QStringList{"b", "a", "c"};
    }
    void treeSourceMovesAcrossTheTopLevel()
    {
        QFETCH(int, fromParent);
        QFETCH(int, first);
        QFETCH(int, last);
        QFETCH(int, toParent);
        QFETCH(int, destination);
        QFETCH(QStringList, announced);
        QFETCH(QStringList, top);
        TwoLevelTree tree({{"a", {"a.1", "a.2"}}, {"b", {}}, {"c", {"c.1", "c.2"}}});
        QAbstractItemModelTester treeTester(&tree);
        ProxyModel proxy;
        QAbstractItemModelTester tester(&proxy);
        proxy.setSourceModel(&tree);
        const QPersistentModelIndex lastTop(proxy.index(2, 0)); // "c" keeps its text wherever it goes
        ModelTest::SignalLog log(&proxy);
        tree.move(fromParent, first, last, toParent, destination);
        QCOMPARE(log.take(), announced);
        QCOMPARE(texts(proxy), top);
        QVERIFY(lastTop.isValid());
        QCOMPARE(lastTop.data().toString(), QString("c"));
    }

    void invalidSourceCornerEmitsNothing()
    {
        // No tester on the source here: it emits a malformed change on purpose.
        m_sourceTester.reset();
        QSignalSpy changed(m_proxy.get(), &QAbstractItemModel::dataChanged);
        m_source->emitDataChanged(QModelIndex(), m_source->index(1, 1));
        m_source->emitDataChanged(m_source->index(1, 1), QModelIndex());
        QCOMPARE(changed.size(), 0);
        m_source->emitDataChanged(m_source->index(1, 0), m_source->index(1, 1));
        QCOMPARE(changed.size(), 1);
    }

    void nestedLayoutChangesUnwindInnermostFirst()
    {
        ModelTest::SignalLog log(m_proxy.get());
        QPersistentModelIndex followed(m_proxy->index(0, 0));
        m_source->emitLayoutAboutToBeChanged();
        m_source->emitLayoutAboutToBeChanged();
        QCOMPARE(m_proxy->layoutChangeDepth(), 2);
        m_source->emitLayoutChanged();
        QCOMPARE(m_proxy->layoutChangeDepth(), 1);
        m_source->emitLayoutChanged();
        QCOMPARE(m_proxy->layoutChangeDepth(), 0);
        m_source->emitLayoutChanged(); // nothing open: nothing emitted
        QCOMPARE(log.take(), QStringList({"layouting", "layouting", "layouted", "layouted"}));
        QCOMPARE(followed.row(), 0);
    }

    void persistentIndexesFollowSourceLayoutChanges()
    {
        ExtraRowProxy proxy;
        QAbstractItemModelTester tester(&proxy);
        proxy.setSourceModel(m_source.get());
        QCOMPARE(proxy.rowCount(), 5);
        const QPersistentModelIndex extra(proxy.index(4, 1));
        const QPersistentModelIndex named(proxy.index(0, 0)); // "d"
        QSignalSpy aboutToChange(&proxy, &QAbstractItemModel::layoutAboutToBeChanged);
        QSignalSpy changed(&proxy, &QAbstractItemModel::layoutChanged);
        m_source->sort(0); // a b c d: the last source row moves
        QCOMPARE(aboutToChange.size(), 1);
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed.at(0).at(1).value<QAbstractItemModel::LayoutChangeHint>(),
                 QAbstractItemModel::VerticalSortHint);
        QCOMPARE(named.row(), 3);
        QCOMPARE(named.data().toString(), QString("d"));
        QCOMPARE(extra.row(), 4);
        QCOMPARE(extra.column(), 1);
    }

    void sourceReplacementResetsAndAnnounces()
    {
        ProxyModel proxy;
        QAbstractItemModelTester tester(&proxy);
        QCOMPARE(proxy.sourceModel(), nullptr);
        QCOMPARE(proxy.rowCount(), 0);
        ModelTest::SignalLog log(&proxy);
        QSignalSpy sourceChanged(&proxy, &ProxyModel::sourceModelChanged);

        proxy.setSourceModel(nullptr); // still resets: the empty model was stored
        QCOMPARE(log.take(), QStringList({"resetting", "reset"}));
        QCOMPARE(sourceChanged.size(), 1);

        proxy.setSourceModel(m_source.get());
        QCOMPARE(log.take(), QStringList({"resetting", "reset"}));
        QCOMPARE(sourceChanged.size(), 2);
        QCOMPARE(proxy.sourceModel(), m_source.get());
        proxy.setSourceModel(m_source.get());
        QVERIFY(log.take().isEmpty());
        QCOMPARE(sourceChanged.size(), 2);

        // The old source is no longer followed.
        RawSource other;
        QAbstractItemModelTester otherTester(&other);
        proxy.setSourceModel(&other);
        log.take();
        m_source->insertRow(0);
        QVERIFY(log.take().isEmpty());
    }

    void sourceResetFinishesTheProxyReset()
    {
        ModelTest::SignalLog log(m_proxy.get());
        const QPersistentModelIndex followed(m_proxy->index(1, 0));
        m_source->clear(); // a reset of the source
        QCOMPARE(log.take(), QStringList({"resetting", "reset"}));
        QVERIFY(!followed.isValid());
        QCOMPARE(m_proxy->rowCount(), 0);
        m_source->appendRow(new QStandardItem("after"));
        QCOMPARE(log.take(), QStringList({"inserting 0-0", "inserted 0-0"}));
        QCOMPARE(texts(*m_proxy), QStringList{"after"});
    }

    void destroyedSourceLeavesProxyEmptySilently()
    {
        ModelTest::SignalLog log(m_proxy.get());
        QSignalSpy sourceChanged(m_proxy.get(), &ProxyModel::sourceModelChanged);
        const QPersistentModelIndex followed(m_proxy->index(1, 0));
        m_sourceTester.reset();
        m_source.reset();
        QCOMPARE(m_proxy->sourceModel(), nullptr);
        QCOMPARE(m_proxy->rowCount(), 0);
        QVERIFY(!followed.isValid());
        QVERIFY(log.take().isEmpty());
        QCOMPARE(sourceChanged.size(), 0);
        QVERIFY(!m_proxy->signalsBlocked());
    }

    void headersAndSortStayWithinTheProxy()
    {
        QCOMPARE(m_proxy->headerData(1, Qt::Horizontal).toString(), QString("other"));
        QVERIFY(!m_proxy->headerData(2, Qt::Horizontal).isValid());
        QVERIFY(!m_proxy->headerData(4, Qt::Vertical).isValid());
        QVERIFY(!m_proxy->headerData(-1, Qt::Vertical).isValid());
        QVERIFY(!m_proxy->setHeaderData(5, Qt::Horizontal, "x"));
        QVERIFY(m_proxy->setHeaderData(0, Qt::Horizontal, "title"));
        QCOMPARE(m_source->headerData(0, Qt::Horizontal).toString(), QString("title"));

        m_proxy->sort(2);
        QCOMPARE(m_proxy->index(0, 0).data().toString(), QString("d"));
        m_proxy->sort(0);
        QCOMPARE(m_proxy->index(0, 0).data().toString(), QString("a"));
    }

    void dropCoordinatesMapToTheSource_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("expected");
        QTest::newRow("onto the parent") << -1 << -1 << "-1 -1 -";
        QTest::newRow("after the last row") << 4 << 1 << "4 -1 -";
        QTest::newRow("onto a cell") << 2 << 1 << "2 1 -";
    }
    void dropCoordinatesMapToTheSource()
    {
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(QString, expected);
        QMimeData data;
        QVERIFY(m_proxy->canDropMimeData(&data, Qt::CopyAction, row, column, QModelIndex()));
        QCOMPARE(m_source->lastDrop, expected);
    }

    void mimeDataMapsIndexes()
    {
        QVERIFY(!m_proxy->mimeData({}));
        std::unique_ptr<QMimeData> data(m_proxy->mimeData({m_proxy->index(1, 0)}));
        QVERIFY(data);
        QCOMPARE(m_proxy->mimeTypes(), m_source->mimeTypes());
    }

    void emptyModelHasNothing()
    {
        EmptyItemModel *empty = EmptyItemModel::instance();
        QCOMPARE(EmptyItemModel::instance(), empty);
        QAbstractItemModelTester tester(empty);
        QCOMPARE(empty->rowCount(), 0);
        QCOMPARE(empty->columnCount(), 0);
        QVERIFY(!empty->hasChildren());
        QVERIFY(!empty->index(0, 0).isValid());
    }

private:
    std::unique_ptr<RawSource> m_source;
    std::unique_ptr<ProxyModel> m_proxy;
    std::unique_ptr<QAbstractItemModelTester> m_proxyTester;
    std::unique_ptr<QAbstractItemModelTester> m_sourceTester;
};

VESTO_TEST_MAIN(TestProxyModel)
#include "tst_proxymodel.moc"
