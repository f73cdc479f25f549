#include "ui/windows/compactview.h"

#include "ui/layouts/stackedlayout.h"
#include "ui/pages/page/page.h"
#include "ui/pages/page/pageopen.h"
#include "ui/widgets/stackedwidget.h"
#include "ui/windows/compactpagefactory.h"
#include "ui/windows/pagestackobject.h"

#include <QStackedWidget>
#include <QVBoxLayout>

CompactView::CompactView(std::function<bool(const PageData &)> accept, QWidget *parent)
    : QWidget(parent)
{
    setMinimumWidth(320);
    setAttribute(Qt::WA_StyledBackground);

    compactArea = new QWidget(this);
    auto *areaLayout = new QVBoxLayout(compactArea);
    areaLayout->setSpacing(0);
    areaLayout->setContentsMargins(0, 0, 0, 0);
    pages_ = new QStackedWidget(compactArea);
    areaLayout->addWidget(pages_);

    // Pushed and root pages get only Back: the compact page stays below.
    stack = new PageStackObject(std::move(accept), this);
    stack->setClosePolicy(PageStackObject::RootBack);
    stack->setAutoHide(true);
    StackedWidget *stackWidget = stack->widget();
    stackWidget->setParent(this);
    stackWidget->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);

    auto *layers = new StackedLayout;
    layers->setSpacing(0);
    layers->setContentsMargins(0, 0, 0, 0);
    layers->setStackingMode(QStackedLayout::StackAll);
    layers->addWidget(compactArea);
    layers->addWidget(stackWidget);
    stackWidget->raise();
    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(layers, 1);

    connect(stack, &PageStackObject::pagePushed, this, [this](Page *page) {
        if (page)
            page->setActivatable(true);
        updateCovered();
    });
    connect(stack, &PageStackObject::pagePushingStarted, this, &CompactView::updateCovered);
    connect(stack, &PageStackObject::pagePoppingStarted, this, &CompactView::updateCovered);
    connect(stack, &PageStackObject::pagePopped, this, &CompactView::updateCovered);
    connect(stack, &PageStackObject::pageRemoved, this, &CompactView::updateCovered);
}

CompactView::~CompactView()
{
    // The stack's late signals no longer reach a half-destroyed view.
    disconnect(stack, nullptr, this, nullptr);
}

void CompactView::updateCovered()
{
    const bool now = stack->count() > 0;
    compactArea->setEnabled(!now);
    if (now == covered)
        return;
    covered = now;
    emit coveredChanged(covered);
}

bool CompactView::isCovered() const
{
    return covered;
}

bool CompactView::showPage(int pageType)
{
    QWidget *widget = pages.value(pageType);
    if (!widget) {
        widget = CompactPageFactory::createPage(pageType, pages_);
        if (!widget)
            return false;
        pages.insert(pageType, widget);
        pages_->addWidget(widget);
    }
    stack->popPages(false);
    updateCovered();
    pages_->setCurrentWidget(widget);
    if (current != pageType) {
        current = pageType;
        emit currentPageChanged(pageType);
    }
    return true;
}

void CompactView::showPage(const PageData &data)
{
    stack->pushPage(data, true);
}

QWidget *CompactView::page(int pageType) const
{
    return pages.value(pageType);
}

void CompactView::reset()
{
    stack->popPages(false);
    updateCovered();
    const auto widgets = pages;
    pages.clear();
    for (QWidget *widget : widgets) {
        pages_->removeWidget(widget);
        widget->deleteLater();
    }
    current = 0;
}

MiniModeCompactView::MiniModeCompactView(QWidget *parent)
    : CompactView(&isOpenPageAllowed, parent)
{
}

FullModeCompactView::FullModeCompactView(QWidget *parent)
    : CompactView(
          [this](const PageData &data) {
              // A page that opens as a tab goes back as a navigation request.
              if (isOpenPageInTabAllowed(data.type)) {
                  if (openInTab)
                      openInTab(data);
                  return false;
              }
              return isOpenPageAllowed(data);
          },
          parent)
{
}

void FullModeCompactView::setOpenInTab(OpenInTab function)
{
    openInTab = std::move(function);
}

void FullModeCompactView::showPage(const PageData &data)
{
    if (isOpenPageInTabAllowed(data.type))
        return;
    CompactView::showPage(data);
}
