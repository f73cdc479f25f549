#include "ui/windows/pagestackobject.h"

#include "ui/pages/page/page.h"
#include "ui/pages/page/pagebuilder.h"
#include "ui/pages/page/pagefactory.h"
#include "ui/widgets/stackedwidget.h"

#include <QHash>
#include <QLayout>
#include <QPointer>

namespace {

constexpr int cacheLimitPerType = 3;
constexpr int releasedLimit = 10;

// The close flag a page header understands beyond Close and Back: a page
// that carries it keeps both controls when it becomes the root again.
constexpr int keepControlsFlag = 4;

} // namespace

class PageStackObjectPrivate
{
public:
    struct PageItem
    {
        QString key;
        Page *page = nullptr;
    };

    explicit PageStackObjectPrivate(PageStackObject *q)
        : q(q)
    {
    }

    Page *pageFor(const PageData &data);
    Page *createPage(PageType type);
    void forget(Page *page);
    void release(Page *page);
    void connectPage(Page *page);
    void disconnectPage(Page *page);
    void applyCloseFlags(Page *page, bool root);

    void onPushingStarted(QWidget *widget);
    void onPushed(QWidget *widget);
    void onPoppingStarted(QWidget *widget);
    void onPopped(QWidget *widget);
    void onRemoved(QWidget *widget);
    void onCloseRequested(Page *page, PageCloseReason reason);
    void onReplaceRequested(Page *page, const PageData &data);

    DataManager *dataManager = nullptr;
    QPointer<StackedWidget> widget{new StackedWidget};
    PageStackObject::ClosePolicy closePolicy{14};
    PageStackObject::AcceptFunction accept;
    PageStackObject::FactoryFunction factory;
    QHash<PageType, QList<PageItem>> cache;
    QList<Page *> released;
    PageStackObject *q;
};

static Page *defaultFactory(PageType type, PageStackObject *stack)
{
    return CommonPageBuilder(new PageFactory).build(type, stack->widget());
}

Page *PageStackObjectPrivate::createPage(PageType type)
{
    for (int i = 0; i < released.size(); ++i) {
        if (released.at(i)->type() == type)
            return released.takeAt(i);
    }
    Page *page = factory ? factory(type, q) : nullptr;
    if (page)
        page->setDataManager(dataManager);
    return page;
}

Page *PageStackObjectPrivate::pageFor(const PageData &data)
{
    if (data.type == PageType::Invalid)
        return nullptr;
    const QString key = data.cacheKey();
    QList<PageItem> &items = cache[data.type];
    for (const PageItem &item : qAsConst(items)) {
        if (item.key == key)
            return item.page;
    }
    Page *page = nullptr;
    if (items.size() < cacheLimitPerType) {
        page = createPage(data.type);
        if (page)
            items.append({key, page});
    } else {
        // The oldest page of the kind takes the new data, even while shown.
        page = items.takeFirst().page;
        items.append({key, page});
    }
    if (items.isEmpty())
        cache.remove(data.type);
    return page;
}

void PageStackObjectPrivate::forget(Page *page)
{
    auto it = cache.find(page->type());
    if (it == cache.end())
        return;
    for (int i = 0; i < it->size(); ++i) {
        if (it->at(i).page == page) {
            it->removeAt(i);
            break;
        }
    }
    if (it->isEmpty())
        cache.erase(it);
}

void PageStackObjectPrivate::release(Page *page)
{
    if (released.contains(page))
        return;
    released.append(page);
    if (released.size() > releasedLimit)
        released.takeFirst()->deleteLater();
}

void PageStackObjectPrivate::connectPage(Page *page)
{
    QObject::connect(page, &Page::closeRequested, q,
                     [this, page](PageCloseReason reason, Page::InternalSignal) { onCloseRequested(page, reason); });
    QObject::connect(page, &Page::replaceRequested, q,
                     [this, page](const PageData &data, Page::InternalSignal) { onReplaceRequested(page, data); });
}

void PageStackObjectPrivate::disconnectPage(Page *page)
{
    QObject::disconnect(page, nullptr, q, nullptr);
}

void PageStackObjectPrivate::applyCloseFlags(Page *page, bool root)
{
    const int policy = int(closePolicy);
    PageClosePolicy flags = page->closePolicy();
    const bool close = root ? (policy & (PageStackObject::RootClose | PageStackObject::AllClose))
                            : (policy & (PageStackObject::RootClose | PageStackObject::AllClose
                                         | PageStackObject::PushedClose));
    const bool back = root ? (policy & PageStackObject::RootBack) : true;
    flags.setFlag(CloseButton, close);
    flags.setFlag(BackButton, back);
    page->setClosePolicy(flags);
}

void PageStackObjectPrivate::onPushingStarted(QWidget *w)
{
    auto *page = qobject_cast<Page *>(w);
    if (!page)
        return;
    page->restore();
    applyCloseFlags(page, widget->indexOf(page) == 0);
    emit q->pagePushingStarted(page);
}

void PageStackObjectPrivate::onPushed(QWidget *w)
{
    auto *page = qobject_cast<Page *>(w);
    if (!page)
        return;
    disconnectPage(page);
    connectPage(page);
    emit q->pagePushed(page);
}

void PageStackObjectPrivate::onPoppingStarted(QWidget *w)
{
    auto *page = qobject_cast<Page *>(w);
    if (!page)
        return;
    disconnectPage(page);
    page->save();
    forget(page);
    emit q->pagePoppingStarted(page);
}

void PageStackObjectPrivate::onPopped(QWidget *w)
{
    auto *page = qobject_cast<Page *>(w);
    if (!page)
        return;
    page->reset();
    emit q->pagePopped(page);
    release(page);
}

void PageStackObjectPrivate::onRemoved(QWidget *w)
{
    auto *page = qobject_cast<Page *>(w);
    if (!page)
        return;
    disconnectPage(page);
    if (auto *root = qobject_cast<Page *>(widget->widget(0))) {
        const int flags = int(root->closePolicy());
        PageClosePolicy policy = root->closePolicy();
        const bool both = flags & (BackButton | keepControlsFlag);
        policy.setFlag(CloseButton, both);
        policy.setFlag(BackButton, both);
        root->setClosePolicy(policy);
    }
    page->save();
    forget(page);
    page->reset();
    emit q->pageRemoved(page);
    release(page);
}

void PageStackObjectPrivate::onCloseRequested(Page *page, PageCloseReason reason)
{
    if (reason == PageCloseReason::Close) {
        q->popPages(true);
        return;
    }
    disconnectPage(page);
    q->removePage(page, true);
}

void PageStackObjectPrivate::onReplaceRequested(Page *page, const PageData &data)
{
    disconnectPage(page);
    q->removePage(page, false);
    if (accept && !accept(data))
        return;
    if (Page *next = pageFor(data)) {
        next->setData(data.data);
        widget->raiseWidget(next, false);
    }
}

PageStackObject::PageStackObject(QObject *parent)
    : PageStackObject(AcceptFunction(), FactoryFunction(), parent)
{
}

PageStackObject::PageStackObject(FactoryFunction factory, QObject *parent)
    : PageStackObject(AcceptFunction(), std::move(factory), parent)
{
}

PageStackObject::PageStackObject(AcceptFunction accept, QObject *parent)
    : PageStackObject(std::move(accept), FactoryFunction(), parent)
{
}

PageStackObject::PageStackObject(AcceptFunction accept, FactoryFunction factory, QObject *parent)
    : QObject(parent)
    , d(std::make_unique<PageStackObjectPrivate>(this))
{
    qRegisterMetaType<Page *>("Page*");
    d->accept = std::move(accept);
    d->factory = factory ? std::move(factory) : FactoryFunction(&defaultFactory);
    StackedWidget *w = d->widget;
    connect(w, &StackedWidget::widgetPushingStarted, this, [this](QWidget *p) { d->onPushingStarted(p); });
    connect(w, &StackedWidget::widgetPushed, this, [this](QWidget *p) { d->onPushed(p); });
    connect(w, &StackedWidget::widgetPoppingStarted, this, [this](QWidget *p) { d->onPoppingStarted(p); });
    connect(w, &StackedWidget::widgetPopped, this, [this](QWidget *p) { d->onPopped(p); });
    connect(w, &StackedWidget::widgetRemoved, this, [this](QWidget *p) { d->onRemoved(p); });
}

PageStackObject::~PageStackObject()
{
    // No late signal of the stacked widget may reach a half-destroyed stack.
    if (d->widget)
        disconnect(d->widget, nullptr, this, nullptr);
}

StackedWidget *PageStackObject::widget() const
{
    return d->widget;
}

PageStackObject::ClosePolicy PageStackObject::closePolicy() const
{
    return d->closePolicy;
}

void PageStackObject::setClosePolicy(ClosePolicy policy)
{
    d->closePolicy = policy;
}

bool PageStackObject::autoHide() const
{
    return d->widget && d->widget->autoHide();
}

void PageStackObject::setAutoHide(bool autoHide)
{
    if (d->widget)
        d->widget->setAutoHide(autoHide);
}

int PageStackObject::count() const
{
    return d->widget ? d->widget->count() : 0;
}

int PageStackObject::layoutCount() const
{
    return d->widget && d->widget->layout() ? d->widget->layout()->count() : 0;
}

bool PageStackObject::contains(PageType type) const
{
    return d->cache.contains(type);
}

Page *PageStackObject::pageAt(int index) const
{
    if (!d->widget || index < 0 || index >= d->widget->count())
        return nullptr;
    return qobject_cast<Page *>(d->widget->widget(index));
}

void PageStackObject::pushPage(const PageData &data, bool animated)
{
    if (!d->widget || (d->accept && !d->accept(data)))
        return;
    Page *page = d->pageFor(data);
    if (!page)
        return;
    page->setData(data.data);
    d->widget->raiseWidget(page, animated);
}

void PageStackObject::pushRootPage(const PageData &data, bool animated)
{
    if (!d->widget || (d->accept && !d->accept(data)))
        return;
    Page *page = d->pageFor(data);
    if (!page)
        return;
    page->setData(data.data);
    StackedWidget *w = d->widget;
    if (w->count() == 0) {
        w->pushWidget(page, animated);
    } else if (w->widget(0) == page) {
        w->popToIndex(0, animated);
    } else {
        if (w->contains(page))
            w->removeWidget(page, false);
        w->popToIndex(-1, false);
        // Removing the page released it: it is on its way back in.
        d->released.removeAll(page);
        // Popping dropped the cache entries of the pages popped; the page
        // pushed again keeps its entry.
        bool cached = false;
        for (const auto &item : qAsConst(d->cache[page->type()]))
            cached = cached || item.page == page;
        if (!cached)
            d->cache[page->type()].append({data.cacheKey(), page});
        // Its removal reset the page: it takes the data again.
        page->setData(data.data);
        w->pushWidget(page, false);
    }
}

void PageStackObject::popPages(bool animated)
{
    if (d->widget)
        d->widget->popToIndex(-1, animated);
}

void PageStackObject::removePage(PageType type, bool animated)
{
    const auto it = d->cache.constFind(type);
    if (it == d->cache.constEnd() || it->isEmpty())
        return;
    removePage(it->last().page, animated);
}

void PageStackObject::removePage(Page *page, bool animated)
{
    if (d->widget && page && d->widget->contains(page))
        d->widget->removeWidget(page, animated);
}

void PageStackObject::setDataManager(DataManager *manager)
{
    if (d->dataManager == manager)
        return;
    d->dataManager = manager;
    for (const auto &items : qAsConst(d->cache)) {
        for (const auto &item : items)
            item.page->setDataManager(manager);
    }
}

void PageStackObject::save()
{
    for (const auto &items : qAsConst(d->cache)) {
        for (const auto &item : items)
            item.page->save();
    }
}

void PageStackObject::restore()
{
    for (const auto &items : qAsConst(d->cache)) {
        for (const auto &item : items)
            item.page->restore();
    }
}
