#include "ui/graphics/graphicstextitem.h"

#include "core/geometryftools.h"
#include "ui/core/text/textlayout.h"

#include <QApplication>
#include <QClipboard>
#include <QGraphicsSceneMouseEvent>
#include <QKeyEvent>
#include <QPainter>

namespace {

bool isWordSeparator(QChar c)
{
    const ushort u = c.unicode();
    if ((u >= 0x09 && u <= 0x0d) || u == 0x20 || u == 0x85 || u == 0xa0)
        return true;
    if (u >= 0x80)
        return c.isSpace();
    return (u >= 0x21 && u <= 0x2f) || (u >= 0x3a && u <= 0x40) || (u >= 0x5b && u <= 0x5e) || u == 0x60
           || (u >= 0x7b && u <= 0x7e);
}

} // namespace

class GraphicsTextItemPrivate
{
public:
    virtual ~GraphicsTextItemPrivate() = default;

    virtual void initialize();
    virtual void initializeFormatRanges(QVector<QTextLayout::FormatRange> &ranges) const;
    virtual void reset();

    // Builds the layout for a width unless it is already built for it.
    QSizeF resize(double width);
    QRectF contentRect() const;

    Qt::LayoutDirection direction = Qt::LeftToRight;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    QTextOption::WrapMode wrapMode = QTextOption::NoWrap;
    Qt::TextElideMode elideMode = Qt::ElideNone;
    QPalette palette;
    QFont font;
    QString text;
    bool includeTrailingSpaces = false;
    GraphicsTextItem *q = nullptr;

    bool layoutValid = false;
    double layoutWidth = -1;
    TextLayout layout;
    std::unique_ptr<GraphicsTextItemSelectionManager> selection;
    std::unique_ptr<GraphicsTextItemHighlightManager> highlight;
};

void GraphicsTextItemPrivate::initialize()
{
    palette = QApplication::palette();
    palette.setBrush(QPalette::WindowText, QColor(0x22, 0x22, 0x22));
    palette.setBrush(QPalette::Window, Qt::NoBrush);
    font = QApplication::font();
    selection = std::make_unique<GraphicsTextItemSelectionManager>(this);
    highlight = std::make_unique<GraphicsTextItemHighlightManager>(this);
    highlight->currentSearchBackgroundColors = {QBrush(QColor(0xfc, 0xbb, 0x39)), QBrush(QColor(0x22, 0x22, 0x22))};
    highlight->defaultSearchBackgroundColors = {QBrush(QColor(0x7b, 0x78, 0x78)), QBrush(Qt::white)};
}

void GraphicsTextItemPrivate::initializeFormatRanges(QVector<QTextLayout::FormatRange> &ranges) const
{
    const Range current = highlight->currentMatch();
    for (const Range &match : highlight->highlightRanges()) {
        const bool isCurrent = current.start < 0 || (current.start == match.start && current.length == match.length);
        const QPair<QBrush, QBrush> &colours =
            isCurrent ? highlight->currentSearchBackgroundColors : highlight->defaultSearchBackgroundColors;
        QTextLayout::FormatRange range;
        range.start = match.start;
        range.length = match.length;
        range.format.setBackground(colours.first);
        range.format.setForeground(colours.second);
        ranges.append(range);
    }
    const Range selected = selection->selection().range;
    if (selected.length > 0) {
        QTextLayout::FormatRange range;
        range.start = selected.start;
        range.length = selected.length;
        range.format.setForeground(palette.brush(QPalette::HighlightedText));
        range.format.setBackground(palette.brush(QPalette::Highlight));
        ranges.append(range);
    }
}

void GraphicsTextItemPrivate::reset()
{
    layoutValid = false;
    selection->clear();
}

QSizeF GraphicsTextItemPrivate::resize(double width)
{
    if (layoutValid && qFuzzyCompare(1 + width, 1 + layoutWidth))
        return layout.size();
    QTextOption option;
    option.setAlignment(alignment);
    option.setWrapMode(wrapMode);
    option.setTextDirection(direction);
    if (includeTrailingSpaces)
        option.setFlags(option.flags() | QTextOption::IncludeTrailingSpaces);
    layout.setFont(font);
    QString shown = text;
    shown.replace(QLatin1Char('\n'), QChar(0x2028));
    layout.setText(shown);
    layout.setTextOption(option);
    layout.setup(width);
    layoutWidth = width;
    layoutValid = true;
    return layout.size();
}

QRectF GraphicsTextItemPrivate::contentRect() const
{
    const QRectF contents = q->contentsRect();
    if (contents.width() <= 0 || contents.height() <= 0)
        return contents;
    const Direction dir = direction == Qt::RightToLeft ? Direction::RightToLeft : Direction::LeftToRight;
    return GeometryFTools::alignedRect(dir, alignment, layout.size(), contents).intersected(contents);
}

// Highlights

GraphicsTextItemHighlightManager::GraphicsTextItemHighlightManager(GraphicsTextItemPrivate *d)
    : m_d(d)
{
}

void GraphicsTextItemHighlightManager::setText(const QString &text)
{
    m_text = text;
    updateRange();
}

void GraphicsTextItemHighlightManager::setCurrentMatch(const Range &range)
{
    m_current = range;
    m_d->q->update();
}

void GraphicsTextItemHighlightManager::updateRange()
{
    m_ranges.clear();
    const QString &text = m_d->text;
    if (!text.isEmpty() && !m_text.isEmpty()) {
        int from = 0;
        for (;;) {
            const int found = text.indexOf(m_text, from, Qt::CaseInsensitive);
            if (found < 0)
                break;
            m_ranges.append(Range(found, m_text.size()));
            from = found + m_text.size();
        }
    }
    m_d->q->update();
}

// Selection

GraphicsTextItemSelectionManager::GraphicsTextItemSelectionManager(GraphicsTextItemPrivate *d)
    : m_d(d)
{
}

bool GraphicsTextItemSelectionManager::isAvailable() const
{
    return m_d->q->isEnabled() && !m_d->text.isEmpty();
}

bool GraphicsTextItemSelectionManager::select(const ItemSelection &requested)
{
    if (!isAvailable() && requested.kind != ItemSelection::None)
        return false;
    ItemSelection resolved = requested;
    configureRange(resolved);
    if (resolved.kind == m_selection.kind && resolved.range.start == m_selection.range.start
        && resolved.range.length == m_selection.range.length) {
        m_selection.line = resolved.line;
        return false;
    }
    m_selection = resolved;
    m_edge = 0;
    m_d->q->update();
    return true;
}

void GraphicsTextItemSelectionManager::clear()
{
    m_selection = ItemSelection();
    m_edge = 0;
}

void GraphicsTextItemSelectionManager::configureRange(ItemSelection &selection) const
{
    const QString &text = m_d->text;
    switch (selection.kind) {
    case ItemSelection::All:
        selection.range = Range(0, text.size());
        break;
    case ItemSelection::Word: {
        const QPointF point = selection.line.p1() - m_d->contentRect().topLeft();
        const int line = m_d->layout.lineIndexAt(point.y());
        const int cursor = line < 0 ? -1 : m_d->layout.cursorAt(line, point.x(), QTextLine::CursorBetweenCharacters, false);
        if (cursor < 0) {
            selection.range = Range(0, 0);
            break;
        }
        int start = cursor;
        while (start > 0 && !isWordSeparator(text.at(start - 1)))
            --start;
        int end = cursor;
        while (end < text.size() && !isWordSeparator(text.at(end)))
            ++end;
        selection.range = Range(start, end - start);
        break;
    }
    case ItemSelection::Movement:
        if (qFuzzyCompare(selection.line.p1().x(), selection.line.p2().x())
            && qFuzzyCompare(selection.line.p1().y(), selection.line.p2().y())) {
            if (selection.range.length >= 1)
                selection.range.length = qMin(selection.range.length, int(text.size()) - selection.range.start);
        } else {
            selection.range = rangeFromMovement(selection.line);
        }
        break;
    default:
        break;
    }
}

Range GraphicsTextItemSelectionManager::rangeFromMovement(const QLineF &line) const
{
    const QRectF content = m_d->contentRect();
    const int length = m_d->text.size();
    if (length == 0 || content.width() <= 0 || content.height() <= 0)
        return Range(0, 0);
    const double bottom = content.top() + content.height();
    if ((line.p1().y() < content.top() && line.p2().y() < content.top())
        || (line.p1().y() > bottom && line.p2().y() > bottom))
        return Range(0, 0);
    const auto position = [this, &content, length, bottom](const QPointF &point) {
        const QPointF local = point - content.topLeft();
        if (point.y() < content.top())
            return 0;
        if (point.y() > bottom)
            return length;
        const int line = m_d->layout.lineIndexAt(local.y());
        if (line < 0)
            return local.y() < 0 ? 0 : length;
        const int cursor = m_d->layout.cursorAt(line, local.x(), QTextLine::CursorBetweenCharacters, false);
        return cursor < 0 ? length : cursor;
    };
    const int a = position(line.p1());
    const int b = position(line.p2());
    return Range(qMin(a, b), qAbs(b - a));
}

bool GraphicsTextItemSelectionManager::move(TextSelectionStep step)
{
    const Range current = m_selection.range;
    if (current.length < 1)
        return false; // The keyboard extends a selection but does not start one.
    const bool forward = step == TextSelectionStep::NextChar || step == TextSelectionStep::NextWord;
    if (m_edge == 0)
        m_edge = forward ? 1 : -1;
    const QString &text = m_d->text;
    int position = m_edge > 0 ? current.start + current.length : current.start;
    switch (step) {
    case TextSelectionStep::NextChar:
        position = qMin(position + 1, int(text.size()));
        break;
    case TextSelectionStep::PreviousChar:
        position = qMax(position - 1, 0);
        break;
    case TextSelectionStep::NextWord:
        while (position < text.size() && isWordSeparator(text.at(position)))
            ++position;
        while (position < text.size() && !isWordSeparator(text.at(position)))
            ++position;
        break;
    case TextSelectionStep::PreviousWord:
        while (position > 0 && isWordSeparator(text.at(position - 1)))
            --position;
        while (position > 0 && !isWordSeparator(text.at(position - 1)))
            --position;
        break;
    }
    Range next = m_edge > 0 ? Range(current.start, position - current.start)
                            : Range(position, current.start + current.length - position);
    if (next.length < 0)
        next = Range(0, 0);
    if (next.start == current.start && next.length == current.length)
        return false;
    m_selection.range = next;
    m_d->q->update();
    return true;
}

QString GraphicsTextItemSelectionManager::selectedData() const
{
    const Range range = m_selection.range;
    if (range.length < 1)
        return QString();
    return m_d->text.mid(range.start, range.length);
}

bool GraphicsTextItemSelectionManager::selectedAt(const QPointF &position) const
{
    const Range range = m_selection.range;
    if (range.length < 1)
        return false;
    const QPointF local = position - m_d->contentRect().topLeft();
    const int line = m_d->layout.lineIndexAt(local.y());
    if (line < 0)
        return false;
    const int cursor = m_d->layout.cursorAt(line, local.x(), QTextLine::CursorOnCharacter, true);
    return cursor >= range.start && cursor < range.start + range.length;
}

// GraphicsTextItem

GraphicsTextItem::GraphicsTextItem(QGraphicsItem *parent)
    : GraphicsTextItem(new GraphicsTextItemPrivate, parent)
{
}

GraphicsTextItem::GraphicsTextItem(GraphicsTextItemPrivate *d, QGraphicsItem *parent)
    : AbstractGraphicsItem(parent)
    , d_ptr(d)
{
    d_ptr->q = this;
    d_ptr->initialize();
    setFlag(QGraphicsItem::ItemIsFocusable);
}

GraphicsTextItem::~GraphicsTextItem() = default;

#define VESTO_TEXT_SETTER(Type, Getter, Setter, field, measure)                                                      \
    Type GraphicsTextItem::Getter() const { return d_ptr->field; }                                                   \
    void GraphicsTextItem::Setter(Type value)                                                                        \
    {                                                                                                                 \
        if (d_ptr->field == value)                                                                                    \
            return;                                                                                                   \
        d_ptr->field = value;                                                                                         \
        d_ptr->layoutValid = false;                                                                                   \
        if (measure)                                                                                                  \
            updateGeometry();                                                                                         \
        update();                                                                                                     \
    }

VESTO_TEXT_SETTER(Qt::LayoutDirection, direction, setDirection, direction, false)
VESTO_TEXT_SETTER(Qt::Alignment, alignment, setAlignment, alignment, false)
VESTO_TEXT_SETTER(QTextOption::WrapMode, wrapMode, setWrapMode, wrapMode, true)
VESTO_TEXT_SETTER(Qt::TextElideMode, elideMode, setElideMode, elideMode, false)
VESTO_TEXT_SETTER(bool, includeTrailingSpaces, setIncludeTrailingSpaces, includeTrailingSpaces, true)
#undef VESTO_TEXT_SETTER

QPalette GraphicsTextItem::palette() const { return d_ptr->palette; }

void GraphicsTextItem::setPalette(const QPalette &palette)
{
    d_ptr->palette = palette;
    update();
}

QBrush GraphicsTextItem::foreground() const { return d_ptr->palette.brush(QPalette::WindowText); }

void GraphicsTextItem::setForeground(const QBrush &brush)
{
    d_ptr->palette.setBrush(QPalette::WindowText, brush);
    update();
}

QBrush GraphicsTextItem::background() const { return d_ptr->palette.brush(QPalette::Window); }

void GraphicsTextItem::setBackground(const QBrush &brush)
{
    d_ptr->palette.setBrush(QPalette::Window, brush);
    update();
}

QFont GraphicsTextItem::font() const { return d_ptr->font; }

void GraphicsTextItem::setFont(const QFont &font)
{
    if (font == d_ptr->font)
        return;
    d_ptr->font = font;
    d_ptr->layoutValid = false;
    updateGeometry();
    update();
}

QString GraphicsTextItem::text() const { return d_ptr->text; }

void GraphicsTextItem::setText(const QString &text)
{
    if (text == d_ptr->text)
        return;
    d_ptr->text = text;
    textChanged();
}

void GraphicsTextItem::textChanged()
{
    d_ptr->reset();
    updateGeometry();
    update();
}

GraphicsTextItemHighlightManager *GraphicsTextItem::highlightManager() const { return d_ptr->highlight.get(); }
GraphicsTextItemSelectionManager *GraphicsTextItem::selectionManager() const { return d_ptr->selection.get(); }
QRectF GraphicsTextItem::contentRect() const { return d_ptr->contentRect(); }
const TextLayout *GraphicsTextItem::textLayout() const { return &d_ptr->layout; }

QSizeF GraphicsTextItem::sizeHint(Qt::SizeHint which, const QSizeF &constraint) const
{
    if (which != Qt::MinimumSize && which != Qt::PreferredSize)
        return AbstractGraphicsItem::sizeHint(which, constraint);
    const QMarginsF m = contentMargins();
    const double width = d_ptr->wrapMode != QTextOption::NoWrap && constraint.width() > 0
                             ? constraint.width() - m.left() - m.right()
                             : -1;
    QSizeF size = d_ptr->resize(width);
    if (which == Qt::MinimumSize)
        size.setWidth(qMin(size.width(), 25.0));
    return QSizeF(size.width() + m.left() + m.right(), size.height() + m.top() + m.bottom());
}

void GraphicsTextItem::setGeometry(const QRectF &rect)
{
    AbstractGraphicsItem::setGeometry(rect);
    if (d_ptr->wrapMode != QTextOption::NoWrap) {
        const QMarginsF m = contentMargins();
        d_ptr->resize(geometry().width() - m.left() - m.right());
    } else if (!d_ptr->layoutValid) {
        d_ptr->resize(-1);
    }
}

QPainterPath GraphicsTextItem::opaqueArea() const
{
    if (background().style() != Qt::NoBrush)
        return AbstractGraphicsItem::opaqueArea();
    QPainterPath path;
    if (foreground().isOpaque())
        path.addRect(contentRect());
    return path;
}

void GraphicsTextItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    const QBrush back = background();
    if (back.style() != Qt::NoBrush) {
        painter->setRenderHint(QPainter::Antialiasing, true);
        painter->setPen(Qt::NoPen);
        painter->fillPath(shape(), back);
        painter->setRenderHint(QPainter::Antialiasing, false);
    }
    const QRectF content = contentRect();
    if (content.width() <= 0 || content.height() <= 0)
        return;
    painter->save();
    painter->setFont(d_ptr->font);
    painter->setPen(QPen(foreground(), 1.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter->setBrush(Qt::NoBrush);
    painter->setClipRect(content, Qt::ReplaceClip);
    QVector<QTextLayout::FormatRange> ranges;
    d_ptr->initializeFormatRanges(ranges);
    d_ptr->layout.draw(painter, content, d_ptr->alignment, d_ptr->elideMode, ranges);
    painter->restore();
}

void GraphicsTextItem::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        AbstractGraphicsItem::mousePressEvent(event);
        return;
    }
    m_pressPosition = event->pos();
    setFocus(Qt::MouseFocusReason);
    ItemSelection none;
    d_ptr->selection->select(none);
    event->accept();
}

void GraphicsTextItem::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    if (!(event->buttons() & Qt::LeftButton))
        return;
    ItemSelection movement;
    movement.kind = ItemSelection::Movement;
    movement.line = QLineF(m_pressPosition, event->pos());
    d_ptr->selection->select(movement);
}

void GraphicsTextItem::mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event)
{
    ItemSelection word;
    word.kind = ItemSelection::Word;
    word.line = QLineF(event->pos(), event->pos());
    d_ptr->selection->select(word);
    event->accept();
}

void GraphicsTextItem::keyPressEvent(QKeyEvent *event)
{
    GraphicsTextItemSelectionManager *selection = d_ptr->selection.get();
    if (event->matches(QKeySequence::SelectAll)) {
        ItemSelection all;
        all.kind = ItemSelection::All;
        selection->select(all);
        return;
    }
    if (event->matches(QKeySequence::Copy)) {
        const QString text = selection->selectedData();
        if (!text.isEmpty())
            QApplication::clipboard()->setText(text);
        return;
    }
    const struct
    {
        QKeySequence::StandardKey key;
        TextSelectionStep step;
    } steps[] = {
        {QKeySequence::SelectNextChar, TextSelectionStep::NextChar},
        {QKeySequence::SelectPreviousChar, TextSelectionStep::PreviousChar},
        {QKeySequence::SelectNextWord, TextSelectionStep::NextWord},
        {QKeySequence::SelectPreviousWord, TextSelectionStep::PreviousWord},
    };
    for (const auto &entry : steps) {
        if (event->matches(entry.key)) {
            selection->move(entry.step);
            return;
        }
    }
    AbstractGraphicsItem::keyPressEvent(event);
}
