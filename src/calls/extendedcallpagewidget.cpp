#include "calls/extendedcallpagewidget.h"

#include "ui/widgets/stackedwidget.h"

#include <QVBoxLayout>

ExtendedCallPageWidgetPrivate::ExtendedCallPageWidgetPrivate(ExtendedCallPageWidget *q)
    : q(q)
{
}

void ExtendedCallPageWidgetPrivate::showHideWidget()
{
    q->setVisible(monitored || stack->count() > 0);
}

void ExtendedCallPageWidgetPrivate::removeMonitoredWidget(QWidget *widget)
{
    if (!widget || widget != monitored)
        return;
    q->layout()->removeWidget(widget);
    monitored = nullptr;
}

ExtendedCallPageWidget::ExtendedCallPageWidget(QWidget *parent)
    : QWidget(parent)
    , d(std::make_unique<ExtendedCallPageWidgetPrivate>(this))
{
    setObjectName(QStringLiteral("ExtendedCallPageWidget"));
    hide();
    // The panels are separated by one pixel of spacing.
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    d->stack = new StackedWidget(this);
    d->stack->setAutoHide(true);
    layout->addWidget(d->stack);
}

ExtendedCallPageWidget::~ExtendedCallPageWidget() = default;

QWidget *ExtendedCallPageWidget::monitoredWidget() const
{
    return d->monitored;
}

StackedWidget *ExtendedCallPageWidget::stack() const
{
    return d->stack;
}

void ExtendedCallPageWidget::pushWidget(CallPanelType type, QWidget *widget)
{
    if (!widget)
        return;
    if (type == CallPanelType::Monitored) {
        if (d->monitored)
            return;
        d->monitored = widget;
        static_cast<QBoxLayout *>(layout())->insertWidget(0, widget);
        // First in the keyboard focus order of the page.
        QWidget::setTabOrder(widget, d->stack);
    } else {
        d->stack->pushWidget(widget, false);
    }
    d->showHideWidget();
}

void ExtendedCallPageWidget::popWidget(CallPanelType type, QWidget *widget)
{
    if (!widget)
        return;
    if (type == CallPanelType::Regular)
        d->stack->popWidget(widget, false);
    else
        d->removeMonitoredWidget(widget);
    d->showHideWidget();
}

void ExtendedCallPageWidget::removeWidget(CallPanelType type, QWidget *widget)
{
    if (!widget)
        return;
    if (type == CallPanelType::Regular)
        d->stack->removeWidget(widget, false);
    else
        d->removeMonitoredWidget(widget);
    d->showHideWidget();
}
