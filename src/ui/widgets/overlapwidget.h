#pragma once

#include <QPointer>
#include <QWidget>

#include <memory>

class OverlapWidget;

class OverlapWidgetPrivate
{
public:
    virtual ~OverlapWidgetPrivate() = default;

    OverlapWidget *q = nullptr; // Back pointer.
    QPointer<QWidget> target;   // Not owned.
};

// A widget lying over a target widget that follows the target's position and
// size. The target may be the overlay's parent (then it sits at 0,0) or a
// sibling under the same parent. GUI thread.
class OverlapWidget : public QWidget
{
    Q_OBJECT
public:
    explicit OverlapWidget(QWidget *parent = nullptr);
    ~OverlapWidget() override;

    QWidget *target() const;
    virtual void setTarget(QWidget *target);

protected:
    OverlapWidget(OverlapWidgetPrivate *d, QWidget *parent);
    bool eventFilter(QObject *watched, QEvent *event) override;

    // Where the target lies for this overlay's parent.
    QRect targetGeometry() const;

    std::unique_ptr<OverlapWidgetPrivate> d_ptr;

protected slots:
    virtual void targetMoved(const QPoint &position);
    virtual void targetResized(const QSize &size);
    virtual void targetGeometryChanged(const QRect &rect);
};

class DropOverlapWidgetPrivate : public OverlapWidgetPrivate
{
public:
    QString text;
    QPixmap pixmap;
};

// The overlay shown over a drop target: a translucent highlight with a frame
// and an optional text and pixmap in its middle. Mouse events pass through.
class DropOverlapWidget : public OverlapWidget
{
    Q_OBJECT
public:
    explicit DropOverlapWidget(QWidget *parent = nullptr);

    QString text() const;
    void setText(const QString &text);
    QPixmap pixmap() const;
    void setPixmap(const QPixmap &pixmap);

protected:
    DropOverlapWidget(DropOverlapWidgetPrivate *d, QWidget *parent);
    void paintEvent(QPaintEvent *event) override;
};
