#pragma once

#include "ui/core/handlers/eventhandler.h"

#include <QPointer>
#include <QRect>

#include <functional>

// Reports what a binding widget does: shown or hidden, moved or resized,
// re-parented, restacked. Never stops events.
class BindingWidgetEventHandler : public WidgetEventHandler<QWidget>
{
    Q_OBJECT
public:
    using WidgetEventHandler<QWidget>::WidgetEventHandler;
    bool isVisible() const;
    QRect geometry() const;
    QWidget *parentWidget() const;

signals:
    void visibleChanged(bool visible);
    void geometryChanged(const QRect &geometry);
    void parentWidgetChanged(QWidget *widget);
    void zorderChanged();

protected:
    bool targetEvent(QEvent *event) override;
};

// Keeps one widget (the binded one) over another (the binding one) without
// being its child: a sibling that appears and disappears with it, takes a
// geometry computed from its geometry, stays above it and follows it in the
// Tab order. Neither widget is owned. GUI thread.
class BindedWidgetHandler : public QObject
{
    Q_OBJECT
public:
    using GeometryFunction = std::function<QRect(const QRect &, const QWidget *, const QWidget *)>;

    explicit BindedWidgetHandler(QObject *parent = nullptr);
    ~BindedWidgetHandler() override;

    QWidget *bindingWidget() const { return binding; }
    void setBindingWidget(QWidget *widget);
    QWidget *bindedWidget() const { return binded; }
    void setBindedWidget(QWidget *widget);
    bool isAlwaysStayOver() const { return alwaysStayOver; }
    void setAlwaysStayOver(bool stayOver);
    bool isExplicitlyHidden() const { return explicitlyHidden; }
    void setExplicitlyHidden(bool hidden);
    GeometryFunction bindedWidgetGeometry() const { return geometryFunction; }
    void setBindedWidgetGeometry(GeometryFunction function);

private:
    void bindToWidget();
    void stackOver();
    void applyGeometry(const QRect &rect);

    QPointer<QWidget> binding;
    QPointer<QWidget> binded;
    GeometryFunction geometryFunction;
    bool alwaysStayOver = true;
    bool explicitlyHidden = false;
    bool stacking = false;
    BindingWidgetEventHandler *bindingHandler; // Owned (child).
    EventListener *bindedListener;             // Owned (child).
    QMetaObject::Connection bindingDestroyed;
    QMetaObject::Connection bindedDestroyed;
};
