#include "ui/windows/fullmainfrontwidget.h"

#include "ui/layouts/stackedlayout.h"
#include "ui/windows/overlapstack.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {
FullMainFrontWidget *fullFrontInstance = nullptr;
}

FullMainOverlap::FullMainOverlap(QWidget *parent)
    : QWidget(parent)
{
}

FullMainOverlap::~FullMainOverlap()
{
    if (frontWidget)
        frontWidget->bringToBack(this);
}

void FullMainOverlap::bringToFront(BringToFrontFlags flags)
{
    FullMainFrontWidget *front = FullMainFrontWidget::instance();
    if (!front)
        return;
    front->bringToFront(this);
    if (flags & (Collapse | Expand))
        front->setExpanded(flags.testFlag(Expand));
}

void FullMainOverlap::bringToBack()
{
    if (frontWidget)
        frontWidget->bringToBack(this);
}

void FullMainOverlap::setFrontWidget(FullMainFrontWidget *widget)
{
    if (frontWidget == widget)
        return;
    const bool wasInFront = isInFront();
    frontWidget = widget;
    if (isInFront() != wasInFront)
        emit positionChanged(isInFront());
}

FullMainStandardOverlap::FullMainStandardOverlap(QWidget *parent)
    : FullMainOverlap(parent)
{
    layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
}

void FullMainStandardOverlap::setContentWidget(QWidget *widget)
{
    if (content == widget)
        return;
    if (content)
        layout->removeWidget(content);
    content = widget;
    if (content)
        layout->addWidget(content);
}

FullMainFrontWidget::FullMainFrontWidget(QWidget *parent)
    : TransparentWidget(parent)
{
    Q_ASSERT_X(instance() == nullptr, "FullMainFrontWidget", "instance() == nullptr");
    fullFrontInstance = this;
    setTransparent(false);

    indent = new QWidget(this);
    indent->setMinimumWidth(100);
    indent->hide();
    auto *container = new QWidget(this);
    auto *layout = new StackedLayout(container);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setStackingMode(QStackedLayout::StackOne);
    stack = std::make_unique<OverlapStack>(layout);

    auto *row = new QHBoxLayout(this);
    row->setSpacing(0);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(indent, 0);
    row->addWidget(container, 1);
}

FullMainFrontWidget::~FullMainFrontWidget()
{
    blockSignals(true);
    bringToBack();
    releaseInstance();
}

FullMainFrontWidget *FullMainFrontWidget::instance()
{
    return fullFrontInstance;
}

void FullMainFrontWidget::releaseInstance()
{
    if (fullFrontInstance == this)
        fullFrontInstance = nullptr;
}

void FullMainFrontWidget::setExpanded(bool value)
{
    if (expanded == value)
        return;
    expanded = value;
    QSizePolicy policy = indent->sizePolicy();
    policy.setRetainSizeWhenHidden(!expanded);
    indent->setSizePolicy(policy);
    setTransparent(!expanded);
    emit expandedChanged(expanded);
}

int FullMainFrontWidget::indentWidth() const
{
    return indent->minimumWidth();
}

void FullMainFrontWidget::setIndentWidth(int width)
{
    indent->setMinimumWidth(width);
}

QList<FullMainOverlap *> FullMainFrontWidget::overlaps() const
{
    QList<FullMainOverlap *> result;
    for (QWidget *overlap : stack->list())
        result.append(static_cast<FullMainOverlap *>(overlap));
    return result;
}

void FullMainFrontWidget::setActivated(bool value)
{
    if (activated == value)
        return;
    activated = value;
    emit activatedChanged(activated);
}

void FullMainFrontWidget::bringToFront(FullMainOverlap *overlap)
{
    if (!overlap || stack->list().contains(overlap)) {
        stack->bringToFront(overlap);
        return;
    }
    overlap->setFrontWidget(this);
    stack->bringToFront(overlap);
    setActivated(true);
}

void FullMainFrontWidget::bringToBack(FullMainOverlap *overlap)
{
    if (stack->bringToBack(overlap) != OverlapStack::Removed)
        return;
    overlap->setFrontWidget(nullptr);
    setActivated(!stack->isEmpty());
}

void FullMainFrontWidget::bringToBack()
{
    while (!stack->isEmpty())
        bringToBack(static_cast<FullMainOverlap *>(stack->oldest()));
}
