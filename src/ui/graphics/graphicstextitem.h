#pragma once

#include "core/range.h"
#include "ui/graphics/abstractgraphicsitem.h"

#include <QBrush>
#include <QFont>
#include <QLineF>
#include <QPalette>
#include <QTextLayout>
#include <QTextOption>

#include <memory>

class GraphicsTextItem;
class GraphicsTextItemPrivate;
class TextLayout;

// A selection request on one scene item: a pointer movement along a line,
// the word at the line's first point, or the whole text; the resolved range
// is kept with it.
struct ItemSelection
{
    enum Kind {
        None = 0,
        Movement = 1,
        Word = 2,
        All = 5,
    };

    int kind = None;
    Range range;
    QLineF line;
};

// Keyboard steps that grow or shrink an existing selection at one edge.
enum class TextSelectionStep {
    NextChar,
    PreviousChar,
    NextWord,
    PreviousWord,
};

// The searched text of an item, its matches and the current match.
class GraphicsTextItemHighlightManager
{
public:
    explicit GraphicsTextItemHighlightManager(GraphicsTextItemPrivate *d);

    QString text() const { return m_text; }
    void setText(const QString &text);
    // The current match; an invalid range makes every match current.
    Range currentMatch() const { return m_current; }
    void setCurrentMatch(const Range &range);
    QList<Range> highlightRanges() const { return m_ranges; }

    QPair<QBrush, QBrush> currentSearchBackgroundColors;
    QPair<QBrush, QBrush> defaultSearchBackgroundColors;

private:
    void updateRange();

    GraphicsTextItemPrivate *m_d; // Not owned.
    QString m_text;
    Range m_current{-1, 0};
    QList<Range> m_ranges;
};

// Selects text inside one item for the view that drives the scene-wide
// selection, and extends it from the keyboard.
class GraphicsTextItemSelectionManager
{
public:
    explicit GraphicsTextItemSelectionManager(GraphicsTextItemPrivate *d);

    bool isAvailable() const;
    ItemSelection selection() const { return m_selection; }
    bool select(const ItemSelection &selection);
    bool move(TextSelectionStep step);
    void clear();
    QString selectedData() const;
    bool selectedAt(const QPointF &position) const;

    void configureRange(ItemSelection &selection) const;
    Range rangeFromMovement(const QLineF &line) const;

private:
    ItemSelection m_selection;
    int m_edge = 0; // 0 not set, 1 right edge, -1 left edge.
    GraphicsTextItemPrivate *m_d; // Not owned.
};

// Plain text in a scene: laid out for its width (wrapped or elided), with an
// optional background, search matches and a selection drawn over it. The
// text can be selected with the mouse (drag, double click for a word) and
// the selection extended with Shift and the arrow keys. GUI thread.
class GraphicsTextItem : public AbstractGraphicsItem
{
    Q_OBJECT
    Q_PROPERTY(Qt::LayoutDirection direction READ direction WRITE setDirection)
    Q_PROPERTY(Qt::Alignment alignment READ alignment WRITE setAlignment)
    Q_PROPERTY(QTextOption::WrapMode wrapMode READ wrapMode WRITE setWrapMode)
    Q_PROPERTY(Qt::TextElideMode elideMode READ elideMode WRITE setElideMode)
    Q_PROPERTY(QPalette palette READ palette WRITE setPalette)
    Q_PROPERTY(QBrush foreground READ foreground WRITE setForeground)
    Q_PROPERTY(QBrush background READ background WRITE setBackground)
    Q_PROPERTY(QFont font READ font WRITE setFont)
    Q_PROPERTY(QString text READ text WRITE setText)
public:
    explicit GraphicsTextItem(QGraphicsItem *parent = nullptr);
    ~GraphicsTextItem() override;

    Qt::LayoutDirection direction() const;
    void setDirection(Qt::LayoutDirection direction);
    Qt::Alignment alignment() const;
    void setAlignment(Qt::Alignment alignment);
    QTextOption::WrapMode wrapMode() const;
    void setWrapMode(QTextOption::WrapMode mode);
    Qt::TextElideMode elideMode() const;
    void setElideMode(Qt::TextElideMode mode);
    QPalette palette() const;
    void setPalette(const QPalette &palette);
    QBrush foreground() const;
    void setForeground(const QBrush &brush);
    QBrush background() const;
    void setBackground(const QBrush &brush);
    QFont font() const;
    void setFont(const QFont &font);
    QString text() const;
    void setText(const QString &text);
    bool includeTrailingSpaces() const;
    void setIncludeTrailingSpaces(bool include);

    GraphicsTextItemHighlightManager *highlightManager() const;
    GraphicsTextItemSelectionManager *selectionManager() const;
    // Where the text layout starts, in item coordinates.
    QRectF contentRect() const;
    const TextLayout *textLayout() const;

    QPainterPath opaqueArea() const override;
    void setGeometry(const QRectF &rect) override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

protected:
    GraphicsTextItem(GraphicsTextItemPrivate *d, QGraphicsItem *parent);
    QSizeF sizeHint(Qt::SizeHint which, const QSizeF &constraint = QSizeF()) const override;
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

    std::unique_ptr<GraphicsTextItemPrivate> d_ptr;

private:
    void textChanged();
    QPointF m_pressPosition;
};
