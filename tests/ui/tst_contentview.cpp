#include "support/testmain.h"

#include "ui/graphics/xographicsview.h"

#include <QAbstractItemModelTester>
#include <QGraphicsLayout>
#include <QGraphicsLinearLayout>
#include <QGraphicsWidget>
#include <QStandardItemModel>

namespace {

// Keeps one text per scene row, as a concrete view keeps its row items.
class MirrorView : public XoGraphicsAbstractItemView
{
public:
    QStringList rows;
    int rebuilds = 0;

protected:
    void dataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight, const QVector<int> &) override
    {
        for (int row = topLeft.row(); row <= bottomRight.row(); ++row)
            rows[row] = model()->index(row, 0).data().toString();
    }
    void rowsInserted(const IndexRange &range) override
    {
        if (range.first == 0 && range.count() == model()->rowCount() && rows.isEmpty())
            ++rebuilds;
        for (int row = range.first; row <= range.last; ++row)
            rows.insert(row, model()->index(row, 0).data().toString());
    }
    void rowsRemoved(const IndexRange &range) override
    {
        for (int row = range.last; row >= range.first; --row)
            rows.removeAt(row);
    }
};

QStringList modelRows(const QAbstractItemModel *model)
{
    QStringList result;
    for (int row = 0; row < model->rowCount(); ++row)
        result << model->index(row, 0).data().toString();
    return result;
}

} // namespace

class TestContentView : public QObject
{
    Q_OBJECT

private slots:
    void instantInvalidateIsSet();
    void contentFollowsView();
    void rowSignalsKeepRowsInStep();
    void layoutChanges_data();
    void layoutChanges();
    void replacingModelMovesRows();
};

void TestContentView::instantInvalidateIsSet()
{
    QGraphicsLayout::setInstantInvalidatePropagation(false);
    XoGraphicsView view;
    QVERIFY(QGraphicsLayout::instantInvalidatePropagation());
}

void TestContentView::contentFollowsView()
{
    XoGraphicsView view;
    auto *content = new QGraphicsWidget;
    auto *layout = new QGraphicsLinearLayout(Qt::Vertical, content);
    auto *child = new QGraphicsWidget;
    child->setPreferredSize(100, 300);
    child->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    layout->addItem(child);
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    content->setSizePolicy(policy);
    view.setContentWidget(content);
    view.setContentWidget(new QGraphicsWidget); // Set once only.
    QCOMPARE(view.contentWidget(), content);
    view.resize(400, 200);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QTRY_COMPARE(content->size().width(), 400.0);
    QCOMPARE(view.sceneRect().size(), content->size());
    child->setPreferredSize(100, 500);
    QTRY_VERIFY(content->size().height() >= 500);
    QCOMPARE(view.sceneRect().size(), content->size());
}

void TestContentView::rowSignalsKeepRowsInStep()
{
    QStandardItemModel model;
    for (const char *text : {"a", "b", "c", "d"})
        model.appendRow(new QStandardItem(QString::fromLatin1(text)));
    QAbstractItemModelTester tester(&model);
    MirrorView view;
    view.setModel(&model);
    QCOMPARE(view.rows, modelRows(&model));
    model.insertRow(1, new QStandardItem(QStringLiteral("x")));
    model.removeRow(3);
    model.item(0)->setText(QStringLiteral("A"));
    QCOMPARE(view.rows, modelRows(&model));
    model.clear();
    QVERIFY(view.rows.isEmpty());
}

void TestContentView::layoutChanges_data()
{
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("one block moves") << QStringList{"b", "c", "d", "a"};
    QTest::newRow("reversed") << QStringList{"e", "d", "c", "b", "a"};
    QTest::newRow("general permutation") << QStringList{"d", "a", "e", "b", "c"};
    QTest::newRow("another permutation") << QStringList{"c", "e", "a", "d", "b", "f"};
    QTest::newRow("already sorted") << QStringList{"a", "b", "c"};
}

void TestContentView::layoutChanges()
{
    QFETCH(QStringList, texts);
    QStandardItemModel model;
    for (const QString &text : texts)
        model.appendRow(new QStandardItem(text));
    MirrorView view;
    view.setModel(&model);
    model.sort(0);
    QCOMPARE(view.rows, modelRows(&model));
    model.sort(0, Qt::DescendingOrder);
    QCOMPARE(view.rows, modelRows(&model));
}

void TestContentView::replacingModelMovesRows()
{
    QStandardItemModel first;
    first.appendRow(new QStandardItem(QStringLiteral("one")));
    QStandardItemModel second;
    second.appendRow(new QStandardItem(QStringLiteral("two")));
    second.appendRow(new QStandardItem(QStringLiteral("three")));
    MirrorView view;
    view.setModel(&first);
    view.setModel(&second);
    QCOMPARE(view.rows, modelRows(&second));
    first.appendRow(new QStandardItem(QStringLiteral("late")));
    QCOMPARE(view.rows, modelRows(&second));
    view.setModel(nullptr);
    QVERIFY(view.rows.isEmpty());
}

VESTO_TEST_MAIN(TestContentView)
#include "tst_contentview.moc"
