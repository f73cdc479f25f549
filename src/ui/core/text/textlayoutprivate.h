#pragma once

#include "ui/core/text/textlayout.h"

#include "core/logicalposition.h"
#include "core/regionf.h"

#include <optional>

class TextLayoutPrivate
{
public:
    explicit TextLayoutPrivate(TextLayout *q)
        : q(q)
    {
    }
    virtual ~TextLayoutPrivate();
    virtual void invalidate() { boundingRegion.reset(); }

    const RegionF &region() const;
    // The cached rectangle of a line; null when the region holds none.
    QRectF lineRect(int line) const;
    void drawLines(QPainter *painter, const QPointF &origin, int first, int end,
                   const QVector<QTextLayout::FormatRange> &formats, const QRectF &clip) const;
    void drawLine(QPainter *painter, const QPointF &origin, const QTextLine &line,
                  const QVector<QTextLayout::FormatRange> &formats) const;
    TextEllipsis *ensureEllipsis() const;

    static int visualIndex(const RegionF &region, const QSizeF &natural, const QSizeF &available,
                           LogicalPosition position);
    static QRectF unitedRect(const RegionF &region, const Range &lines);

    QSizeF size = QSizeF(-1, -1);
    QSizeF sizeHint = QSizeF(-1, -1);
    mutable std::optional<RegionF> boundingRegion;
    mutable std::unique_ptr<TextEllipsis> ellipsis;
    TextLayout *q;
};
