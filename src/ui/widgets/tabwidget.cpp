#include "ui/widgets/tabwidget.h"

#include "ui/layouts/layoutfacilities.h"
#include "ui/widgets/tabbar.h"

#include <QBoxLayout>
#include <QHash>
#include <QStackedLayout>
#include <QUuid>

class TabWidgetPrivate
{
public:
    explicit TabWidgetPrivate(TabBar *tabBar)
        : tabBar(tabBar)
    {
    }

    void initialize();
    void selectedTabItemChanged(TabBarItem *item);
    void show(QWidget *page);
    // Takes the page of a removed item out of the record and the stack.
    QWidget *takePage(TabBarItem *item);

    bool removing = false;
    QHash<TabBarItem *, QWidget *> pages;
    TabBar *tabBar;
    QStackedLayout *stack = nullptr;
    QWidget *placeholder = nullptr;
    QWidget *current = nullptr;
    TabWidget *q_ptr = nullptr;
};

void TabWidgetPrivate::initialize()
{
    stack = new QStackedLayout;
    auto *layout = new QBoxLayout(tabBar && tabBar->orientation() == Qt::Vertical ? QBoxLayout::LeftToRight
                                                                                   : QBoxLayout::TopToBottom);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    LayoutFacilities::setEffectiveMargins(layout, false);
    if (tabBar)
        layout->addWidget(tabBar, 0);
    layout->addLayout(stack, 1);
    q_ptr->setLayout(layout);
    if (!tabBar)
        return;
    QObject::connect(tabBar, &TabBar::selectedTabChanged, q_ptr,
                     [this](const QVariant &, TabBarItem *item) { selectedTabItemChanged(item); });
    QObject::connect(tabBar, &TabBar::tabRemoved, q_ptr, [this](const QVariant &, TabBarItem *item) {
        if (removing)
            return;
        if (QWidget *page = takePage(item))
            emit q_ptr->widgetRemoved(page);
    });
}

void TabWidgetPrivate::show(QWidget *page)
{
    QWidget *shown = page ? page : placeholder;
    if (shown)
        stack->setCurrentWidget(shown);
}

void TabWidgetPrivate::selectedTabItemChanged(TabBarItem *item)
{
    QWidget *page = item ? pages.value(item) : nullptr;
    if (page == current)
        return;
    current = page;
    show(page);
    emit q_ptr->currentWidgetChanged(page);
}

QWidget *TabWidgetPrivate::takePage(TabBarItem *item)
{
    QWidget *page = pages.take(item);
    if (!page)
        return nullptr;
    stack->removeWidget(page);
    if (page == current) {
        // The bar had nothing else to select.
        current = nullptr;
        show(nullptr);
        emit q_ptr->currentWidgetChanged(nullptr);
    }
    return page;
}

TabWidget::TabWidget(TabBar *tabBar, QWidget *parent)
    : TabWidget(new TabWidgetPrivate(tabBar), parent)
{
}

TabWidget::TabWidget(TabWidgetPrivate *d, QWidget *parent)
    : QWidget(parent)
    , d_ptr(d)
{
    d_ptr->q_ptr = this;
    d_ptr->initialize();
}

TabWidget::~TabWidget()
{
    if (d_ptr->tabBar)
        disconnect(d_ptr->tabBar, nullptr, this, nullptr);
    delete d_ptr;
}

TabBar *TabWidget::tabBar() const { return d_ptr->tabBar; }

QVariant TabWidget::addTab(const TabWidgetPair &pair)
{
    return insertTab(d_ptr->tabBar ? d_ptr->tabBar->count() : 0, pair);
}

QVariant TabWidget::insertTab(int index, const TabWidgetPair &pair)
{
    const QVariant key = QUuid::createUuid().toString();
    return insertTab(index, key, pair) ? key : QVariant();
}

bool TabWidget::addTab(const QVariant &key, const TabWidgetPair &pair)
{
    return insertTab(d_ptr->tabBar ? d_ptr->tabBar->count() : 0, key, pair);
}

bool TabWidget::insertTab(int index, const QVariant &key, const TabWidgetPair &pair)
{
    TabBarItem *item = pair.first;
    QWidget *page = pair.second;
    if (!d_ptr->tabBar || !item || !page || d_ptr->pages.contains(item) || tabItem(page)
        || page == d_ptr->placeholder)
        return false;
    if (!d_ptr->tabBar->containsTab(key, item) && !d_ptr->tabBar->insertTab(index, key, item))
        return false;
    d_ptr->pages.insert(item, page);
    d_ptr->stack->addWidget(page);
    // Adding to an empty stack would show the page; the stack shows the
    // current page (or the placeholder) only.
    if (page != d_ptr->current && d_ptr->stack->currentWidget() == page) {
        if (d_ptr->current || d_ptr->placeholder)
            d_ptr->show(d_ptr->current);
    }
    emit widgetInserted(page);
    if (item == d_ptr->tabBar->selectedTabItem())
        d_ptr->selectedTabItemChanged(item);
    return true;
}

TabWidgetPair TabWidget::removeTab(int index)
{
    if (!d_ptr->tabBar)
        return {};
    d_ptr->removing = true;
    TabBarItem *item = d_ptr->tabBar->removeTab(index);
    QWidget *page = item ? d_ptr->takePage(item) : nullptr;
    d_ptr->removing = false;
    if (page)
        emit widgetRemoved(page);
    return item ? TabWidgetPair(item, page) : TabWidgetPair();
}

TabWidgetPair TabWidget::removeTab(const QVariant &key)
{
    return d_ptr->tabBar ? removeTab(d_ptr->tabBar->tabIndex(key)) : TabWidgetPair();
}

TabWidgetPair TabWidget::removeTab(QWidget *page)
{
    TabBarItem *item = tabItem(page);
    return item ? removeTab(d_ptr->tabBar->tabIndex(item)) : TabWidgetPair();
}

QWidget *TabWidget::removeTab(TabBarItem *item)
{
    if (!d_ptr->tabBar || !item)
        return nullptr;
    return removeTab(d_ptr->tabBar->tabIndex(item)).second;
}

QWidget *TabWidget::replaceWidget(int index, QWidget *page)
{
    return d_ptr->tabBar ? replaceWidget(d_ptr->tabBar->tabItem(index), page) : nullptr;
}

QWidget *TabWidget::replaceWidget(TabBarItem *item, QWidget *page)
{
    QWidget *old = item ? d_ptr->pages.value(item) : nullptr;
    if (!old || !page || tabItem(page) || page == d_ptr->placeholder)
        return nullptr;
    d_ptr->pages.insert(item, page);
    d_ptr->stack->addWidget(page);
    if (old == d_ptr->current) {
        d_ptr->current = page;
        d_ptr->show(page);
        emit currentWidgetChanged(page);
    }
    d_ptr->stack->removeWidget(old);
    if (d_ptr->current && d_ptr->stack->currentWidget() != d_ptr->current)
        d_ptr->show(d_ptr->current);
    emit widgetReplaced(old, page);
    return old;
}

QWidget *TabWidget::replaceWidget(const QVariant &key, QWidget *page)
{
    return d_ptr->tabBar ? replaceWidget(d_ptr->tabBar->tabItem(key), page) : nullptr;
}

bool TabWidget::replaceWidget(QWidget *oldPage, QWidget *newPage)
{
    return replaceWidget(tabItem(oldPage), newPage) != nullptr;
}

int TabWidget::tabIndex(QWidget *page) const
{
    TabBarItem *item = tabItem(page);
    return item ? d_ptr->tabBar->tabIndex(item) : -1;
}

TabBarItem *TabWidget::tabItem(QWidget *page) const
{
    return page ? d_ptr->pages.key(page, nullptr) : nullptr;
}

QVariant TabWidget::tabKey(QWidget *page) const
{
    TabBarItem *item = tabItem(page);
    return item ? d_ptr->tabBar->tabKey(item) : QVariant();
}

QWidget *TabWidget::tabWidget(int index) const
{
    return d_ptr->tabBar ? tabWidget(d_ptr->tabBar->tabItem(index)) : nullptr;
}

QWidget *TabWidget::tabWidget(const QVariant &key) const
{
    return d_ptr->tabBar ? tabWidget(d_ptr->tabBar->tabItem(key)) : nullptr;
}

QWidget *TabWidget::tabWidget(TabBarItem *item) const
{
    return item ? d_ptr->pages.value(item) : nullptr;
}

TabWidgetPair TabWidget::currentPair() const
{
    TabBarItem *item = d_ptr->tabBar ? d_ptr->tabBar->selectedTabItem() : nullptr;
    return item ? TabWidgetPair(item, d_ptr->pages.value(item)) : TabWidgetPair();
}

QWidget *TabWidget::currentWidget() const { return d_ptr->current; }

void TabWidget::setCurrentWidget(QWidget *page)
{
    if (d_ptr->tabBar)
        d_ptr->tabBar->selectTab(tabItem(page));
}

QWidget *TabWidget::placeholderWidget() const { return d_ptr->placeholder; }

void TabWidget::setPlaceholderWidget(QWidget *page) const
{
    if (page == d_ptr->placeholder || tabItem(page))
        return;
    if (d_ptr->placeholder)
        d_ptr->stack->removeWidget(d_ptr->placeholder);
    d_ptr->placeholder = page;
    if (!page)
        return;
    d_ptr->stack->insertWidget(0, page);
    if (d_ptr->pages.isEmpty() || !d_ptr->current)
        d_ptr->stack->setCurrentWidget(page);
    else
        d_ptr->show(d_ptr->current);
}
