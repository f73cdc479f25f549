#include "ui/core/text/textlayoutselection.h"

#include "core/regionf.h"
#include "ui/core/text/textlayout.h"
#include "ui/core/text/texttools.h"

#include <QLineF>

bool TextLayoutSelection::at(const QPoint &point) const
{
    if (!layout || range.length < 1)
        return false;
    const int line = layout->lineIndexAt(point.y());
    if (line < 0)
        return false;
    const int c = layout->cursorAt(line, point.x(), QTextLine::CursorOnCharacter, true);
    return c >= range.start && c < range.start + range.length;
}

QString TextLayoutSelection::text() const
{
    if (!layout || range.length < 1)
        return QString();
    return layout->text().mid(range.start, range.length);
}

void TextLayoutSelectionEdgeCursor::reset()
{
    edgeSet = false;
    index = Index();
    anchor = Index();
}

QTextLine TextLayoutSelectionEdgeCursor::getLine(Index at, Index from, Qt::Edge movingEdge,
                                                const TextLayout *layout) const
{
    const QTextLine line = layout->lineForTextPosition(qMin(at.position, layout->text().size()));
    if (!line.isValid())
        return line;
    if (at.position == line.textStart() && line.lineNumber() > 0) {
        const bool anchored = from.position >= 0 && from.position != at.position;
        if ((anchored && at.atLineEnd) || (!anchored && movingEdge == Qt::RightEdge))
            return layout->lineAt(line.lineNumber() - 1);
    }
    return line;
}

TextLayoutSelectionEdgeCursor::Index TextLayoutSelectionEdgeCursor::getIndexAt(const QTextLine &line, double x,
                                                                               const TextLayout *layout) const
{
    const int p = layout->cursorAt(line.lineNumber(), x, QTextLine::CursorBetweenCharacters, false);
    return Index{p, p == line.textStart() + line.textLength()};
}

TextLayoutSelectionEdgeCursor::Index TextLayoutSelectionEdgeCursor::getIndex(TextSelecType type, Index at,
                                                                             Index from, Qt::Edge movingEdge,
                                                                             const TextLayout *layout) const
{
    const QString text = layout->text();
    switch (type) {
    case TextSelecType::NextChar:
        return Index{qMin(int(text.size()), at.position + 1), false};
    case TextSelecType::PreviousChar:
        return Index{qMax(at.position - 1, 0), false};
    case TextSelecType::NextWord: {
        const Range r = TextTools::wordRangeToRight(text, at.position);
        return Index{r.length > 0 ? r.start + r.length : int(text.size()), false};
    }
    case TextSelecType::PreviousWord: {
        const Range r = TextTools::wordRangeToLeft(text, at.position - 1);
        return Index{r.length > 0 ? r.start : 0, false};
    }
    case TextSelecType::NextLine:
    case TextSelecType::PreviousLine: {
        const QTextLine current = getLine(at, from, movingEdge, layout);
        if (!current.isValid())
            return at;
        const bool anchored = from.position >= 0 && from.position != at.position;
        double x = current.cursorToX(at.position, QTextLine::Leading);
        if (anchored) {
            const QTextLine anchorLine = getLine(from, Index(), movingEdge, layout);
            if (anchorLine.isValid())
                x = anchorLine.cursorToX(from.position, QTextLine::Leading);
        }
        QTextLine target;
        if (type == TextSelecType::NextLine) {
            if (current.lineNumber() == layout->lineCount() - 1)
                return Index{int(text.size()), false};
            target = layout->lineAt(current.lineNumber() + 1);
            if (anchored && at.position == 0 && current.xToCursor(x) != 0)
                target = current;
            if (anchored && from.position >= target.textStart()
                && from.position < target.textStart() + target.textLength())
                return from;
        } else {
            if (current.lineNumber() == 0)
                return Index{0, false};
            target = layout->lineAt(current.lineNumber() - 1);
            if (anchored && at.position == text.size() && current.xToCursor(x) != at.position)
                target = current;
            if (anchored && from.position >= target.textStart()
                && from.position < target.textStart() + target.textLength())
                return from;
        }
        return getIndexAt(target, x, layout);
    }
    default:
        return at;
    }
}

Range TextLayoutSelectionEdgeCursor::move(TextSelecType type, const Range &selection, const TextLayout *layout)
{
    if (selection.length < 1)
        return selection;
    if (!edgeSet) {
        edge = (type == TextSelecType::NextChar || type == TextSelecType::NextWord || type == TextSelecType::NextLine)
                   ? Qt::RightEdge
                   : Qt::LeftEdge;
        edgeSet = true;
    }
    const int pos = edge == Qt::RightEdge ? selection.start + selection.length : selection.start;
    if (index.position != pos) {
        index = Index{pos, false};
        anchor = Index();
    }
    Index next;
    if (type == TextSelecType::NextLine || type == TextSelecType::PreviousLine) {
        next = getIndex(type, index, anchor, edge, layout);
        if (anchor.position < 0)
            anchor = index;
    } else {
        anchor = Index();
        next = getIndex(type, index, anchor, edge, layout);
    }
    index = next;
    Range result = edge == Qt::RightEdge ? Range(selection.start, next.position - selection.start)
                                         : Range(next.position, selection.start + selection.length - next.position);
    if (result.length < 0)
        result = Range(0, 0);
    return result;
}

TextLayoutSelectionObject::TextLayoutSelectionObject(const TextLayout *layout, QObject *parent)
    : QObject(parent)
    , m_layout(layout)
{
}

void TextLayoutSelectionObject::store(const Range &range)
{
    if (range.start == m_selection.start && range.length == m_selection.length)
        return;
    m_selection = range;
    emit selectionChanged();
}

Range TextLayoutSelectionObject::areaSelection(const QLineF &line) const
{
    const QPointF p1 = line.p1();
    const QPointF p2 = line.p2();
    const int length = m_layout->text().size();
    const QList<QRectF> &rects = m_layout->boundingRegion().rects;
    if (length == 0 || rects.isEmpty())
        return m_selection;
    const QRectF first = rects.first();
    const QRectF last = rects.last();
    if (qMax(p1.y(), p2.y()) < first.top() || qMin(p1.y(), p2.y()) > last.bottom())
        return Range(0, 0);
    const int line1 = m_layout->lineIndexAt(p1.y());
    const int c1 = line1 < 0 ? -1 : m_layout->cursorAt(line1, p1.x(), QTextLine::CursorBetweenCharacters, false);
    const int line2 = m_layout->lineIndexAt(p2.y());
    const int c2 = line2 < 0 ? -1 : m_layout->cursorAt(line2, p2.x(), QTextLine::CursorBetweenCharacters, false);
    int startPosition = c1;
    int endPosition = c2;
    const bool byY = line1 == -1 || line1 != line2;
    if ((byY && p2.y() < p1.y()) || (!byY && p2.x() < p1.x()))
        std::swap(startPosition, endPosition);
    const int start = qMax(startPosition, 0);
    const int end = endPosition == -1 ? length : endPosition;
    return Range(start, qMax(0, end - start));
}

void TextLayoutSelectionObject::select(TextSelecType type, const QVariant &data)
{
    const int length = m_layout->text().size();
    switch (type) {
    case TextSelecType::Area: {
        if (!data.isValid() || !data.canConvert<QLineF>())
            return;
        const QLineF line = data.toLineF();
        if (qFuzzyCompare(line.p1().x(), line.p2().x()) && qFuzzyCompare(line.p1().y(), line.p2().y()))
            return;
        if (length == 0)
            return;
        const Range range = areaSelection(line);
        m_cursor.reset();
        store(range);
        return;
    }
    case TextSelecType::TextRange: {
        if (!data.isValid() || !data.canConvert<Range>())
            return;
        const Range r = data.value<Range>();
        const int start = qMax(r.start, 0);
        m_cursor.reset();
        store(Range(start, qMax(0, qMin(length, r.start + r.length) - start)));
        return;
    }
    case TextSelecType::Word: {
        if (!data.isValid() || !data.canConvert<QPointF>())
            return;
        const QPointF p = data.toPointF();
        const int line = m_layout->lineIndexAt(p.y());
        const int c = line < 0 ? -1 : m_layout->cursorAt(line, p.x(), QTextLine::CursorOnCharacter, true);
        m_cursor.reset();
        store(c < 0 ? Range(0, 0) : TextTools::wordRangeAt(m_layout->text(), c));
        return;
    }
    case TextSelecType::All:
        m_cursor.reset();
        store(Range(0, length));
        return;
    case TextSelecType::NextChar:
    case TextSelecType::PreviousChar:
    case TextSelecType::NextWord:
    case TextSelecType::PreviousWord:
    case TextSelecType::NextLine:
    case TextSelecType::PreviousLine:
        store(m_cursor.move(type, m_selection, m_layout));
        return;
    }
}

void TextLayoutSelectionObject::clear()
{
    m_cursor.reset();
    store(Range(0, 0));
}
