#include "ui/pages/standard/standardpage.h"

#include "ui/layouts/layoutfacilities.h"
#include "ui/pages/page/pageconfiguration.h"
#include "ui/pages/standard/pagebars.h"
#include "ui/pages/standard/pagetabbar.h"

#include <QBoxLayout>
#include <QLineEdit>

StandardPageLayoutPrivate::StandardPageLayoutPrivate() = default;

void StandardPageLayoutPrivate::insertTabBar(QWidget *widget)
{
    contentLayout->insertWidget(searchBar ? 1 : 0, widget, 0);
}

void StandardPageLayoutPrivate::removeTabBar()
{
    contentLayout->removeWidget(tabBar);
}

void StandardPageLayoutPrivate::insertSearchBar(QWidget *widget)
{
    contentLayout->insertWidget(0, widget, 0);
}

void StandardPageLayoutPrivate::removeSearchBar()
{
    contentLayout->removeWidget(searchBar);
}

void StandardPageLayoutPrivate::insertSortBar(QWidget *widget)
{
    const int n = (searchBar ? 1 : 0) + (tabBar ? 1 : 0);
    contentLayout->insertWidget(n, widget, 0);
    contentLayout->insertSpacing(n, 8);
}

void StandardPageLayoutPrivate::removeSortBar()
{
    // The gap above the bar goes with it.
    const int index = contentLayout->indexOf(sortBar);
    contentLayout->removeWidget(sortBar);
    if (index > 0) {
        QLayoutItem *gap = contentLayout->itemAt(index - 1);
        if (gap && gap->spacerItem())
            delete contentLayout->takeAt(index - 1);
    }
}

StandardPageLayout::StandardPageLayout(QObject *parent)
    : StandardPageLayout(new StandardPageLayoutPrivate, parent)
{
}

StandardPageLayout::StandardPageLayout(StandardPageLayoutPrivate *d, QObject *parent)
    : StackedHeaderPageLayout(d, parent)
{
    d->contentLayout = new QBoxLayout(QBoxLayout::TopToBottom);
    d->contentLayout->setSpacing(4);
    d->contentLayout->setContentsMargins(0, 12, 0, 0);
    LayoutFacilities::setEffectiveMargins(d->contentLayout, false);
    auto *content = new QWidget;
    content->setLayout(d->contentLayout);
    setContentWidget(content);
}

StandardPageLayoutPrivate *StandardPageLayout::standardD() const
{
    return static_cast<StandardPageLayoutPrivate *>(d_ptr.get());
}

QWidget *StandardPageLayout::tabBar() const { return standardD()->tabBar; }
QWidget *StandardPageLayout::searchBar() const { return standardD()->searchBar; }
QWidget *StandardPageLayout::sortBar() const { return standardD()->sortBar; }
QBoxLayout *StandardPageLayout::contentLayout() const { return standardD()->contentLayout; }

void StandardPageLayout::setTabBar(QWidget *widget)
{
    StandardPageLayoutPrivate *d = standardD();
    if (widget == d->tabBar)
        return;
    if (d->tabBar)
        d->removeTabBar();
    d->tabBar = widget;
    if (widget)
        d->insertTabBar(widget);
}

void StandardPageLayout::setSearchBar(QWidget *widget)
{
    StandardPageLayoutPrivate *d = standardD();
    if (widget == d->searchBar)
        return;
    if (d->searchBar)
        d->removeSearchBar();
    d->searchBar = widget;
    if (widget)
        d->insertSearchBar(widget);
}

void StandardPageLayout::setSortBar(QWidget *widget)
{
    StandardPageLayoutPrivate *d = standardD();
    if (widget == d->sortBar)
        return;
    if (d->sortBar)
        d->removeSortBar();
    d->sortBar = widget;
    if (widget)
        d->insertSortBar(widget);
}

StandardPagePrivate::StandardPagePrivate(PageType type)
    : StandardPagePrivate(type, new StandardPageLayout)
{
}

StandardPagePrivate::StandardPagePrivate(PageType type, StandardPageLayout *layout)
    : PagePrivate(type, layout ? layout : new StandardPageLayout)
{
}

StandardPageLayout *StandardPagePrivate::standardLayout() const
{
    return static_cast<StandardPageLayout *>(layout);
}

StandardPage::StandardPage(StandardPagePrivate *d, QWidget *parent)
    : Page(d, parent)
{
}

StandardPagePrivate *StandardPage::standardD() const
{
    return static_cast<StandardPagePrivate *>(d_ptr.get());
}

StandardPageLayout *StandardPage::standardLayout() const
{
    return standardD()->standardLayout();
}

PageTabBar *StandardPage::tabBar() const { return standardD()->tabBar; }
PageSearchBar *StandardPage::searchBar() const { return standardD()->searchBar; }
PageSortBar *StandardPage::sortBar() const { return standardD()->sortBar; }

void StandardPage::setTabBar(PageTabBar *bar)
{
    StandardPagePrivate *d = standardD();
    if (bar == d->tabBar)
        return;
    if (d->tabBar) {
        disconnect(d->tabConnection);
        d->standardLayout()->setTabBar(nullptr);
    }
    d->tabBar = bar;
    if (bar) {
        d->standardLayout()->setTabBar(bar);
        d->tabConnection = connect(bar, &TabBar::selectedTabChanged, this,
                                   [this](const QVariant &key, TabBarItem *) { selectedTabChanged(key); });
    }
}

void StandardPage::setSearchBar(PageSearchBar *bar)
{
    StandardPagePrivate *d = standardD();
    if (bar == d->searchBar)
        return;
    if (d->searchBar) {
        disconnect(d->searchConnection);
        d->standardLayout()->setSearchBar(nullptr);
    }
    d->searchBar = bar;
    if (bar) {
        d->standardLayout()->setSearchBar(bar);
        d->searchConnection = connect(bar->searchEdit(), &QLineEdit::textChanged, this,
                                      [this](const QString &text) { searchChanged(text); });
    }
}

void StandardPage::setSortBar(PageSortBar *bar)
{
    StandardPagePrivate *d = standardD();
    if (bar == d->sortBar)
        return;
    if (d->sortBar) {
        disconnect(d->sortConnection);
        d->standardLayout()->setSortBar(nullptr);
    }
    d->sortBar = bar;
    if (bar) {
        d->standardLayout()->setSortBar(bar);
        d->sortConnection = connect(bar, &PageSortBar::activated, this,
                                    [this](const QVariant &key) { sortChanged(key); });
    }
}

QVariant StandardPage::data() const
{
    return standardD()->data;
}

void StandardPage::setData(const QVariant &data)
{
    StandardPagePrivate *d = standardD();
    if (data == d->data)
        return;
    d->data = data;
    emit dataChanged(d->data, internalSignal());
}

void StandardPage::reset()
{
    if (PageSearchBar *bar = searchBar())
        bar->searchEdit()->clear();
    Page::reset();
    setData(QVariant());
}

void StandardPage::save()
{
    if (!tabBar() && !sortBar())
        return;
    PageConfiguration configuration(type());
    if (PageTabBar *bar = tabBar())
        configuration.setCurrentTab(bar->saveSelectedTab());
    if (PageSortBar *bar = sortBar())
        configuration.setSortBy(bar->saveActiveTab());
}

void StandardPage::restore()
{
    PageConfiguration configuration(type());
    if (PageTabBar *bar = tabBar()) {
        if (!bar->restoreSelectedTab(configuration.currentTab()))
            bar->selectFirstVisibleTab();
    }
    if (PageSearchBar *bar = searchBar())
        bar->searchEdit()->clear();
    if (PageSortBar *bar = sortBar()) {
        if (!bar->restoreActiveTab(configuration.sortBy()))
            bar->setActiveItem(0);
    }
}

void StandardPage::selectedTabChanged(const QVariant &)
{
}

void StandardPage::searchChanged(const QString &)
{
}

void StandardPage::sortChanged(const QVariant &)
{
}
