#pragma once

#include "core/range.h"

#include <QObject>
#include <QTextLine>

class TextLayout;

// What a selection request asks; the data each carries is in the comments.
enum class TextSelecType : int {
    Area = 1,         // QLineF from the press point to the current one
    TextRange = 2,    // Range
    NextChar = 3,
    PreviousChar = 4,
    Word = 5,         // QPointF
    NextWord = 6,
    PreviousWord = 7,
    NextLine = 8,
    PreviousLine = 9,
    All = 10,
};

// The selected part of a laid-out text.
class TextLayoutSelection
{
public:
    TextLayoutSelection() = default;
    TextLayoutSelection(const Range &range, const TextLayout *layout)
        : range(range)
        , layout(layout)
    {
    }

    bool at(const QPoint &point) const;
    QString text() const;

    Range range;
    const TextLayout *layout = nullptr; // Not owned.
};

// The moving edge of a selection extended from the keyboard: it remembers
// which edge moves and, across vertical moves, the column to come back to.
class TextLayoutSelectionEdgeCursor
{
public:
    struct Index
    {
        int position = -1;
        bool atLineEnd = false;
    };

    Range move(TextSelecType type, const Range &selection, const TextLayout *layout);
    Index getIndex(TextSelecType type, Index index, Index anchor, Qt::Edge edge, const TextLayout *layout) const;
    QTextLine getLine(Index index, Index anchor, Qt::Edge edge, const TextLayout *layout) const;
    Index getIndexAt(const QTextLine &line, double x, const TextLayout *layout) const;
    void reset();

private:
    Qt::Edge edge = Qt::LeftEdge;
    bool edgeSet = false;
    Index index;
    Index anchor;
};

// The selection in one text layout, driven by the mouse and the keyboard.
// GUI thread.
class TextLayoutSelectionObject : public QObject
{
    Q_OBJECT
public:
    TextLayoutSelectionObject(const TextLayout *layout, QObject *parent = nullptr);

    const TextLayout *layout() const { return m_layout; }
    bool empty() const { return m_selection.length < 1; }
    TextLayoutSelection selection() const { return TextLayoutSelection(m_selection, m_layout); }
    void select(TextSelecType type, const QVariant &data = QVariant());
    void clear();

signals:
    void selectionChanged();

private:
    void store(const Range &range);
    Range areaSelection(const QLineF &line) const;

    Range m_selection;
    TextLayoutSelectionEdgeCursor m_cursor;
    const TextLayout *m_layout; // Not owned.
};
