#pragma once

#include "ui/layouts/layoutproxyitem.h"

#include <QWidget>

#include <memory>
#include <optional>

class StackedWidgetPrivate;

// A proxy item that can displace its widget by its own size towards an edge.
class StackedLayoutItem : public CommonProxyItem
{
public:
    using CommonProxyItem::CommonProxyItem;
    std::optional<Qt::Edge> visualEdge() const { return edge; }
    void setVisualEdgeOffset(std::optional<Qt::Edge> edge);
    void setGeometry(const QRect &rect) override;

private:
    static QPoint edgeOffset(std::optional<Qt::Edge> edge, const QSize &size);
    std::optional<Qt::Edge> edge;
};

// A navigation stack of widgets shown one over the other: a push slides the
// new top in from the right, a pop slides the top out to the right; both
// happen at once while the stack is hidden. Never deletes its widgets: a
// popped or removed one is hidden and left to its owner. GUI thread.
class StackedWidget : public QWidget
{
    Q_OBJECT
public:
    explicit StackedWidget(QWidget *parent = nullptr);
    ~StackedWidget() override;

    int count() const;
    QWidget *widget(int index) const;
    QWidget *topWidget() const;
    QList<QWidget *> widgets() const;
    bool contains(QWidget *widget) const;
    int indexOf(QWidget *widget) const;
    bool autoHide() const;
    void setAutoHide(bool autoHide);
    bool allowReverseAnimation() const;
    void setAllowReverseAnimation(bool allow);
    // Whether a push or pop is still sliding.
    bool isAnimating() const;

    void pushWidget(QWidget *widget, bool animated = true);
    void popWidget(bool animated = true);
    void popWidget(QWidget *widget, bool animated = true);
    void popToWidget(QWidget *widget, bool animated = true);
    void popToIndex(int index, bool animated = true);
    void raiseWidget(QWidget *widget, bool animated = true);
    void insertWidget(int index, QWidget *widget, bool animated = false);
    void removeWidget(QWidget *widget, bool animated = false);
    void removeWidgetAt(int index, bool animated = false);

signals:
    void widgetPushingStarted(QWidget *widget);
    void widgetPushed(QWidget *widget);
    void widgetPoppingStarted(QWidget *widget);
    void widgetPopped(QWidget *widget);
    void widgetAboutToBeInserted(QWidget *widget);
    void widgetInserted(QWidget *widget);
    void widgetAboutToBeRemoved(QWidget *widget);
    void widgetRemoved(QWidget *widget);

private:
    std::unique_ptr<StackedWidgetPrivate> d;
    friend class StackedWidgetPrivate;
};
