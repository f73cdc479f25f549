#include "support/testmain.h"

#include "ui/core/text/textlayout.h"
#include "ui/core/text/textlayoutselection.h"

#include <QLineF>

class TestTextSelection : public QObject
{
    Q_OBJECT

private slots:
    void ranges_data();
    void ranges();
    void keyboardExtendsOnly();
    void linesKeepTheirColumn();
    void areaAndWord();
};

void TestTextSelection::ranges_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("expectedStart");
    QTest::addColumn<int>("expectedLength");
    QTest::newRow("inside") << 2 << 3 << 2 << 3;
    QTest::newRow("before the start") << -2 << 4 << 0 << 2;
    QTest::newRow("past the end") << 8 << 10 << 8 << 3;
}

void TestTextSelection::ranges()
{
    QFETCH(int, start);
    QFETCH(int, length);
    QFETCH(int, expectedStart);
    QFETCH(int, expectedLength);
    TextLayout layout(QStringLiteral("hello world"));
    layout.setup(-1);
    TextLayoutSelectionObject selection(&layout);
    selection.select(TextSelecType::TextRange, QVariant::fromValue(Range(start, length)));
    QCOMPARE(selection.selection().range.start, expectedStart);
    QCOMPARE(selection.selection().range.length, expectedLength);
}

void TestTextSelection::keyboardExtendsOnly()
{
    TextLayout layout(QStringLiteral("one two three"));
    layout.setup(-1);
    TextLayoutSelectionObject selection(&layout);
    QSignalSpy changed(&selection, &TextLayoutSelectionObject::selectionChanged);
    selection.select(TextSelecType::NextChar);
    QVERIFY(selection.empty());
    QCOMPARE(changed.count(), 0);
    selection.select(TextSelecType::TextRange, QVariant::fromValue(Range(4, 1)));
    selection.select(TextSelecType::NextWord);
    QCOMPARE(selection.selection().text(), QStringLiteral("two"));
    selection.select(TextSelecType::PreviousChar);
    QCOMPARE(selection.selection().text(), QStringLiteral("tw"));
    // Shrinking past the start leaves nothing selected.
    selection.select(TextSelecType::PreviousWord);
    selection.select(TextSelecType::PreviousWord);
    QVERIFY(selection.empty());
    selection.select(TextSelecType::All);
    QCOMPARE(selection.selection().text(), QStringLiteral("one two three"));
    selection.clear();
    QVERIFY(selection.empty());
}

void TestTextSelection::linesKeepTheirColumn()
{
    TextLayout layout(QStringLiteral("first line") + QChar(0x2028) + QStringLiteral("x") + QChar(0x2028)
                      + QStringLiteral("third line"));
    layout.setup(-1);
    QCOMPARE(layout.lineCount(), 3);
    TextLayoutSelectionObject selection(&layout);
    selection.select(TextSelecType::TextRange, QVariant::fromValue(Range(0, 4)));
    selection.select(TextSelecType::NextLine);
    const int afterFirst = selection.selection().range.length;
    QVERIFY(afterFirst > 4);
    selection.select(TextSelecType::NextLine);
    // Back in a long line, the column of the start of the run is kept.
    const Range range = selection.selection().range;
    QCOMPARE(range.start + range.length, layout.text().indexOf(QStringLiteral("third")) + 4);
    selection.select(TextSelecType::NextLine);
    QCOMPARE(selection.selection().range.start + selection.selection().range.length, int(layout.text().size()));
}

void TestTextSelection::areaAndWord()
{
    TextLayout layout(QStringLiteral("alpha beta gamma"));
    layout.setup(-1);
    TextLayoutSelectionObject selection(&layout);
    const QTextLine line = layout.lineAt(0);
    const double y = line.height() / 2;
    selection.select(TextSelecType::Area, QLineF(line.cursorToX(10), y, line.cursorToX(6), y));
    QCOMPARE(selection.selection().text(), QStringLiteral("beta"));
    selection.select(TextSelecType::Word, QPointF(line.cursorToX(12) + 1, y));
    QCOMPARE(selection.selection().text(), QStringLiteral("gamma"));
    QVERIFY(selection.selection().at(QPoint(int(line.cursorToX(13)) + 1, int(y))));
    QVERIFY(!selection.selection().at(QPoint(int(line.cursorToX(1)), int(y))));
    // Equal points change nothing.
    selection.select(TextSelecType::Area, QLineF(3, y, 3, y));
    QCOMPARE(selection.selection().text(), QStringLiteral("gamma"));
}

VESTO_TEST_MAIN(TestTextSelection)
#include "tst_textselection.moc"
