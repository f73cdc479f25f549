#include "ui/core/text/textlayout.h"

#include "ui/core/paint/painterconfiguration.h"
#include "ui/core/text/textlayoutprivate.h"

#include "core/geometryftools.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <climits>
#include <cmath>

namespace {

constexpr double FarRight = 8388607.0;
// Private QTextFormat properties that QTextLayout::draw uses for selections.
constexpr int SelectionObjectBrush = 0x822;
constexpr int SuppressText = 0x5012;
constexpr int SuppressBackground = 0x513;

double bottomOf(const QRectF &r)
{
    return r.y() + r.height();
}

Direction directionOf(const QTextOption &option)
{
    return option.textDirection() == Qt::RightToLeft ? Direction::RightToLeft : Direction::LeftToRight;
}

QRectF clipped(const QRectF &rect, const QRectF &clip)
{
    return clip.width() > 0 && clip.height() > 0 ? rect.intersected(clip) : rect;
}

} // namespace

// ---------------------------------------------------------------------------
// TextEllipsis

TextEllipsis::TextEllipsis()
    : text(QStringLiteral("..."))
{
}

TextEllipsis::TextEllipsis(const QString &ellipsis)
    : text(ellipsis)
{
}

TextEllipsis::~TextEllipsis() = default;

void TextEllipsis::setEllipsis(const QString &ellipsis)
{
    if (ellipsis == text)
        return;
    text = ellipsis;
    valid = false;
}

void TextEllipsis::setFont(const QFont &font)
{
    if (font.isCopyOf(ellipsisFont))
        return;
    ellipsisFont = font;
    valid = false;
}

int TextEllipsis::width() const
{
    if (!valid) {
        cachedWidth = QFontMetrics(ellipsisFont).horizontalAdvance(text);
        valid = true;
    }
    return cachedWidth;
}

void TextEllipsis::draw(QPainter *painter, const QRectF &rect, int flags, Qt::TextElideMode)
{
    PainterConfiguration configuration(painter);
    configuration.setFont(ellipsisFont);
    painter->drawText(rect, flags, text);
}

// ---------------------------------------------------------------------------
// TextWidth

int TextWidth::value() const
{
    if (!valid) {
        width = QFontMetrics(font).horizontalAdvance(text);
        valid = true;
    }
    return width;
}

void TextWidth::setFont(const QFont &value)
{
    if (value.isCopyOf(font))
        return;
    font = value;
    valid = false;
}

void TextWidth::setText(const QString &value)
{
    if (value == text)
        return;
    text = value;
    valid = false;
}

// ---------------------------------------------------------------------------
// TextLayoutBuilder

QSizeF TextLayoutBuilder::buildCore(double width)
{
    layout->setCacheEnabled(true);
    layout->beginLayout();
    for (;;) {
        QTextLine line = layout->createLine();
        if (!line.isValid())
            break;
        if (width > 0)
            line.setLineWidth(width);
    }
    layout->endLayout();

    const int count = layout->lineCount();
    double y = 0;
    double widest = 0;
    for (int i = 0; i < count; ++i) {
        QTextLine line = layout->lineAt(i);
        line.setPosition(QPointF(0, y));
        widest = qMax(widest, line.naturalTextWidth());
        y += line.height();
    }
    const Qt::Alignment alignment = layout->textOption().alignment();
    if (width <= 0 && count >= 2 && (alignment & (Qt::AlignRight | Qt::AlignHCenter | Qt::AlignJustify))) {
        for (int i = 0; i < count; ++i)
            layout->lineAt(i).setLineWidth(widest);
    }
    return count > 0 ? QSizeF(widest, y) : QSizeF(0, 0);
}

QSizeF TextLayoutBuilder::build(double width)
{
    const QSizeF first = buildCore(width);
    const QTextOption option = layout->textOption();
    const QTextOption::WrapMode wrap = option.wrapMode();
    const bool wraps = wrap == QTextOption::WordWrap || wrap == QTextOption::WrapAnywhere
                       || wrap == QTextOption::WrapAtWordBoundaryOrAnywhere;
    if (width > 0 && first.width() > width && (option.flags() & QTextOption::IncludeTrailingSpaces) && wraps) {
        const double excess = first.width() - width;
        const double space = QFontMetricsF(layout->font()).horizontalAdvance(QLatin1Char(' '));
        if (width > excess && excess <= space) {
            layout->setCacheEnabled(false);
            // The second pass keeps the cache off, as the first pass would
            // turn it on again.
            layout->beginLayout();
            for (;;) {
                QTextLine line = layout->createLine();
                if (!line.isValid())
                    break;
                line.setLineWidth(width - space);
            }
            layout->endLayout();
            double y = 0;
            double widest = 0;
            for (int i = 0; i < layout->lineCount(); ++i) {
                QTextLine line = layout->lineAt(i);
                line.setPosition(QPointF(0, y));
                widest = qMax(widest, line.naturalTextWidth());
                y += line.height();
            }
            return layout->lineCount() > 0 ? QSizeF(widest, y) : QSizeF(0, 0);
        }
    }
    return first;
}

// ---------------------------------------------------------------------------
// TextLayoutPrivate

TextLayoutPrivate::~TextLayoutPrivate() = default;

const RegionF &TextLayoutPrivate::region() const
{
    if (!boundingRegion) {
        RegionF region;
        if (size.width() > 0 && size.height() > 0) {
            const int count = q->lineCount();
            for (int i = 0; i < count; ++i)
                region.rects << q->lineAt(i).naturalTextRect();
        }
        boundingRegion = region;
    }
    return *boundingRegion;
}

QRectF TextLayoutPrivate::lineRect(int line) const
{
    const RegionF &r = region();
    return line >= 0 && line < r.rects.size() ? r.rects.at(line) : QRectF();
}

TextEllipsis *TextLayoutPrivate::ensureEllipsis() const
{
    if (!ellipsis)
        ellipsis = std::make_unique<TextEllipsis>();
    return ellipsis.get();
}

void TextLayoutPrivate::drawLine(QPainter *painter, const QPointF &origin, const QTextLine &line,
                                 const QVector<QTextLayout::FormatRange> &formats) const
{
    if (formats.isEmpty()) {
        line.draw(painter, origin);
        return;
    }
    drawLines(painter, origin, line.lineNumber(), line.lineNumber() + 1, formats, QRectF());
}

void TextLayoutPrivate::drawLines(QPainter *painter, const QPointF &origin, int first, int end,
                                  const QVector<QTextLayout::FormatRange> &formats, const QRectF &clip) const
{
    const auto drawPlain = [&](const QTextLayout::FormatRange *range) {
        for (int i = first; i < end; ++i)
            q->lineAt(i).draw(painter, origin, range);
    };
    // Without cached rectangles (nothing laid out at a positive size) the
    // selections cannot be placed: plain lines only.
    if (formats.isEmpty() || region().rects.size() < end) {
        drawPlain(nullptr);
        return;
    }

    const int lastLine = q->lineCount() - 1;
    const bool showsSeparators = q->textOption().flags() & QTextOption::ShowLineAndParagraphSeparators;
    QPainterPath excluded;
    QPainterPath textDone;
    for (const QTextLayout::FormatRange &s : formats) {
        QPainterPath selection;
        selection.setFillRule(Qt::WindingFill);
        const int sEnd = s.start + s.length;
        for (int i = first; i < end; ++i) {
            const QTextLine line = q->lineAt(i);
            QRectF r = lineRect(i).translated(origin);
            r.setHeight(std::ceil(r.height()));
            const int from = line.textStart();
            const int len = line.textLength() + (i == lastLine ? 1 : 0);
            if (from >= sEnd || s.start >= from + len)
                continue;
            const bool startsInside = s.start > from;
            const bool endsInside = sEnd < from + len;
            if (len > 0 && (startsInside || endsInside)) {
                const double right = endsInside ? origin.x() + line.cursorToX(sEnd - 1, QTextLine::Trailing)
                                                 : r.right();
                const double left = startsInside ? origin.x() + line.cursorToX(s.start, QTextLine::Leading)
                                                 : r.left();
                selection.addRect(clipped(QRectF(left, r.top(), right - left, r.height()), clip));
            } else {
                selection.addRect(clipped(r, clip));
            }
            if (s.format.boolProperty(QTextFormat::FullWidthSelection)) {
                QRectF full = line.rect().translated(origin);
                full.setRight(FarRight);
                if (!endsInside)
                    selection.addRect(clipped(QRectF(r.topRight(), full.bottomRight()), clip));
                if (!startsInside)
                    selection.addRect(clipped(QRectF(full.topLeft(), r.bottomLeft()), clip));
            } else if (!endsInside && i == lastLine && !showsSeparators) {
                selection.addRect(clipped(QRectF(r.right(), r.top(), r.height() / 4, r.height()), clip));
            }
        }

        {
            PainterConfiguration configuration(painter);
            configuration.setPen(s.format.penProperty(QTextFormat::OutlinePen));
            configuration.setBrush(s.format.brushProperty(QTextFormat::BackgroundBrush));
            painter->drawPath(selection);
        }

        const bool hasText = s.format.foreground().style() != Qt::NoBrush;
        const bool hasBackground = s.format.background().style() != Qt::NoBrush;
        if (hasText && !hasBackground && !textDone.intersected(selection).isEmpty())
            continue;

        QTextLayout::FormatRange range = s;
        if (hasBackground) {
            range.format.setProperty(SelectionObjectBrush, s.format.background());
            range.format.setBackground(QBrush());
            range.format.clearProperty(QTextFormat::OutlinePen);
        }
        range.format.setProperty(SuppressText, !hasText);

        painter->save();
        painter->setClipPath(selection, Qt::IntersectClip);
        drawPlain(&range);
        painter->restore();

        if (hasText)
            textDone = textDone.united(selection);
        else if (hasBackground)
            textDone = textDone.subtracted(selection);
        excluded = excluded.united(selection);
    }

    const QPainterPath needsText = excluded.subtracted(textDone);
    if (!needsText.isEmpty()) {
        QTextLayout::FormatRange all;
        all.start = 0;
        all.length = INT_MAX;
        all.format.setProperty(SuppressBackground, true);
        painter->save();
        painter->setClipPath(needsText, Qt::IntersectClip);
        drawPlain(&all);
        painter->restore();
    }

    if (!excluded.isEmpty()) {
        painter->save();
        QRectF bounds = q->boundingRect().translated(origin);
        bounds.setRight(FarRight);
        if (!clip.isNull())
            bounds = bounds.intersected(clip);
        QPainterPath rest;
        rest.addRect(bounds);
        painter->setClipPath(rest.subtracted(excluded), Qt::IntersectClip);
    }
    drawPlain(nullptr);
    if (!excluded.isEmpty())
        painter->restore();
}

int TextLayoutPrivate::visualIndex(const RegionF &region, const QSizeF &natural, const QSizeF &available,
                                   LogicalPosition position)
{
    const QList<QRectF> &lines = region.rects;
    const int n = lines.size();
    if (n == 0)
        return -1;
    if (position == LogicalPosition::Start) {
        const auto begin = lines.cbegin();
        const auto last = lines.cend() - 1;
        auto it = std::lower_bound(begin, last, available.height(),
                                   [](const QRectF &r, double h) { return bottomOf(r) < h; });
        int index = int(it - begin);
        if (index == 0)
            return 0;
        if (bottomOf(lines.at(index)) > available.height())
            --index;
        if (natural.width() > available.width()) {
            for (int i = 0; i < index; ++i) {
                if (lines.at(i).width() > available.width())
                    return i;
            }
        }
        return index;
    }

    const double threshold = natural.height() - available.height();
    const auto begin = lines.cbegin() + 1;
    auto it = std::upper_bound(begin, lines.cend(), threshold, [](double t, const QRectF &r) { return r.y() > t; });
    if (n < 2 || it == lines.cend())
        return n - 1;
    int index = int(it - lines.cbegin());
    if (!(lines.at(index - 1).y() < threshold))
        --index;
    if (natural.width() > available.width()) {
        for (int i = n - 1; i >= index; --i) {
            if (lines.at(i).width() > available.width())
                return i == n - 1 ? i : i + 1;
        }
    }
    return index;
}

QRectF TextLayoutPrivate::unitedRect(const RegionF &region, const Range &lines)
{
    QRectF result;
    for (int i = lines.start; i < lines.end() && i < region.rects.size(); ++i)
        result = result.isNull() ? region.rects.at(i) : result.united(region.rects.at(i));
    return result;
}

// ---------------------------------------------------------------------------
// TextLayout

TextLayout::TextLayout()
    : d(new TextLayoutPrivate(this))
{
}

TextLayout::TextLayout(const QString &text, const QFont &font)
    : QTextLayout(text, font)
    , d(new TextLayoutPrivate(this))
{
}

TextLayout::TextLayout(TextLayoutPrivate *d)
    : d(d)
{
}

TextLayout::~TextLayout() = default;

void TextLayout::setup(double width)
{
    TextLayoutBuilder builder(this);
    const QSizeF result = builder.build(width);
    d->invalidate();
    d->sizeHint = result;
    d->size = QSizeF(qMax(width, result.width()), qMax(0.0, result.height()));
}

QSizeF TextLayout::size() const
{
    return d->size;
}

QSizeF TextLayout::sizeHint() const
{
    return d->sizeHint;
}

const RegionF &TextLayout::boundingRegion() const
{
    return d->region();
}

int TextLayout::lineIndexAt(double y) const
{
    if (!(d->size.width() >= 0 && y >= 0 && d->size.height() >= 0 && y <= d->size.height()))
        return -1;
    const QList<QRectF> &lines = d->region().rects;
    auto it = std::lower_bound(lines.cbegin(), lines.cend(), y,
                               [](const QRectF &r, double value) { return bottomOf(r) < value; });
    if (it == lines.cend() || it->y() > y)
        return -1;
    return int(it - lines.cbegin());
}

int TextLayout::cursorAt(int line, double x, QTextLine::CursorPosition position, bool strict) const
{
    if (line < 0 || line >= lineCount() || line >= d->region().rects.size())
        return -1;
    const QRectF r = d->region().rects.at(line);
    if (strict && (x < r.left() || x > r.right()))
        return -1;
    const QTextLine textLine = lineAt(line);
    if (x <= r.left())
        return textLine.textStart();
    if (x >= r.right())
        return textLine.textStart() + textLine.textLength();
    return textLine.xToCursor(x, position);
}

TextEllipsis *TextLayout::ellipsis() const
{
    return d->ellipsis.get();
}

void TextLayout::setEllipsis(TextEllipsis *ellipsis)
{
    d->ellipsis.reset(ellipsis);
}

void TextLayout::drawLines(QPainter *painter, const QPointF &position, const Range &lines,
                           const QVector<QTextLayout::FormatRange> &formats, const QRectF &clip) const
{
    const int n = lineCount();
    if (n == 0)
        return;
    int first = qMax(lines.start, 0);
    int end = int(qMin<qint64>(n, qint64(lines.start) + lines.length));
    if (first >= end)
        return;
    const QPointF origin = position + QTextLayout::position();
    if (clip.width() > 0 && clip.height() > 0 && d->region().rects.size() == n) {
        const double top = clip.y() - origin.y();
        const double bottom = top + clip.height();
        const QList<QRectF> &rects = d->region().rects;
        while (first < end && top > bottomOf(rects.at(first)))
            ++first;
        while (end > first && rects.at(end - 1).y() > bottom)
            --end;
        if (first == end)
            return;
    }
    d->drawLines(painter, origin, first, end, formats, clip);
}

void TextLayout::draw(QPainter *painter, const QPointF &position, const QVector<QTextLayout::FormatRange> &formats,
                      const QRectF &clip) const
{
    drawLines(painter, position, Range(0, lineCount()), formats, clip);
}

void TextLayout::draw(QPainter *painter, const QRectF &rect, Qt::Alignment alignment, Qt::TextElideMode mode,
                      const QVector<QTextLayout::FormatRange> &formats) const
{
    const int n = lineCount();
    if (n == 0)
        return;
    const Direction direction = directionOf(textOption());
    QRectF target = !alignment ? rect : GeometryFTools::alignedRect(direction, alignment, d->size, rect).intersected(rect);
    const auto drawWhole = [&] { drawLines(painter, target.topLeft(), Range(0, n), formats, target); };
    if (mode == Qt::ElideNone) {
        drawWhole();
        return;
    }
    const RegionF &region = d->region();
    if (region.rects.size() != n) {
        drawWhole();
        return;
    }

    int e = 0;
    Qt::TextElideMode lineMode = mode;
    QRectF L;
    if (n == 1) {
        if (d->sizeHint.width() <= target.width()) {
            drawWhole();
            return;
        }
        L = region.rects.at(0);
    } else {
        if (d->sizeHint.width() <= target.width() && d->sizeHint.height() <= target.height()) {
            drawWhole();
            return;
        }
        int top = 0;
        int below = n;
        switch (mode) {
        case Qt::ElideLeft:
            e = TextLayoutPrivate::visualIndex(region, d->sizeHint, target.size(), LogicalPosition::End);
            top = 0;
            below = e + 1;
            lineMode = Qt::ElideLeft;
            break;
        case Qt::ElideMiddle: {
            const int i1 = TextLayoutPrivate::visualIndex(region, d->sizeHint,
                                                          QSizeF(target.width(), target.height() * 0.5),
                                                          LogicalPosition::Start);
            const double remaining = target.height() - bottomOf(region.rects.at(i1));
            const int i2 = TextLayoutPrivate::visualIndex(region, d->sizeHint, QSizeF(target.width(), remaining),
                                                          LogicalPosition::End);
            if (i2 <= i1 || (i2 == n - 1 && d->sizeHint.height() - region.rects.at(i2).y() > remaining)) {
                e = i1;
                top = i1;
                below = n;
            } else {
                e = i2;
                top = i1 + 1;
                below = i2 + 1;
            }
            lineMode = e == 0 ? Qt::ElideRight : Qt::ElideLeft;
            break;
        }
        default:
            e = TextLayoutPrivate::visualIndex(region, d->sizeHint, target.size(), LogicalPosition::Start);
            top = e;
            below = n;
            lineMode = Qt::ElideRight;
            break;
        }
        L = region.rects.at(e);

        if (top == 0 && below >= n) {
            if (L.height() < target.height())
                target = GeometryFTools::alignedRect(direction, alignment, QSizeF(target.width(), L.height()), target);
        } else {
            QRectF united;
            double offset = 0;
            if (top >= 1) {
                united = TextLayoutPrivate::unitedRect(region, Range(0, top));
                offset = L.y() - bottomOf(united);
            }
            QRectF total = united;
            const QRectF slot(0, L.y() - offset, target.width(), L.height());
            total = total.isNull() ? slot : total.united(slot);
            if (below < n)
                total = total.united(TextLayoutPrivate::unitedRect(region, Range(below, n - below)).translated(0, -offset));
            target = GeometryFTools::alignedRect(direction, alignment, total.size(), target);
            const QPointF origin = target.topLeft() - total.topLeft();
            if (top >= 1) {
                d->drawLines(painter, origin + position(), 0, top, formats, QRectF());
                target.setTop(target.top() + united.height());
            }
            if (below < n)
                d->drawLines(painter, QPointF(origin.x(), origin.y() - offset) + position(), below, n, formats,
                             QRectF());
            target.setHeight(L.height());
        }
    }

    // The ellipsis line.
    TextEllipsis *ellipsis = d->ensureEllipsis();
    ellipsis->setFont(font());
    const double ew = ellipsis->width();
    const QTextLine line = lineAt(e);
    target.setHeight(std::ceil(target.height()));
    const auto drawLineAt = [&](const QPointF &p) { d->drawLine(painter, p + position(), line, formats); };
    const auto drawClipped = [&](const QRectF &clip, const QPointF &p) {
        painter->save();
        painter->setClipRect(clip, Qt::IntersectClip);
        drawLineAt(p);
        painter->restore();
    };
    int flags;
    if (target.width() <= ew) {
        target.setWidth(ew);
        flags = Qt::AlignHCenter | Qt::AlignVCenter;
    } else if (lineMode == Qt::ElideLeft) {
        const double avail = target.width() - L.width();
        if (ew <= avail) {
            target = GeometryFTools::alignedRect(direction, alignment, QSizeF(L.width() + ew, target.height()), target);
            drawLineAt(QPointF(target.x() + ew - L.x(), target.y() - L.y()));
            target.setWidth(ew);
        } else {
            const int c = line.xToCursor(L.x() + ew - avail, QTextLine::CursorOnCharacter);
            const double k = (line.cursorToX(c, QTextLine::Trailing) - L.x()) + avail;
            drawClipped(QRectF(target.x() + k, target.y(), target.width() - k, target.height()),
                        QPointF(target.x() + avail - L.x(), target.y() - L.y()));
            target.setWidth(k);
        }
        flags = Qt::AlignRight | Qt::AlignVCenter;
    } else if (lineMode == Qt::ElideMiddle) {
        if (L.width() <= target.width() - ew) {
            target = GeometryFTools::alignedRect(direction, alignment, QSizeF(L.width() + ew, target.height()), target);
            target.moveLeft(std::floor(target.x()));
            const QPointF origin(target.x() - L.x(), target.y() - L.y());
            const int c = line.xToCursor(L.x() + L.width() * 0.5, QTextLine::CursorOnCharacter);
            const double half = line.cursorToX(c, QTextLine::Leading) - L.x();
            drawClipped(QRectF(target.x(), target.y(), half, target.height()), origin);
            drawClipped(QRectF(target.x() + half + ew, target.y(), L.width() - half, target.height()),
                        QPointF(origin.x() + ew, origin.y()));
            target.moveLeft(target.x() + half);
            target.setWidth(ew);
        } else {
            const QPointF origin(target.x() - L.x(), target.y() - L.y());
            const int c = line.xToCursor(L.x() + (target.width() - ew) * 0.5, QTextLine::CursorOnCharacter);
            const double xl = line.cursorToX(c, QTextLine::Leading);
            const double left = xl - L.x();
            drawClipped(QRectF(target.x(), target.y(), left, target.height()), origin);
            const double over = target.width() - L.width();
            const int c2 = line.xToCursor(xl + ew - over, QTextLine::CursorOnCharacter);
            const double right = L.width() - (line.cursorToX(c2, QTextLine::Trailing) - L.x());
            drawClipped(QRectF(target.right() - right, target.y(), right, target.height()),
                        QPointF(origin.x() + over, origin.y()));
            const double width = target.width();
            target.moveLeft(target.x() + left);
            target.setWidth(width - left - right);
        }
        flags = Qt::AlignHCenter | Qt::AlignVCenter;
    } else {
        double shown;
        if (L.width() <= target.width() - ew) {
            target = GeometryFTools::alignedRect(direction, alignment, QSizeF(L.width() + ew, target.height()), target);
            drawLineAt(QPointF(target.x() - L.x(), target.y() - L.y()));
            shown = L.width();
        } else {
            const int c = line.xToCursor(L.x() + target.width() - ew, QTextLine::CursorOnCharacter);
            shown = line.cursorToX(c, QTextLine::Leading) - L.x();
            drawClipped(QRectF(target.x(), target.y(), shown, target.height()),
                        QPointF(target.x() - L.x(), target.y() - L.y()));
        }
        target.setLeft(target.x() + shown);
        flags = Qt::AlignLeft | Qt::AlignVCenter;
    }
    ellipsis->draw(painter, target, flags, lineMode);
}
