#include "ui/pages/compound/compoundpage.h"

#include "ui/core/handlers/qwidgetfocuschain.h"
#include "ui/pages/page/pagedata.h"
#include "ui/pages/page/pageexpandgroup.h"
#include "ui/pages/page/pagefactory.h"
#include "ui/widgets/focushintwidget.h"

#include <QBoxLayout>
#include <QScrollArea>

CompoundPagePrivate::CompoundPagePrivate(PageType type, CompoundPageDelegate *delegate)
    : PagePrivate(type)
    , delegate(delegate)
{
}

CompoundPagePrivate::CompoundPagePrivate(PageType type, CompoundPageDelegate *delegate, PageLayout *layout)
    : PagePrivate(type, layout)
    , delegate(delegate)
{
}

CompoundPagePrivate::~CompoundPagePrivate() = default;

CompoundPage *CompoundPagePrivate::compound() const
{
    return static_cast<CompoundPage *>(q);
}

void CompoundPagePrivate::initializeCompound()
{
    // The compound page does not follow its own content for activation.
    q->setFlag(ManualActivation, true);
    QObject::connect(q, &Page::expandedChanged, q, [this](bool expanded) { expandedChanged(expanded); });
    if (delegate) {
        delegate->setParent(q);
        delegate->setPage(compound());
    }
}

void CompoundPagePrivate::expandableChanged(bool on)
{
    // Replaces the base behaviour: the sub-pages follow, the listeners of
    // the compound page hear nothing.
    for (Page *page : compound()->pages())
        page->setExpandable(on);
}

void CompoundPagePrivate::expandedChanged(bool expanded)
{
    for (Page *page : compound()->pages())
        page->setExpanded(expanded);
}

void CompoundPagePrivate::expandedChanged(Page *, bool expanded)
{
    q->setExpanded(expanded);
}

void CompoundPagePrivate::closeRequested(Page *page, PageCloseReason)
{
    disconnectPage(page);
    compound()->removePage(page, true);
}

void CompoundPagePrivate::replaceRequested(Page *page, const PageData &data)
{
    if (delegate)
        delegate->replacePage(page, data, true);
}

void CompoundPagePrivate::connectPage(Page *page)
{
    disconnectPage(page);
    QList<QMetaObject::Connection> &connections = pageConnections[page];
    connections << QObject::connect(page, &Page::expandedChanged, q,
                                    [this, page](bool expanded) { expandedChanged(page, expanded); });
    connections << QObject::connect(page, &Page::closeRequested, q,
                                    [this, page](PageCloseReason reason, Page::InternalSignal) {
                                        closeRequested(page, reason);
                                    });
    connections << QObject::connect(page, &Page::replaceRequested, q,
                                    [this, page](const PageData &data, Page::InternalSignal) {
                                        replaceRequested(page, data);
                                    });
}

void CompoundPagePrivate::disconnectPage(Page *page)
{
    for (const QMetaObject::Connection &connection : pageConnections.take(page))
        QObject::disconnect(connection);
}

void CompoundPagePrivate::setupPage(Page *page, int)
{
    page->setActivatable(q->isActivatable());
    page->setExpandable(q->isExpandable());
    page->setExpanded(q->stateFlagOn(Expanded));
}

void CompoundPagePrivate::pageAboutToBeInserted(Page *page, int index)
{
    emit compound()->pageAboutToBeInserted(page, index);
    page->restore();
    setupPage(page, index);
    connectPage(page);
}

void CompoundPagePrivate::pageInserted(Page *page, int index)
{
    emit compound()->pageInserted(page, index);
}

void CompoundPagePrivate::pageAboutToBeRemoved(Page *page, int index)
{
    emit compound()->pageAboutToBeRemoved(page, index);
    disconnectPage(page);
    page->save();
}

void CompoundPagePrivate::pageRemoved(Page *page, int index)
{
    emit compound()->pageRemoved(page, index);
}

CompoundPage::CompoundPage(CompoundPagePrivate *d, QWidget *parent)
    : Page(d, parent)
{
    d->initializeCompound();
}

CompoundPage::~CompoundPage()
{
    CompoundPagePrivate *d = compoundD();
    const QList<Page *> connected = d->pageConnections.keys();
    for (Page *page : connected)
        d->disconnectPage(page);
}

CompoundPagePrivate *CompoundPage::compoundD() const
{
    return static_cast<CompoundPagePrivate *>(d_ptr.get());
}

CompoundPageDelegate *CompoundPage::delegate() const
{
    return compoundD()->delegate;
}

bool CompoundPage::containsPage(Page *page) const
{
    return pageIndex(page) != -1;
}

bool CompoundPage::containsPageIf(const Predicate &predicate) const
{
    return pageIndexIf(predicate) != -1;
}

bool CompoundPage::containsPageBy(PageType type) const
{
    return pageIndexBy(type) != -1;
}

int CompoundPage::pageIndexBy(PageType type) const
{
    return pageIndexIf([type](Page *page) { return page && page->type() == type; });
}

void CompoundPage::removePage(Page *page, bool animated)
{
    if (page)
        removePageAt(pageIndex(page), animated);
}

void CompoundPage::removePageIf(const Predicate &predicate, bool animated)
{
    removePageAt(pageIndexIf(predicate), animated);
}

void CompoundPage::removePageBy(PageType type, bool animated)
{
    removePageAt(pageIndexBy(type), animated);
}

void CompoundPage::replacePage(Page *oldPage, Page *newPage, bool animated)
{
    if (!oldPage || !newPage || oldPage == newPage)
        return;
    const int position = pageIndex(oldPage);
    if (position == -1)
        return;
    removePageAt(position, animated);
    insertPage(position, newPage, animated);
}

void CompoundPage::setDataManager(DataManager *manager)
{
    for (Page *page : pages())
        page->setDataManager(manager);
    if (CompoundPageDelegate *owner = delegate()) {
        if (PageProvider *provider = owner->provider())
            provider->setDataManager(manager);
    }
}

void CompoundPage::save()
{
    for (Page *page : pages())
        page->save();
}

void CompoundPage::restore()
{
    for (Page *page : pages())
        page->restore();
}

void CompoundCommonPagePrivate::pageInserted(Page *page, int index)
{
    ensureAutoHide();
    CompoundPagePrivate::pageInserted(page, index);
}

void CompoundCommonPagePrivate::pageRemoved(Page *page, int index)
{
    ensureAutoHide();
    CompoundPagePrivate::pageRemoved(page, index);
}

void CompoundCommonPagePrivate::ensureAutoHide()
{
    if (autoHide)
        q->setVisible(!pageList.isEmpty());
}

CompoundCommonPage::CompoundCommonPage(CompoundCommonPagePrivate *d, QWidget *parent)
    : CompoundPage(d, parent)
{
}

CompoundCommonPagePrivate *CompoundCommonPage::commonD() const
{
    return static_cast<CompoundCommonPagePrivate *>(d_ptr.get());
}

bool CompoundCommonPage::autoHide() const
{
    return commonD()->autoHide;
}

void CompoundCommonPage::setAutoHide(bool on)
{
    if (commonD()->autoHide == on)
        return;
    commonD()->autoHide = on;
    commonD()->ensureAutoHide();
}

int CompoundCommonPage::pageIndex(Page *page) const
{
    return commonD()->pageList.indexOf(page);
}

int CompoundCommonPage::pageIndexIf(const Predicate &predicate) const
{
    const QList<Page *> &list = commonD()->pageList;
    for (int i = 0; i < list.size(); ++i) {
        if (predicate && predicate(list.at(i)))
            return i;
    }
    return -1;
}

int CompoundCommonPage::pageCount() const
{
    return commonD()->pageList.size();
}

Page *CompoundCommonPage::pageAt(int index) const
{
    return commonD()->pageList.value(index, nullptr);
}

QList<Page *> CompoundCommonPage::pages() const
{
    return commonD()->pageList;
}

void CompoundCommonPage::addPage(Page *page, bool animated)
{
    insertPage(pageCount(), page, animated);
}

void CompoundCommonPage::insertPage(int index, Page *page, bool)
{
    if (!page || containsPage(page))
        return;
    const int position = qBound(0, index, pageCount());
    CompoundCommonPagePrivate *d = commonD();
    d->pageAboutToBeInserted(page, position);
    d->pageList.insert(position, page);
    d->pageInserted(page, position);
}

void CompoundCommonPage::removePageAt(int index, bool)
{
    CompoundCommonPagePrivate *d = commonD();
    if (index < 0 || index >= d->pageList.size() || !d->pageList.at(index))
        return;
    Page *page = d->pageList.at(index);
    d->pageAboutToBeRemoved(page, index);
    d->pageList.removeAt(index);
    d->pageRemoved(page, index);
}

void CompoundCommonPage::removePages(bool animated)
{
    while (pageCount() > 0)
        removePageAt(pageCount() - 1, animated);
}

ExpandableListPagePrivate::ExpandableListPagePrivate(CompoundPageDelegate *delegate)
    : CompoundCommonPagePrivate(PageType::ExpandableList, delegate)
{
}

void ExpandableListPagePrivate::initializeList()
{
    q->setExpandable(true);
    pagesGroup = new PageExpandGroup(q);
    pagesGroup->setExpandLimit(3);
    QObject::connect(pagesGroup, &PageExpandGroup::expandedChanged, q,
                     [this](const QVariant &, Page *page, bool expanded) { groupExpandedChanged(page, expanded); });
    placeholderWidget = new QWidget;
    pagesLayout = new QBoxLayout(QBoxLayout::TopToBottom);
    pagesLayout->setContentsMargins(0, 0, 0, 0);
    pagesLayout->setSpacing(1);
    pagesLayout->addWidget(placeholderWidget, 1);
    auto *container = new QWidget;
    container->setLayout(pagesLayout);
    container->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto *scroll = new TabFocusSkipWidget<QScrollArea>;
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(container);
    q->setContentWidget(scroll);
}

void ExpandableListPagePrivate::setupPage(Page *page, int index)
{
    CompoundCommonPagePrivate::setupPage(page, index);
    page->setClosePolicy(CloseButton);
}

void ExpandableListPagePrivate::pageInserted(Page *page, int index)
{
    const bool expanded = page->stateFlagOn(Expanded);
    if (expanded)
        placeholderWidget->hide();
    pagesLayout->insertWidget(index, page, expanded ? 1 : 0);
    pagesGroup->addPage(page);
    QLayoutItem *before = index > 0 ? pagesLayout->itemAt(index - 1) : nullptr;
    QWidgetFocusChain::setOrderAfter(page, before ? before->widget() : nullptr);
    CompoundCommonPagePrivate::pageInserted(page, index);
}

void ExpandableListPagePrivate::pageAboutToBeRemoved(Page *page, int index)
{
    CompoundPagePrivate::pageAboutToBeRemoved(page, index);
    const bool expanded = page->stateFlagOn(Expanded);
    pagesGroup->removePage(page);
    pagesLayout->removeWidget(page);
    if (expanded)
        showHidePlaceholderWidget();
}

void ExpandableListPagePrivate::showHidePlaceholderWidget()
{
    placeholderWidget->setVisible(!pagesGroup->isAnyExpanded());
}

void ExpandableListPagePrivate::groupExpandedChanged(Page *page, bool expanded)
{
    if (expanded || pagesGroup->isAnyExpanded())
        placeholderWidget->hide();
    pagesLayout->setStretchFactor(page, expanded ? 1 : 0);
    if (!expanded && !pagesGroup->isAnyExpanded())
        placeholderWidget->show();
}

ExpandableListPage::ExpandableListPage(CompoundPageDelegate *delegate, QWidget *parent)
    : ExpandableListPage(new ExpandableListPagePrivate(delegate), parent)
{
}

ExpandableListPage::ExpandableListPage(ExpandableListPagePrivate *d, QWidget *parent)
    : CompoundCommonPage(d, parent)
{
    d->initializeList();
}

ExpandableListPagePrivate *ExpandableListPage::listD() const
{
    return static_cast<ExpandableListPagePrivate *>(d_ptr.get());
}

PageExpandGroup *ExpandableListPage::pagesGroup() const
{
    return listD()->pagesGroup;
}

QWidget *ExpandableListPage::placeholderWidget() const
{
    return listD()->placeholderWidget;
}

void ExpandableListPage::insertPage(int index, Page *page, bool animated)
{
    if (!page)
        return;
    if (containsPage(page)) {
        page->setExpanded(true);
        return;
    }
    CompoundCommonPage::insertPage(index, page, animated);
}

CompoundPageDelegate::CompoundPageDelegate(QObject *parent)
    : CompoundPageDelegate(new PageProvider(nullptr), parent)
{
}

CompoundPageDelegate::CompoundPageDelegate(PageProvider *provider, QObject *parent)
    : CompoundPageDelegate(new CompoundPageDelegatePrivate, parent)
{
    d_ptr->provider = provider ? provider : new PageProvider(nullptr);
    d_ptr->provider->setParent(this);
}

CompoundPageDelegate::CompoundPageDelegate(CompoundPageDelegatePrivate *d, QObject *parent)
    : QObject(parent)
    , d_ptr(d)
{
    d_ptr->q = this;
    if (d_ptr->provider)
        d_ptr->provider->setParent(this);
}

CompoundPageDelegate::~CompoundPageDelegate() = default;

CompoundPage *CompoundPageDelegate::page() const
{
    return d_ptr->compoundPage;
}

PageProvider *CompoundPageDelegate::provider() const
{
    return d_ptr->provider;
}

void CompoundPageDelegate::setPage(CompoundPage *page)
{
    if (!page || d_ptr->compoundPage)
        return;
    d_ptr->compoundPage = page;
    PageProvider *provider = d_ptr->provider;
    connect(page, &CompoundPage::pageAboutToBeRemoved, provider, [provider](Page *removed, int) {
        provider->blockPage(removed);
    });
    connect(page, &CompoundPage::pageRemoved, provider, [provider](Page *removed, int) {
        provider->freePage(removed);
    });
}

void CompoundPageDelegate::addPage(const PageData &data, bool animated)
{
    CompoundPage *bound = d_ptr->compoundPage;
    if (!bound || !d_ptr->provider)
        return;
    if (Page *subPage = d_ptr->provider->getPage(data)) {
        bound->addPage(subPage, animated);
        emit pageProvided(subPage);
    }
}

void CompoundPageDelegate::insertPage(int index, const PageData &data, bool animated)
{
    CompoundPage *bound = d_ptr->compoundPage;
    if (!bound || !d_ptr->provider)
        return;
    if (Page *subPage = d_ptr->provider->getPage(data)) {
        bound->insertPage(index, subPage, animated);
        emit pageProvided(subPage);
    }
}

void CompoundPageDelegate::replacePage(Page *oldPage, const PageData &data, bool animated)
{
    CompoundPage *bound = d_ptr->compoundPage;
    if (!oldPage || !bound || !d_ptr->provider)
        return;
    if (Page *subPage = d_ptr->provider->getPage(data)) {
        bound->replacePage(oldPage, subPage, animated);
        emit pageProvided(subPage);
    }
}

CompoundPageProvidingListener::CompoundPageProvidingListener(QObject *parent)
    : QObject(parent)
{
}

CompoundPageProvidingListener::~CompoundPageProvidingListener()
{
    stopListen();
}

void CompoundPageProvidingListener::startListen(CompoundPage *page)
{
    if (!page || listenedPages.contains(page))
        return;
    listenedPages.append(page);
    Entry entry{page, {}, {}};
    entry.destroyed = connect(page, &QObject::destroyed, this, [this, page] {
        const int index = listenedPages.indexOf(page);
        if (index < 0)
            return;
        listenedPages.removeAt(index);
        for (int i = 0; i < entries.size(); ++i) {
            if (entries.at(i).page == page) {
                disconnect(entries.at(i).provided);
                entries.removeAt(i);
                break;
            }
        }
    });
    if (CompoundPageDelegate *delegate = page->delegate())
        entry.provided = connect(delegate, &CompoundPageDelegate::pageProvided, this,
                                 &CompoundPageProvidingListener::trigger);
    entries.append(entry);
}

void CompoundPageProvidingListener::stopListen(CompoundPage *page)
{
    if (!listenedPages.removeOne(page))
        return;
    for (int i = 0; i < entries.size(); ++i) {
        if (entries.at(i).page == page) {
            disconnect(entries.at(i).destroyed);
            disconnect(entries.at(i).provided);
            entries.removeAt(i);
            break;
        }
    }
}

void CompoundPageProvidingListener::stopListen()
{
    while (!listenedPages.isEmpty())
        stopListen(listenedPages.first());
}

void CompoundPageProvidingListener::trigger()
{
    emit triggered();
}
