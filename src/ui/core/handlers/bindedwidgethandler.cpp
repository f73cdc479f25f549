#include "ui/core/handlers/bindedwidgethandler.h"

#include "ui/core/handlers/qwidgetfocuschain.h"

bool BindingWidgetEventHandler::isVisible() const
{
    return targetWidget() && !targetWidget()->isHidden();
}

QRect BindingWidgetEventHandler::geometry() const
{
    return targetWidget() ? targetWidget()->geometry() : QRect();
}

QWidget *BindingWidgetEventHandler::parentWidget() const
{
    return targetWidget() ? targetWidget()->parentWidget() : nullptr;
}

bool BindingWidgetEventHandler::targetEvent(QEvent *event)
{
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
        emit geometryChanged(geometry());
        break;
    case QEvent::ParentChange:
        emit parentWidgetChanged(parentWidget());
        break;
    case QEvent::ShowToParent:
        emit visibleChanged(true);
        break;
    case QEvent::HideToParent:
        emit visibleChanged(false);
        break;
    case QEvent::ZOrderChange:
        emit zorderChanged();
        break;
    default:
        break;
    }
    return false;
}

BindedWidgetHandler::BindedWidgetHandler(QObject *parent)
    : QObject(parent)
    , bindingHandler(new BindingWidgetEventHandler(this))
    , bindedListener(new EventListener(this))
{
    bindedListener->setListenTypes({QEvent::ParentChange, QEvent::ShowToParent});
    connect(bindingHandler, &BindingWidgetEventHandler::visibleChanged, this, [this](bool visible) {
        if (!explicitlyHidden && binded)
            binded->setVisible(visible);
    });
    connect(bindingHandler, &BindingWidgetEventHandler::geometryChanged, this, &BindedWidgetHandler::applyGeometry);
    connect(bindingHandler, &BindingWidgetEventHandler::parentWidgetChanged, this, [this](QWidget *parent) {
        if (!binded)
            return;
        const bool hidden = binded->isHidden();
        binded->setParent(parent);
        binded->setHidden(hidden);
        if (parent)
            QWidgetFocusChain::setOrderAfter(binded, binding);
    });
    connect(bindingHandler, &BindingWidgetEventHandler::zorderChanged, this, &BindedWidgetHandler::stackOver);
    connect(bindedListener, &EventListener::triggered, this, [this](QEvent *event) {
        if (event->type() == QEvent::ShowToParent && binding)
            applyGeometry(binding->geometry());
        stackOver();
    });
}

BindedWidgetHandler::~BindedWidgetHandler()
{
    disconnect(bindingDestroyed);
    disconnect(bindedDestroyed);
    bindingHandler->setTarget(nullptr);
    bindedListener->setTarget(nullptr);
}

void BindedWidgetHandler::applyGeometry(const QRect &rect)
{
    if (binded && !binded->isHidden() && geometryFunction)
        binded->setGeometry(geometryFunction(rect, binding, binded));
}

void BindedWidgetHandler::stackOver()
{
    if (!alwaysStayOver || stacking || !binded || binded->isHidden() || !binding)
        return;
    stacking = true;
    WidgetTools::stackWidgetOver(binded, binding);
    stacking = false;
}

void BindedWidgetHandler::bindToWidget()
{
    if (!binded)
        return;
    binded->hide();
    if (!binding)
        return;
    QWidget *parent = binding->parentWidget();
    if (binded->parentWidget() != parent)
        binded->setParent(parent);
    binded->setVisible(!explicitlyHidden && !binding->isHidden());
    if (parent)
        QWidgetFocusChain::setOrderAfter(binded, binding);
}

void BindedWidgetHandler::setBindingWidget(QWidget *widget)
{
    if (widget == binding)
        return;
    disconnect(bindingDestroyed);
    binding = widget;
    if (widget)
        bindingDestroyed = connect(widget, &QObject::destroyed, this, [this] {
            binding = nullptr;
            bindingHandler->setTarget(nullptr);
            if (binded)
                binded->hide();
        });
    bindingHandler->setTarget(widget);
    bindToWidget();
}

void BindedWidgetHandler::setBindedWidget(QWidget *widget)
{
    if (widget == binded)
        return;
    disconnect(bindedDestroyed);
    binded = widget;
    if (widget)
        bindedDestroyed = connect(widget, &QObject::destroyed, this, [this] {
            binded = nullptr;
            bindedListener->setTarget(nullptr);
            bindToWidget();
        });
    bindedListener->setTarget(widget);
    bindToWidget();
}

void BindedWidgetHandler::setAlwaysStayOver(bool stayOver)
{
    if (alwaysStayOver == stayOver)
        return;
    alwaysStayOver = stayOver;
    if (stayOver)
        stackOver();
}

void BindedWidgetHandler::setExplicitlyHidden(bool hidden)
{
    if (explicitlyHidden == hidden)
        return;
    explicitlyHidden = hidden;
    if (binded)
        binded->setVisible(!hidden && binding && !binding->isHidden());
}

void BindedWidgetHandler::setBindedWidgetGeometry(GeometryFunction function)
{
    geometryFunction = std::move(function);
    if (geometryFunction && binding && binded && !binded->isHidden())
        binded->setGeometry(geometryFunction(binding->geometry(), binding, binded));
}
