#include "ui/windows/compactview.h"

#include "ui/windows/compactpagefactory.h"

#include <QStackedWidget>
#include <QVBoxLayout>

CompactView::CompactView(QWidget *parent)
    : QWidget(parent)
{
    stack = new QStackedWidget(this);
    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(stack);
    setMinimumWidth(320);
    setAttribute(Qt::WA_StyledBackground);
}

CompactView::~CompactView() = default;

bool CompactView::showPage(int pageType)
{
    QWidget *widget = pages.value(pageType);
    if (!widget) {
        widget = CompactPageFactory::createPage(pageType, stack);
        if (!widget)
            return false;
        pages.insert(pageType, widget);
        stack->addWidget(widget);
    }
    stack->setCurrentWidget(widget);
    if (current != pageType) {
        current = pageType;
        emit currentPageChanged(pageType);
    }
    return true;
}

QWidget *CompactView::page(int pageType) const
{
    return pages.value(pageType);
}

void CompactView::reset()
{
    const auto widgets = pages;
    pages.clear();
    for (QWidget *widget : widgets) {
        stack->removeWidget(widget);
        widget->deleteLater();
    }
    current = 0;
}

MiniModeCompactView::MiniModeCompactView(QWidget *parent)
    : CompactView(parent)
{
}

FullModeCompactView::FullModeCompactView(QWidget *parent)
    : CompactView(parent)
{
}
