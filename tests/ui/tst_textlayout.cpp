#include "support/testmain.h"

#include "ui/core/text/textlayout.h"
#include "ui/core/text/texttools.h"

#include "core/regionf.h"

#include <QPainter>

namespace {

// Records where the layout asks the ellipsis to be drawn.
class RecordingEllipsis : public TextEllipsis
{
public:
    QRectF rect;
    int flags = 0;
    int calls = 0;
    void draw(QPainter *painter, const QRectF &r, int f, Qt::TextElideMode mode) override
    {
        rect = r;
        flags = f;
        ++calls;
        TextEllipsis::draw(painter, r, f, mode);
    }
};

QFont testFont()
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(13);
    return font;
}

QImage blankImage(const QSize &size = QSize(400, 200))
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::white);
    return image;
}

// The columns and rows that hold any non-white pixel.
QRect inkRect(const QImage &image)
{
    QRect ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                ink |= QRect(x, y, 1, 1);
    return ink;
}

const QString longLine = QStringLiteral("The quick brown fox jumps over the lazy dog again and again");

} // namespace

class TestTextLayout : public QObject
{
    Q_OBJECT

private slots:
    void emptyText()
    {
        TextLayout layout(QString(), testFont());
        layout.setup(-1);
        QCOMPARE(layout.lineCount(), 1);
        QCOMPARE(layout.size().width(), 0.0);
        QVERIFY(layout.boundingRegion().rects.isEmpty());
        QCOMPARE(layout.lineIndexAt(0), -1);
        QCOMPARE(layout.cursorAt(0, 0), -1);
        QImage image = blankImage();
        QPainter painter(&image);
        layout.draw(&painter, QPointF(0, 0)); // nothing to draw, nothing breaks
    }

    void sizes()
    {
        TextLayout layout(QStringLiteral("Hello"), testFont());
        layout.setup(500);
        const double natural = QFontMetricsF(testFont()).horizontalAdvance(QStringLiteral("Hello"));
        QCOMPARE(layout.size().width(), 500.0);
        QVERIFY(qAbs(layout.sizeHint().width() - natural) < 1);
        QCOMPARE(layout.boundingRegion().rects.size(), 1);
    }

    void wrapsAtWidth()
    {
        TextLayout layout(longLine, testFont());
        QTextOption option;
        option.setWrapMode(QTextOption::WordWrap);
        layout.setTextOption(option);
        const int width = QFontMetrics(testFont()).horizontalAdvance(QStringLiteral("The quick brown fox"));
        layout.setup(width);
        QVERIFY(layout.lineCount() >= 3);
        QVERIFY(layout.sizeHint().width() <= width);
        QCOMPARE(layout.sizeHint().height(), layout.lineCount() * layout.lineAt(0).height());
    }

    void hitTests()
    {
        TextLayout layout(TextTools::displayText(QStringLiteral("first line\nsecond line")), testFont());
        QTextOption option;
        option.setWrapMode(QTextOption::WordWrap);
        layout.setTextOption(option);
        layout.setup(-1);
        QCOMPARE(layout.lineCount(), 2);
        const QRectF first = layout.boundingRegion().rects.at(0);
        QCOMPARE(layout.lineIndexAt(first.bottom()), 0);
        QCOMPARE(layout.lineIndexAt(first.bottom() + 1), 1);
        QCOMPARE(layout.lineIndexAt(layout.size().height() + 1), -1);
        QCOMPARE(layout.lineIndexAt(-1), -1);

        QCOMPARE(layout.cursorAt(1, -5), layout.lineAt(1).textStart());
        QCOMPARE(layout.cursorAt(1, 10000), layout.lineAt(1).textStart() + layout.lineAt(1).textLength());
        QCOMPARE(layout.cursorAt(1, -5, QTextLine::CursorBetweenCharacters, true), -1);
        QCOMPARE(layout.cursorAt(1, 10000, QTextLine::CursorBetweenCharacters, true), -1);
        QCOMPARE(layout.cursorAt(2, 5), -1);
    }

    void clippedDrawing()
    {
        TextLayout layout(TextTools::displayText(QStringLiteral("one\ntwo\nthree")), testFont());
        layout.setup(-1);
        QImage image = blankImage();
        {
            QPainter painter(&image);
            // A clip below every line: nothing drawn.
            layout.draw(&painter, QPointF(0, 0), {}, QRectF(0, 150, 100, 20));
            // A range past the last line draws up to it.
            layout.drawLines(&painter, QPointF(200, 0), Range(1, 10));
        }
        const QRect ink = inkRect(image);
        QVERIFY(ink.left() >= 200);
        const double lineHeight = layout.lineAt(0).height();
        QVERIFY(ink.top() >= lineHeight - 1);
        QVERIFY(ink.bottom() <= 3 * lineHeight + 1);
    }

    void selectionBackground()
    {
        TextLayout layout(QStringLiteral("select me"), testFont());
        layout.setup(-1);
        QTextLayout::FormatRange selection;
        selection.start = 0;
        selection.length = 6;
        selection.format.setBackground(Qt::blue);
        selection.format.setForeground(Qt::white);
        QImage image = blankImage();
        {
            QPainter painter(&image);
            layout.draw(&painter, QPointF(0, 0), {selection});
        }
        const double selectedRight = layout.lineAt(0).cursorToX(5, QTextLine::Trailing);
        const int midY = int(layout.lineAt(0).height() / 2);
        int blue = 0;
        for (int x = 0; x < int(selectedRight); ++x)
            blue += image.pixelColor(x, 1).blue() > 200 && image.pixelColor(x, 1).red() < 60;
        QVERIFY(blue > selectedRight * 0.8);
        QCOMPARE(image.pixelColor(int(layout.sizeHint().width()) - 1, 1), QColor(Qt::white));
        Q_UNUSED(midY)
    }

    void elideOneLine_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("flags");
        QTest::newRow("right") << int(Qt::ElideRight) << int(Qt::AlignLeft | Qt::AlignVCenter);
        QTest::newRow("left") << int(Qt::ElideLeft) << int(Qt::AlignRight | Qt::AlignVCenter);
        QTest::newRow("middle") << int(Qt::ElideMiddle) << int(Qt::AlignHCenter | Qt::AlignVCenter);
    }

    void elideOneLine()
    {
        QFETCH(int, mode);
        QFETCH(int, flags);
        TextLayout layout(longLine, testFont());
        layout.setup(-1);
        auto *ellipsis = new RecordingEllipsis;
        layout.setEllipsis(ellipsis);
        const QFontMetrics metrics(testFont());
        const int ew = metrics.horizontalAdvance(QStringLiteral("..."));
        const QRectF rect(10, 10, 150, 30);
        QImage image = blankImage();
        {
            QPainter painter(&image);
            layout.draw(&painter, rect, Qt::AlignLeft | Qt::AlignVCenter, Qt::TextElideMode(mode));
        }
        QCOMPARE(ellipsis->calls, 1);
        QCOMPARE(ellipsis->flags, flags);
        QCOMPARE(ellipsis->font(), testFont());
        const QRect ink = inkRect(image);
        QVERIFY2(ink.left() >= rect.left() - 1 && ink.right() <= rect.right() + 1,
                 qPrintable(QStringLiteral("ink %1..%2").arg(ink.left()).arg(ink.right())));
        const QRectF e = ellipsis->rect;
        QVERIFY(e.width() >= ew - 0.5);
        QVERIFY(e.left() >= rect.left() && e.right() <= rect.right() + 0.5);
        if (mode == Qt::ElideRight) {
            // The start is shown: the ellipsis follows the last whole character.
            const QString shown = longLine.left(longLine.size());
            QVERIFY(e.left() > rect.left() + 100);
            QVERIFY(e.left() <= rect.right() - ew + 0.5);
            Q_UNUSED(shown)
        } else if (mode == Qt::ElideLeft) {
            QCOMPARE(e.left(), rect.left());
            QVERIFY(e.width() < 20);
        } else {
            QVERIFY(e.left() > rect.left() + 40 && e.right() < rect.right() - 40);
        }
    }

    void narrowerThanTheEllipsis()
    {
        TextLayout layout(longLine, testFont());
        layout.setup(-1);
        auto *ellipsis = new RecordingEllipsis;
        layout.setEllipsis(ellipsis);
        const int ew = QFontMetrics(testFont()).horizontalAdvance(QStringLiteral("..."));
        QImage image = blankImage();
        QPainter painter(&image);
        layout.draw(&painter, QRectF(0, 0, ew - 2, 20), {}, Qt::ElideRight);
        QCOMPARE(ellipsis->rect.width(), double(ew));
        QCOMPARE(ellipsis->flags, int(Qt::AlignHCenter | Qt::AlignVCenter));
    }

    void fittingTextIsNotElided()
    {
        TextLayout layout(TextTools::displayText(QStringLiteral("short\ntext")), testFont());
        layout.setup(-1);
        auto *ellipsis = new RecordingEllipsis;
        layout.setEllipsis(ellipsis);
        QImage elided = blankImage();
        QImage plain = blankImage();
        {
            QPainter painter(&elided);
            layout.draw(&painter, QRectF(0, 0, 300, 100), {}, Qt::ElideRight);
        }
        {
            QPainter painter(&plain);
            layout.draw(&painter, QPointF(0, 0));
        }
        QCOMPARE(ellipsis->calls, 0);
        QCOMPARE(elided, plain);
    }

    void elideManyLines_data()
    {
        QTest::addColumn<int>("mode");
        QTest::newRow("right") << int(Qt::ElideRight);
        QTest::newRow("left") << int(Qt::ElideLeft);
        QTest::newRow("middle") << int(Qt::ElideMiddle);
    }

    void elideManyLines()
    {
        QFETCH(int, mode);
        QStringList lines;
        for (int i = 0; i < 8; ++i)
            lines << QStringLiteral("line %1").arg(i);
        TextLayout layout(lines.join(QChar(0x2028)), testFont());
        layout.setup(-1);
        auto *ellipsis = new RecordingEllipsis;
        layout.setEllipsis(ellipsis);
        const double lineHeight = layout.lineAt(0).height();
        const QRectF rect(0, 0, 200, lineHeight * 4 + 2);
        QImage image = blankImage(QSize(200, 300));
        {
            QPainter painter(&image);
            layout.draw(&painter, rect, Qt::AlignLeft | Qt::AlignTop, Qt::TextElideMode(mode));
        }
        QCOMPARE(ellipsis->calls, 1);
        const QRect ink = inkRect(image);
        QVERIFY2(ink.bottom() <= rect.bottom() + 1, qPrintable(QString::number(ink.bottom())));
        const int ellipsisLine = int(ellipsis->rect.top() / lineHeight + 0.5);
        if (mode == Qt::ElideRight)
            QCOMPARE(ellipsisLine, 3); // the last line that fits carries it
        else if (mode == Qt::ElideLeft)
            QCOMPARE(ellipsisLine, 0); // the first shown line shows its end
        else
            QCOMPARE(ellipsisLine, 2); // below the upper half
    }

    void wideLineCarriesTheEllipsis()
    {
        TextLayout layout(TextTools::displayText(QStringLiteral("a\n") + longLine + QStringLiteral("\nb\nc\nd\ne")), testFont());
        layout.setup(-1);
        auto *ellipsis = new RecordingEllipsis;
        layout.setEllipsis(ellipsis);
        const double lineHeight = layout.lineAt(0).height();
        QImage image = blankImage(QSize(200, 300));
        QPainter painter(&image);
        layout.draw(&painter, QRectF(0, 0, 150, lineHeight * 4), Qt::AlignLeft | Qt::AlignTop, Qt::ElideRight);
        QCOMPARE(int(ellipsis->rect.top() / lineHeight + 0.5), 1);
    }

    void textWidthIsCached()
    {
        TextWidth width;
        width.setFont(testFont());
        width.setText(QStringLiteral("abc"));
        QCOMPARE(width.value(), QFontMetrics(testFont()).horizontalAdvance(QStringLiteral("abc")));
        width.setText(QStringLiteral("abcdef"));
        QCOMPARE(width.value(), QFontMetrics(testFont()).horizontalAdvance(QStringLiteral("abcdef")));
    }

    // --- text tools

    void simplifiedTexts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("limit");
        QTest::addColumn<QString>("expected");
        QTest::newRow("cut after space") << "Hello world, again" << 6 << "Hello ...";
        QTest::newRow("cut in word") << "Hello world" << 8 << "Hello wo...";
        QTest::newRow("short") << "  a   b " << 20 << "a b";
        QTest::newRow("no limit") << " x  y " << 0 << "x y";
    }

    void simplifiedTexts()
    {
        QFETCH(QString, text);
        QFETCH(int, limit);
        QFETCH(QString, expected);
        QCOMPARE(TextTools::simplifiedText(text, limit), expected);
    }

    void mnemonics()
    {
        const QString text = QStringLiteral("Save && &Exit");
        QCOMPARE(TextTools::displayText(text, TextFlag::Mnemonic), QStringLiteral("Save & Exit"));
        QCOMPARE(TextTools::mnemonicIndex(text, TextFlag::Mnemonic), 7);
        QCOMPARE(TextTools::mnemonicIndex(text), 9);
        QCOMPARE(TextTools::mnemonicIndex(QStringLiteral("end&")), -1);
        QCOMPARE(TextTools::displayText(QStringLiteral("a\nb")), QStringLiteral("a") + QChar(0x2028) + "b");
        QCOMPARE(TextTools::badgeText(0), QString());
        QCOMPARE(TextTools::badgeText(7), QStringLiteral("7"));
        QCOMPARE(TextTools::badgeText(150), QStringLiteral("99"));
    }

    void words_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("position");
        QTest::addColumn<Range>("expected");
        QTest::newRow("at, underscore joins") << 0 << "foo_bar qux" << 2 << Range(0, 7);
        QTest::newRow("at separator") << 0 << "foo_bar qux" << 7 << Range();
        QTest::newRow("outside") << 0 << "foo" << 3 << Range();
        QTest::newRow("right from space") << 1 << "foo, bar" << 3 << Range(5, 3);
        QTest::newRow("right inside word") << 1 << "foo bar" << 5 << Range(4, 3);
        QTest::newRow("right none") << 1 << "foo  " << 3 << Range();
        QTest::newRow("left from space") << 2 << "foo  bar" << 4 << Range(0, 3);
        QTest::newRow("left none") << 2 << "  foo" << 1 << Range();
    }

    void words()
    {
        QFETCH(int, kind);
        QFETCH(QString, text);
        QFETCH(int, position);
        QFETCH(Range, expected);
        const Range result = kind == 0   ? TextTools::wordRangeAt(text, position)
                             : kind == 1 ? TextTools::wordRangeToRight(text, position)
                                         : TextTools::wordRangeToLeft(text, position);
        QCOMPARE(result, expected);
    }

    void searchHits()
    {
        const auto ranges = TextTools::coloredFormats(QStringLiteral("ab"), QStringLiteral("xABxab"), Qt::red);
        QCOMPARE(ranges.size(), 2);
        QCOMPARE(ranges.at(0).start, 1);
        QCOMPARE(ranges.at(1).start, 4);
        QCOMPARE(TextTools::coloredFormats(QStringLiteral("aa"), QStringLiteral("aaa"), Qt::red).size(), 1);
        QCOMPARE(TextTools::coloredFormat(QString(), QStringLiteral("x"), Qt::red).length, 0);
        QCOMPARE(TextTools::firstLetterUppercase(QStringLiteral("jean-paul--x-"), QStringLiteral("-")),
                 QStringLiteral("Jean-Paul--X-"));
        QCOMPARE(Text(QStringLiteral("<b>bold</b> &amp; more"), Qt::RichText).getPlainValue(),
                 QStringLiteral("bold & more"));
    }

    void mergedFormats()
    {
        QTextLayout::FormatRange red;
        red.start = 0;
        red.length = 3;
        red.format.setForeground(Qt::red);
        TextTools::FormatRanges target{red};
        TextTools::uniteFormats(target, {TextTools::makeBoldFormat(Range(2, 4))});
        QCOMPARE(target.size(), 3);
        QCOMPARE(target.at(0).start, 0);
        QCOMPARE(target.at(0).length, 2);
        QCOMPARE(target.at(1).start, 2);
        QCOMPARE(target.at(1).length, 1);
        QCOMPARE(target.at(2).start, 3);
        QCOMPARE(target.at(2).length, 3);
        QCOMPARE(target.at(0).format.fontWeight(), int(QFont::Normal));
        QCOMPARE(target.at(1).format.fontWeight(), int(QFont::Bold));
        QCOMPARE(target.at(1).format.foreground().color(), QColor(Qt::red));
        QCOMPARE(target.at(2).format.foreground().style(), Qt::NoBrush);

        // Inside one range: head, overlap, rest.
        TextTools::FormatRanges inner{red};
        inner[0].length = 10;
        TextTools::uniteFormats(inner, {TextTools::makeBoldFormat(Range(4, 2))});
        QCOMPARE(inner.size(), 3);
        QCOMPARE(inner.at(2).start, 6);
        QCOMPARE(inner.at(2).length, 4);
        QCOMPARE(inner.at(2).format.fontWeight(), int(QFont::Normal));
    }
};

VESTO_TEST_MAIN(TestTextLayout)
#include "tst_textlayout.moc"
