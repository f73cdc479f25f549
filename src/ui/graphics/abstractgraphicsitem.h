#pragma once

#include <QGraphicsLayoutItem>
#include <QGraphicsObject>
#include <QMarginsF>

class QGraphicsSceneMoveEvent;
class QGraphicsSceneResizeEvent;

// A layout item with contents margins that tells its parent layout about
// geometry changes (invalidating it at once when the process asks for
// instant propagation).
class AbstractGraphicsLayoutItem : public QGraphicsLayoutItem
{
public:
    explicit AbstractGraphicsLayoutItem(QGraphicsLayoutItem *parent = nullptr, bool isLayout = false);

    void getContentsMargins(qreal *left, qreal *top, qreal *right, qreal *bottom) const override;
    QMarginsF contentMargins() const { return m_margins; }
    void setContentMargins(const QMarginsF &margins);
    void updateGeometry() override;

private:
    QMarginsF m_margins;
};

// The base of the scene items: geometry comes from graphics layouts only,
// and every change of place or size is announced by scene move and resize
// events sent to the item itself, so event filters can follow it. GUI thread.
class AbstractGraphicsItem : public QGraphicsObject, public AbstractGraphicsLayoutItem
{
    Q_OBJECT
    Q_INTERFACES(QGraphicsLayoutItem)
public:
    explicit AbstractGraphicsItem(QGraphicsItem *parent = nullptr);

    bool contains(const QPointF &point) const override;
    QPainterPath opaqueArea() const override;
    QRectF boundingRect() const override;
    void setGeometry(const QRectF &rect) override;
    // The rectangle inside the contents margins, in item coordinates.
    QRectF contentsRect() const;

protected:
    bool event(QEvent *event) override;
    QSizeF sizeHint(Qt::SizeHint which, const QSizeF &constraint = QSizeF()) const override;
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;
    virtual void moveEvent(QGraphicsSceneMoveEvent *event);
    virtual void resizeEvent(QGraphicsSceneResizeEvent *event);
    virtual void changeEvent(QEvent *event);
};
