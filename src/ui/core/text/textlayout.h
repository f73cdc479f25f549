#pragma once

#include "core/range.h"

#include <QFont>
#include <QRectF>
#include <QTextLayout>
#include <QVector>

#include <memory>

class QPainter;
class RegionF;
class TextLayoutPrivate;

// Measures and draws the ellipsis mark of elided text. Owned by the layout
// that uses it.
class TextEllipsis
{
public:
    TextEllipsis();
    explicit TextEllipsis(const QString &ellipsis);
    virtual ~TextEllipsis();

    QString ellipsis() const { return text; }
    void setEllipsis(const QString &ellipsis);
    QFont font() const { return ellipsisFont; }
    void setFont(const QFont &font);
    virtual int width() const;
    virtual void draw(QPainter *painter, const QRectF &rect, int flags, Qt::TextElideMode mode);

private:
    QFont ellipsisFont;
    QString text;
    mutable int cachedWidth = 0;
    mutable bool valid = false;
};

// The toolkit's text layout: set text, font, option and formats through
// QTextLayout, call setup() with the width there is, then ask for sizes,
// hit-test and draw (whole, by lines, clipped, with selections, or elided
// into a rectangle). Line rectangles are cached per setup(). GUI thread.
class TextLayout : public QTextLayout
{
public:
    TextLayout();
    explicit TextLayout(const QString &text, const QFont &font = QFont());
    virtual ~TextLayout();
    TextLayout(const TextLayout &) = delete;
    TextLayout &operator=(const TextLayout &) = delete;

    // Lays the text out; a width of 0 or less means no limit.
    void setup(double width);
    QSizeF size() const;
    QSizeF sizeHint() const;
    const RegionF &boundingRegion() const;
    int lineIndexAt(double y) const;
    int cursorAt(int line, double x, QTextLine::CursorPosition position = QTextLine::CursorBetweenCharacters,
                 bool strict = false) const;

    TextEllipsis *ellipsis() const;
    void setEllipsis(TextEllipsis *ellipsis);

    void drawLines(QPainter *painter, const QPointF &position, const Range &lines,
                   const QVector<QTextLayout::FormatRange> &formats = {}, const QRectF &clip = QRectF()) const;
    void draw(QPainter *painter, const QPointF &position, const QVector<QTextLayout::FormatRange> &formats = {},
              const QRectF &clip = QRectF()) const;
    // Aligned into rect; when it does not fit, lines are dropped and one is
    // cut and marked with the ellipsis by the elide mode.
    void draw(QPainter *painter, const QRectF &rect, Qt::Alignment alignment, Qt::TextElideMode mode,
              const QVector<QTextLayout::FormatRange> &formats = {}) const;

protected:
    explicit TextLayout(TextLayoutPrivate *d);
    std::unique_ptr<TextLayoutPrivate> d;

    friend class TextLayoutPrivate;
    friend class TextLayoutBuilder;
};

// One layout pass over a TextLayout.
class TextLayoutBuilder
{
public:
    explicit TextLayoutBuilder(TextLayout *layout)
        : layout(layout)
    {
    }
    // With the trailing-space correction.
    QSizeF build(double width);
    QSizeF buildCore(double width);

private:
    TextLayout *layout; // Not owned.
};

// The advance width of one string in one font, measured once.
class TextWidth
{
public:
    int value() const;
    void setFont(const QFont &font);
    void setText(const QString &text);

private:
    QFont font;
    QString text;
    mutable int width = 0;
    mutable bool valid = false;
};
