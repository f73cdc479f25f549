#include "ui/pages/compound/stackedpage.h"

#include "core/minimumcounttrackerv2.h"
#include "ui/core/handlers/widgetvisiblehandler.h"
#include "ui/layouts/stackedlayout.h"
#include "ui/pages/page/pagedata.h"
#include "ui/pages/page/pagefactory.h"
#include "ui/widgets/stackedwidget.h"
#include "ui/widgets/stackedwidgetcounttracker.h"

#include <QBoxLayout>

StackedPagePrivate::StackedPagePrivate(CompoundPageDelegate *delegate)
    : CompoundPagePrivate(PageType::Stacked, delegate)
{
}

StackedPagePrivate::~StackedPagePrivate() = default;

int StackedPagePrivate::takePendingIndex(QWidget *widget)
{
    return pendingIndexes.take(static_cast<Page *>(widget));
}

void StackedPagePrivate::initializeStacked()
{
    // The stacked content stays visible when the page collapses.
    q->setFlag(CollapsibleContent, false);
    stackedWidget = new StackedWidget;
    stackedWidget->setAllowReverseAnimation(false);
    q->setContentWidget(stackedWidget);

    StackedWidget *stack = stackedWidget;
    auto asPage = [](QWidget *widget) { return static_cast<Page *>(widget); };
    stackConnections << QObject::connect(stack, &StackedWidget::widgetPushingStarted, q, [=](QWidget *w) {
        const int index = stack->count() - 1;
        pendingIndexes.insert(asPage(w), index);
        pageAboutToBeInserted(asPage(w), index);
    });
    stackConnections << QObject::connect(stack, &StackedWidget::widgetAboutToBeInserted, q, [=](QWidget *w) {
        // The stack announces an insertion before the widget is in it: the
        // position comes from insertPage then.
        int index = stack->indexOf(w);
        if (index < 0)
            index = pendingIndexes.value(asPage(w), 0);
        pendingIndexes.insert(asPage(w), index);
        pageAboutToBeInserted(asPage(w), index);
    });
    for (auto signal : {&StackedWidget::widgetPushed, &StackedWidget::widgetInserted})
        stackConnections << QObject::connect(stack, signal, q, [=](QWidget *w) {
            pageInserted(asPage(w), takePendingIndex(w));
        });
    stackConnections << QObject::connect(stack, &StackedWidget::widgetPoppingStarted, q, [=](QWidget *w) {
        pendingIndexes.insert(asPage(w), -1);
        pageAboutToBeRemoved(asPage(w), -1);
    });
    stackConnections << QObject::connect(stack, &StackedWidget::widgetAboutToBeRemoved, q, [=](QWidget *w) {
        const int index = stack->indexOf(w);
        pendingIndexes.insert(asPage(w), index);
        pageAboutToBeRemoved(asPage(w), index);
    });
    for (auto signal : {&StackedWidget::widgetPopped, &StackedWidget::widgetRemoved})
        stackConnections << QObject::connect(stack, signal, q, [=](QWidget *w) {
            pageRemoved(asPage(w), takePendingIndex(w));
        });
}

void StackedPagePrivate::closeRequested(Page *page, PageCloseReason reason)
{
    if (reason == Close) {
        disconnectPage(page);
        compound()->removePages(true);
        return;
    }
    CompoundPagePrivate::closeRequested(page, reason);
}

void StackedPagePrivate::setupPage(Page *page, int index)
{
    CompoundPagePrivate::setupPage(page, index);
    PageClosePolicy policy = page->closePolicy();
    policy.setFlag(CloseButton, false);
    if (index == 0) {
        if (closePolicy & (StackedPage::RootCloseButton | StackedPage::AllCloseButton))
            policy |= CloseButton;
        policy.setFlag(BackButton, closePolicy & StackedPage::RootBackButton);
    } else {
        if (closePolicy
            & (StackedPage::RootCloseButton | StackedPage::AllCloseButton | StackedPage::UpperCloseButton))
            policy |= CloseButton;
        policy |= BackButton;
    }
    page->setClosePolicy(policy);
}

void StackedPagePrivate::pageInserted(Page *page, int index)
{
    if (index == 0 && stackedWidget->count() >= 2)
        setupPage(static_cast<Page *>(stackedWidget->widget(1)), 1);
    CompoundPagePrivate::pageInserted(page, index);
}

void StackedPagePrivate::pageRemoved(Page *page, int index)
{
    if (index == 0 && stackedWidget->count() > 0)
        setupPage(static_cast<Page *>(stackedWidget->widget(0)), 0);
    CompoundPagePrivate::pageRemoved(page, index);
}

StackedPage *StackedPageDelegate::page() const
{
    return qobject_cast<StackedPage *>(CompoundPageDelegate::page());
}

void StackedPageDelegate::addRootPage(const PageData &data, bool animated)
{
    StackedPage *stacked = page();
    if (!stacked || !provider())
        return;
    Page *root = provider()->getPage(data);
    if (!root)
        return;
    stacked->addRootPage(root, animated);
    emit pageProvided(root);
}

StackedPage::StackedPage(StackedPageDelegate *delegate, QWidget *parent)
    : StackedPage(new StackedPagePrivate(delegate), parent)
{
}

StackedPage::StackedPage(StackedPagePrivate *d, QWidget *parent)
    : CompoundPage(d, parent)
{
    d->initializeStacked();
}

StackedPage::~StackedPage()
{
    // The stack's removal signals during destruction no longer reach us.
    for (const QMetaObject::Connection &connection : stackedD()->stackConnections)
        disconnect(connection);
}

StackedPagePrivate *StackedPage::stackedD() const
{
    return static_cast<StackedPagePrivate *>(d_ptr.get());
}

StackedPageDelegate *StackedPage::delegate() const
{
    return qobject_cast<StackedPageDelegate *>(CompoundPage::delegate());
}

StackedPage::ClosePolicy StackedPage::closePolicy() const
{
    return stackedD()->closePolicy;
}

void StackedPage::setClosePolicy(ClosePolicy policy)
{
    StackedPagePrivate *d = stackedD();
    if (d->closePolicy == policy)
        return;
    d->closePolicy = policy;
    for (int i = 0; i < d->stackedWidget->count(); ++i)
        d->setupPage(static_cast<Page *>(d->stackedWidget->widget(i)), i);
}

StackedWidget *StackedPage::stackedWidget() const
{
    return stackedD()->stackedWidget;
}

void StackedPage::addRootPage(Page *page, bool animated)
{
    if (!page)
        return;
    StackedWidget *stack = stackedD()->stackedWidget;
    setExpanded(true);
    if (stack->count() == 0) {
        stack->pushWidget(page, animated);
        return;
    }
    if (stack->indexOf(page) == 0) {
        stack->popToIndex(0, animated);
        return;
    }
    if (stack->contains(page))
        stack->removeWidget(page, false);
    stack->popToIndex(-1, false);
    stack->pushWidget(page, false);
}

bool StackedPage::autoHide() const
{
    return stackedD()->autoHideHandler != nullptr;
}

void StackedPage::setAutoHide(bool on)
{
    StackedPagePrivate *d = stackedD();
    if (autoHide() == on)
        return;
    if (on) {
        auto *tracker = new MinimumCountTrackerV2(new StackedWidgetCountTracker(d->stackedWidget));
        d->autoHideHandler = new WidgetAutoHideHandler(tracker, this);
        tracker->setParent(d->autoHideHandler);
        d->autoHideHandler->setTarget(this);
        d->autoHideHandler->setEnabled(true);
        return;
    }
    WidgetAutoHideHandler *handler = std::exchange(d->autoHideHandler, nullptr);
    handler->setEnabled(false);
    handler->deleteLater();
}

bool StackedPage::containsPage(Page *page) const
{
    return page && stackedD()->stackedWidget->contains(page);
}

int StackedPage::pageIndex(Page *page) const
{
    return page ? stackedD()->stackedWidget->indexOf(page) : -1;
}

int StackedPage::pageIndexIf(const Predicate &predicate) const
{
    const QList<Page *> list = pages();
    for (int i = 0; i < list.size(); ++i) {
        if (predicate && predicate(list.at(i)))
            return i;
    }
    return -1;
}

int StackedPage::pageCount() const
{
    return stackedD()->stackedWidget->count();
}

Page *StackedPage::pageAt(int index) const
{
    return static_cast<Page *>(stackedD()->stackedWidget->widget(index));
}

QList<Page *> StackedPage::pages() const
{
    QList<Page *> list;
    for (QWidget *widget : stackedD()->stackedWidget->widgets())
        list << static_cast<Page *>(widget);
    return list;
}

void StackedPage::addPage(Page *page, bool animated)
{
    if (!page)
        return;
    setExpanded(true);
    stackedD()->stackedWidget->raiseWidget(page, animated);
}

void StackedPage::insertPage(int index, Page *page, bool animated)
{
    if (!page)
        return;
    setExpanded(true);
    StackedWidget *stack = stackedD()->stackedWidget;
    if (!stack->contains(page) && index < stack->count())
        stackedD()->pendingIndexes.insert(page, qMax(index, 0));
    stack->insertWidget(index, page, animated);
}

void StackedPage::removePage(Page *page, bool animated)
{
    if (page)
        stackedD()->stackedWidget->removeWidget(page, animated);
}

void StackedPage::removePageAt(int index, bool animated)
{
    stackedD()->stackedWidget->removeWidgetAt(index, animated);
}

void StackedPage::removePages(bool animated)
{
    stackedD()->stackedWidget->popToIndex(-1, animated);
}

SimpleStackedPagePrivate::SimpleStackedPagePrivate(CompoundPageDelegate *delegate)
    : CompoundCommonPagePrivate(PageType::SimpleStacked, delegate)
{
}

void SimpleStackedPagePrivate::pageInserted(Page *page, int index)
{
    stackedLayout->insertWidget(index, page);
    CompoundCommonPagePrivate::pageInserted(page, index);
}

void SimpleStackedPagePrivate::pageAboutToBeRemoved(Page *page, int index)
{
    CompoundPagePrivate::pageAboutToBeRemoved(page, index);
    stackedLayout->removeWidget(page);
}

SimpleStackedPage::SimpleStackedPage(CompoundPageDelegate *delegate, QWidget *parent)
    : SimpleStackedPage(new SimpleStackedPagePrivate(delegate), parent)
{
}

SimpleStackedPage::SimpleStackedPage(SimpleStackedPagePrivate *d, QWidget *parent)
    : CompoundCommonPage(d, parent)
{
    initializeSimple();
}

void SimpleStackedPage::initializeSimple()
{
    SimpleStackedPagePrivate *d = simpleD();
    auto *content = new QWidget;
    d->stackedLayout = new StackedLayout(content);
    d->stackedLayout->setSpacing(0);
    d->stackedLayout->setContentsMargins(0, 0, 0, 0);
    StackedLayout *layout = d->stackedLayout;
    connect(layout, &StackedLayout::currentChanged, this,
            [this, layout](int index) { emit currentPageChanged(static_cast<Page *>(layout->widget(index))); });
    setContentWidget(content);
}

SimpleStackedPagePrivate *SimpleStackedPage::simpleD() const
{
    return static_cast<SimpleStackedPagePrivate *>(d_ptr.get());
}

Page *SimpleStackedPage::currentPage() const
{
    return static_cast<Page *>(simpleD()->stackedLayout->currentWidget());
}

void SimpleStackedPage::setCurrentPage(Page *page)
{
    if (page && simpleD()->pageList.contains(page))
        simpleD()->stackedLayout->setCurrentWidget(page);
}

void SimpleStackedPage::removePages(bool animated)
{
    // The list is emptied from the last entry: the current page goes last.
    QList<Page *> &list = simpleD()->pageList;
    const int current = list.indexOf(currentPage());
    if (current > 0)
        list.swapItemsAt(0, current);
    CompoundCommonPage::removePages(animated);
}

void SimpleStackedPage::replacePage(Page *oldPage, Page *newPage, bool animated)
{
    StackedLayout *layout = simpleD()->stackedLayout;
    const int index = layout->currentIndex();
    CompoundPage::replacePage(oldPage, newPage, animated);
    layout->setCurrentIndex(index);
}

StackedHeaderPageLayoutPrivate::StackedHeaderPageLayoutPrivate() = default;

void StackedHeaderPageLayoutPrivate::insertHeader(QWidget *widget)
{
    headerContainer->insertWidget(1, widget, false);
}

void StackedHeaderPageLayoutPrivate::removeHeader()
{
    headerContainer->removeWidget(header, false);
}

StackedHeaderPageLayout::StackedHeaderPageLayout(QObject *parent)
    : StackedHeaderPageLayout(new StackedHeaderPageLayoutPrivate, parent)
{
}

StackedHeaderPageLayout::StackedHeaderPageLayout(StackedHeaderPageLayoutPrivate *d, QObject *parent)
    : PageLayout(d, parent)
{
    d->headerContainer = new StackedWidget;
    d->headerContainer->setAutoHide(true);
    d->layout->insertWidget(0, d->headerContainer, 0, Qt::AlignTop);
}

StackedHeaderPageLayout::~StackedHeaderPageLayout() = default;

StackedHeaderPageLayoutPrivate *StackedHeaderPageLayout::stackedD() const
{
    return static_cast<StackedHeaderPageLayoutPrivate *>(d_ptr.get());
}

StackedWidget *StackedHeaderPageLayout::headerContainer() const
{
    return stackedD()->headerContainer;
}

QWidget *StackedHeaderPageLayout::topHeader() const
{
    return stackedD()->headerContainer->topWidget();
}

bool StackedHeaderPageLayout::isRootHeader() const
{
    return topHeader() == header();
}

void StackedHeaderPageLayout::pushHeader(QWidget *widget)
{
    if (widget)
        stackedD()->headerContainer->pushWidget(widget, false);
}

void StackedHeaderPageLayout::popHeader(QWidget *widget)
{
    if (!widget || widget == header())
        return;
    stackedD()->headerContainer->removeWidget(widget, false);
}
