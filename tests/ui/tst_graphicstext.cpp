#include "support/testmain.h"

#include "ui/graphics/abstractgraphicsitem.h"
#include "ui/graphics/graphicstextitem.h"
#include "ui/core/text/textlayout.h"

#include <QClipboard>
#include <QGraphicsLinearLayout>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QGraphicsWidget>

namespace {

class BoxItem : public AbstractGraphicsItem
{
public:
    using AbstractGraphicsItem::AbstractGraphicsItem;
    using AbstractGraphicsItem::sizeHint;
    void paint(QPainter *, const QStyleOptionGraphicsItem *, QWidget *) override {}
};

// Records the geometry events that reach an item's event filters.
class GeometryRecorder : public QObject
{
public:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::GraphicsSceneMove)
            events << QStringLiteral("move");
        if (event->type() == QEvent::GraphicsSceneResize)
            events << QStringLiteral("resize");
        return false;
    }
    QStringList events;
};

} // namespace

class TestGraphicsText : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void geometryAnnouncesMoveThenResize();
    void defaultSizeHints();
    void marginsInvalidateParentLayout();
    void mouseDragSelects();
    void doubleClickSelectsWord();
    void keysExtendSelection();
    void searchMatches_data();
    void searchMatches();
    void wrappedTextGrowsForNarrowWidth();

private:
    GraphicsTextItem *showText(const QString &text);

    QGraphicsScene *scene = nullptr;
    QGraphicsView *view = nullptr;
};

void TestGraphicsText::init()
{
    scene = new QGraphicsScene;
    view = new QGraphicsView(scene);
    view->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    view->resize(400, 200);
}

void TestGraphicsText::cleanup()
{
    delete view;
    delete scene;
}

GraphicsTextItem *TestGraphicsText::showText(const QString &text)
{
    auto *item = new GraphicsTextItem;
    item->setText(text);
    item->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    scene->addItem(item);
    item->setGeometry(QRectF(QPointF(0, 0), item->effectiveSizeHint(Qt::PreferredSize)));
    scene->setSceneRect(0, 0, 380, 180);
    view->show();
    view->activateWindow();
    if (!QTest::qWaitForWindowActive(view))
        return nullptr;
    return item;
}

void TestGraphicsText::geometryAnnouncesMoveThenResize()
{
    BoxItem item;
    scene->addItem(&item);
    GeometryRecorder recorder;
    item.installEventFilter(&recorder);
    item.setGeometry(QRectF(10, 10, 40, 20));
    QCOMPARE(recorder.events, (QStringList{"move", "resize"}));
    QCOMPARE(item.pos(), QPointF(10, 10));
    QCOMPARE(item.boundingRect(), QRectF(0, 0, 40, 20));
    recorder.events.clear();
    item.setGeometry(QRectF(10, 10, 60, 20));
    QCOMPARE(recorder.events, QStringList{"resize"});
    scene->removeItem(&item);
}

void TestGraphicsText::defaultSizeHints()
{
    BoxItem item;
    item.setContentMargins(QMarginsF(1, 2, 3, 4));
    QCOMPARE(item.sizeHint(Qt::MinimumSize), QSizeF(4, 6));
    QCOMPARE(item.sizeHint(Qt::PreferredSize), QSizeF(54, 56));
    QCOMPARE(item.sizeHint(Qt::MaximumSize), QSizeF(16777215, 16777215));
    QCOMPARE(item.sizeHint(Qt::MinimumDescent), QSizeF(-1, -1));
}

void TestGraphicsText::marginsInvalidateParentLayout()
{
    auto *form = new QGraphicsWidget;
    auto *layout = new QGraphicsLinearLayout(Qt::Vertical, form);
    auto *item = new BoxItem(form);
    layout->addItem(item);
    scene->addItem(form);
    layout->activate();
    QVERIFY(layout->isActivated());
    const bool instant = QGraphicsLayout::instantInvalidatePropagation();
    QGraphicsLayout::setInstantInvalidatePropagation(true);
    item->setContentMargins(QMarginsF(5, 5, 5, 5));
    QVERIFY(!layout->isActivated());
    QGraphicsLayout::setInstantInvalidatePropagation(instant);
}

void TestGraphicsText::mouseDragSelects()
{
    GraphicsTextItem *item = showText(QStringLiteral("hello wonderful world"));
    QVERIFY(item);
    const QRectF content = item->contentRect();
    const QPoint start = view->mapFromScene(content.topLeft() + QPointF(1, content.height() / 2));
    const QPoint end = view->mapFromScene(content.topLeft() + QPointF(content.width() / 2, content.height() / 2));
    QTest::mousePress(view->viewport(), Qt::LeftButton, {}, start);
    QMouseEvent move(QEvent::MouseMove, end, view->viewport()->mapToGlobal(end), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &move);
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, end);
    const Range range = item->selectionManager()->selection().range;
    QCOMPARE(range.start, 0);
    QVERIFY(range.length > 3 && range.length < 21);
    QVERIFY(QStringLiteral("hello wonderful world").startsWith(item->selectionManager()->selectedData()));
    QVERIFY(item->selectionManager()->selectedAt(content.topLeft() + QPointF(2, content.height() / 2)));

    // Dragging back to the start point empties the selection.
    QTest::mousePress(view->viewport(), Qt::LeftButton, {}, end);
    QCOMPARE(item->selectionManager()->selection().range.length, 0);
}

void TestGraphicsText::doubleClickSelectsWord()
{
    GraphicsTextItem *item = showText(QStringLiteral("call back, later"));
    QVERIFY(item);
    const TextLayout *layout = item->textLayout();
    const QTextLine line = static_cast<const QTextLayout *>(layout)->lineAt(0);
    const double x = line.cursorToX(6) + 2; // Inside "back".
    const QPoint at = view->mapFromScene(item->contentRect().topLeft() + QPointF(x, line.height() / 2));
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
    QCOMPARE(item->selectionManager()->selectedData(), QStringLiteral("back"));
}

void TestGraphicsText::keysExtendSelection()
{
    GraphicsTextItem *item = showText(QStringLiteral("one two three"));
    QVERIFY(item);
    item->setFocus();
    // The keyboard extends a selection, it does not start one.
    QTest::keyClick(view->viewport(), Qt::Key_Right, Qt::ShiftModifier);
    QCOMPARE(item->selectionManager()->selection().range.length, 0);
    ItemSelection word;
    word.kind = ItemSelection::Word;
    word.line = QLineF(item->contentRect().topLeft() + QPointF(2, 4), item->contentRect().topLeft() + QPointF(2, 4));
    QVERIFY(item->selectionManager()->select(word));
    QCOMPARE(item->selectionManager()->selectedData(), QStringLiteral("one"));
    QTest::keyClick(view->viewport(), Qt::Key_Right, Qt::ShiftModifier);
    QCOMPARE(item->selectionManager()->selectedData(), QStringLiteral("one "));
    QTest::keyClick(view->viewport(), Qt::Key_Right, Qt::ShiftModifier | Qt::ControlModifier);
    QCOMPARE(item->selectionManager()->selectedData(), QStringLiteral("one two"));
    QTest::keyClick(view->viewport(), Qt::Key_Left, Qt::ShiftModifier);
    QCOMPARE(item->selectionManager()->selectedData(), QStringLiteral("one tw"));
    QTest::keyClick(view->viewport(), Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(item->selectionManager()->selectedData(), QStringLiteral("one two three"));
    QTest::keyClick(view->viewport(), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("one two three"));

    // A disabled item refuses.
    item->setEnabled(false);
    QVERIFY(!item->selectionManager()->select(word));
}

void TestGraphicsText::searchMatches_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("search");
    QTest::addColumn<QList<int>>("starts");
    QTest::newRow("case-insensitive") << "Call me, CALL you" << "call" << QList<int>{0, 9};
    QTest::newRow("no overlap") << "aaaa" << "aa" << QList<int>{0, 2};
    QTest::newRow("empty search") << "text" << "" << QList<int>{};
    QTest::newRow("no match") << "text" << "z" << QList<int>{};
}

void TestGraphicsText::searchMatches()
{
    QFETCH(QString, text);
    QFETCH(QString, search);
    QFETCH(QList<int>, starts);
    GraphicsTextItem item;
    item.setText(text);
    item.highlightManager()->setText(search);
    QList<int> found;
    for (const Range &range : item.highlightManager()->highlightRanges()) {
        QCOMPARE(range.length, int(search.size()));
        found << range.start;
    }
    QCOMPARE(found, starts);
}

void TestGraphicsText::wrappedTextGrowsForNarrowWidth()
{
    GraphicsTextItem item;
    item.setText(QStringLiteral("a long message that has to wrap over several lines of text"));
    const QSizeF natural = item.effectiveSizeHint(Qt::PreferredSize);
    QVERIFY(item.effectiveSizeHint(Qt::MinimumSize).width() <= 25);
    item.setWrapMode(QTextOption::WordWrap);
    const QSizeF narrow = item.effectiveSizeHint(Qt::PreferredSize, QSizeF(80, -1));
    QVERIFY(narrow.width() <= natural.width());
    QVERIFY(narrow.height() > natural.height() * 2);
}

VESTO_TEST_MAIN(TestGraphicsText)
#include "tst_graphicstext.moc"
