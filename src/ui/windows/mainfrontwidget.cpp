#include "ui/windows/mainfrontwidget.h"

#include "ui/layouts/stackedlayout.h"
#include "ui/windows/overlapstack.h"

#include <QVBoxLayout>

namespace {
MainFrontWidget *frontInstance = nullptr;
}

MainOverlap::MainOverlap(QWidget *parent)
    : QWidget(parent)
{
}

void MainOverlap::bringToFront()
{
    if (MainFrontWidget *front = MainFrontWidget::instance())
        front->bringToFront(this);
}

void MainOverlap::bringToBack()
{
    if (frontWidget)
        frontWidget->bringToBack(this);
}

void MainOverlap::setFrontWidget(MainFrontWidget *widget)
{
    if (frontWidget == widget)
        return;
    const bool wasInFront = isInFront();
    frontWidget = widget;
    if (isInFront() != wasInFront)
        emit positionChanged(isInFront());
}

MainStandardOverlap::MainStandardOverlap(QWidget *parent)
    : MainOverlap(parent)
{
    layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
}

void MainStandardOverlap::setWidget(QWidget *widget)
{
    if (shown == widget)
        return;
    QWidget *old = shown;
    shown = widget;
    replaceWidget(widget, old);
}

void MainStandardOverlap::replaceWidget(QWidget *newWidget, QWidget *oldWidget)
{
    if (oldWidget)
        layout->removeWidget(oldWidget);
    if (newWidget)
        layout->addWidget(newWidget);
}

MainFrontWidget::MainFrontWidget(QWidget *parent)
    : QWidget(parent)
{
    Q_ASSERT_X(instance() == nullptr, "MainFrontWidget", "instance() == nullptr");
    frontInstance = this;
    auto *layout = new StackedLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setStackingMode(QStackedLayout::StackOne);
    stack = std::make_unique<OverlapStack>(layout);
}

MainFrontWidget::~MainFrontWidget()
{
    blockSignals(true);
    for (QWidget *overlap : stack->list())
        static_cast<MainOverlap *>(overlap)->setFrontWidget(nullptr);
    if (frontInstance == this)
        frontInstance = nullptr;
}

MainFrontWidget *MainFrontWidget::instance()
{
    return frontInstance;
}

QList<MainOverlap *> MainFrontWidget::overlaps() const
{
    QList<MainOverlap *> result;
    for (QWidget *overlap : stack->list())
        result.append(static_cast<MainOverlap *>(overlap));
    return result;
}

void MainFrontWidget::setActivated(bool value)
{
    if (activated == value)
        return;
    activated = value;
    emit activatedChanged(activated);
}

void MainFrontWidget::bringToFront(MainOverlap *overlap)
{
    if (stack->bringToFront(overlap) != OverlapStack::Added)
        return;
    overlap->setFrontWidget(this);
    setActivated(true);
}

void MainFrontWidget::bringToBack(MainOverlap *overlap)
{
    if (stack->bringToBack(overlap) != OverlapStack::Removed)
        return;
    overlap->setFrontWidget(nullptr);
    setActivated(!stack->isEmpty());
}

void MainFrontWidget::bringToBack()
{
    while (!stack->isEmpty())
        bringToBack(static_cast<MainOverlap *>(stack->oldest()));
}
