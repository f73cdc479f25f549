#include "support/testmain.h"

#include "ui/core/handlers/indexnavigationhandler.h"
#include "ui/core/handlers/internaldragmanager.h"
#include "ui/itemviews/itemdelegate.h"

#include <QMimeData>
#include <QPainter>
#include <QStandardItemModel>

namespace {

class CountingEngine : public UnderlinedItemPaintEngine
{
public:
    explicit CountingEngine(int *destroyed)
        : destroyed(destroyed)
    {
    }
    ~CountingEngine() override { ++*destroyed; }
    int *destroyed;
};

// Lines drawn into a white image: the rows of non-white pixels.
QList<int> paintedRows(const QImage &image)
{
    QList<int> rows;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != qRgb(255, 255, 255)) {
                rows.append(y);
                break;
            }
        }
    }
    return rows;
}

// A source whose count and current index the test sets.
class FixedSource : public CurrentIndexHandler
{
public:
    std::size_t count() const override { return n; }
    optional_size_t currentIndex() const override { return current; }
    void setCurrentIndex(std::size_t index) override
    {
        current = index;
        emit currentIndexChanged(current, false, {});
    }

    std::size_t n = 0;
    optional_size_t current;
};

} // namespace

class TestItemDelegate : public QObject
{
    Q_OBJECT

private slots:
    void engineOwnership();
    void underline_data();
    void underline();
    void neighbours_data();
    void neighbours();
    void recursiveSwitchAnnounces();
    void dragWithoutPixmapDoesNothing();
};

void TestItemDelegate::engineOwnership()
{
    int destroyed = 0;
    {
        ItemDelegate delegate(new CountingEngine(&destroyed));
        QVERIFY(delegate.renderToPixmap(QStyleOptionViewItem(), QModelIndex()).isNull());
        delegate.setPaintEngine(delegate.paintEngine());
        QCOMPARE(destroyed, 0);
        delegate.setPaintEngine(new CountingEngine(&destroyed));
        QCOMPARE(destroyed, 1);
    }
    QCOMPARE(destroyed, 2);
    ItemDelegate none;
    QVERIFY(none.renderToPixmap(QStyleOptionViewItem(), QModelIndex()).isNull());
}

void TestItemDelegate::underline_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("exceptions");
    QTest::addColumn<int>("height");
    QTest::addColumn<QList<int>>("lines");
    const int first = UnderlinedItemPaintEngine::NoUnderlineOnFirstRow;
    const int last = UnderlinedItemPaintEngine::NoUnderlineOnLastRow;
    QTest::newRow("plain row") << 3 << 1 << 0 << 10 << QList<int>{9};
    QTest::newRow("last row excepted") << 3 << 2 << last << 10 << QList<int>{};
    QTest::newRow("middle row with last excepted") << 3 << 1 << last << 10 << QList<int>{9};
    QTest::newRow("first row excepted") << 3 << 0 << first << 10 << QList<int>{};
    QTest::newRow("single row, both excepted") << 1 << 0 << (first | last) << 10 << QList<int>{};
    QTest::newRow("height 0") << 3 << 1 << 0 << 0 << QList<int>{};
    QTest::newRow("height 1") << 3 << 1 << 0 << 1 << QList<int>{0};
}

void TestItemDelegate::underline()
{
    QFETCH(int, rows);
    QFETCH(int, row);
    QFETCH(int, exceptions);
    QFETCH(int, height);
    QFETCH(QList<int>, lines);
    QStandardItemModel model(rows, 1);
    UnderlinedItemPaintEngine engine;
    engine.underlineExceptions = exceptions;
    engine.underlineColor = Qt::black;
    QImage image(40, 12, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    QStyleOptionViewItem option;
    option.rect = QRect(0, 0, 40, height);
    engine.drawItem(&painter, option, model.index(row, 0));
    painter.end();
    QCOMPARE(paintedRows(image), lines);
}

void TestItemDelegate::neighbours_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("current");
    QTest::addColumn<bool>("recursive");
    QTest::addColumn<int>("previous");
    QTest::addColumn<int>("next");
    QTest::newRow("first of three") << 3 << 0 << false << -1 << 1;
    QTest::newRow("first of three, wrapping") << 3 << 0 << true << 2 << 1;
    QTest::newRow("last of three") << 3 << 2 << false << 1 << -1;
    QTest::newRow("last of three, wrapping") << 3 << 2 << true << 1 << 0;
    QTest::newRow("one item") << 1 << 0 << true << -1 << -1;
    QTest::newRow("current beyond count") << 3 << 5 << true << -1 << -1;
}

void TestItemDelegate::neighbours()
{
    QFETCH(int, count);
    QFETCH(int, current);
    QFETCH(bool, recursive);
    QFETCH(int, previous);
    QFETCH(int, next);
    IndexNavigationHandler handler;
    handler.setRecursiveEnabled(recursive);
    handler.setPreviousAndNextIndexes(std::size_t(current), std::size_t(count));
    const auto value = [](optional_size_t index) { return index ? int(*index) : -1; };
    QCOMPARE(value(handler.previousIndex()), previous);
    QCOMPARE(value(handler.nextIndex()), next);
}

void TestItemDelegate::recursiveSwitchAnnounces()
{
    FixedSource source;
    source.n = 3;
    source.current = 2;
    IndexNavigationHandler handler;
    handler.setSourceHandler(&source);
    handler.setPreviousAndNextIndexes(source.current, source.n);
    QVERIFY(!handler.canGoToNextIndex());
    QSignalSpy canGo(&handler, &IndexNavigationHandler::canGoToNextIndexChanged);
    handler.setRecursiveEnabled(true);
    QCOMPARE(canGo.count(), 1);
    QCOMPARE(canGo.first().first().toBool(), true);
    handler.goToNextIndex();
    QCOMPARE(source.current, optional_size_t(0));
    QCOMPARE(handler.previousIndex(), optional_size_t(2));
}

void TestItemDelegate::dragWithoutPixmapDoesNothing()
{
    auto *data = new QMimeData;
    DragData drag;
    drag.mimeData = data;
    QCOMPARE(InternalDragManager::instance()->startDrag(drag, this), Qt::IgnoreAction);
    QVERIFY(!InternalDragManager::instance()->drag());
    QVERIFY(!InternalDragManager::instance()->isInternalDrag(data));
    delete data;
}

VESTO_TEST_MAIN(TestItemDelegate)
#include "tst_itemdelegate.moc"
