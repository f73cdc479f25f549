#include "ui/windows/tabpagemanager.h"

#include "models/party/partyid.h"
#include "ui/pages/page/pagedata.h"
#include "ui/windows/fullmainfrontwidget.h"
#include "ui/windows/pagestackobject.h"
#include "ui/windows/navigationtabtype.h"
#include "ui/windows/tabpagefactory.h"
#include "ui/windows/tabpagesettingmanager.h"
#include "ui/windows/uiactivationbridge.h"
#include "ui/windows/windowcontext.h"

#include <QGuiApplication>
#include <QMenu>
#include <QTabBar>
#include <QTabWidget>

namespace {

QString tabText(const AbstractTabPage *page)
{
    const QString badge = page->tabBadgeText();
    return badge.isEmpty() ? page->tabTitle() : QStringLiteral("%1 (%2)").arg(page->tabTitle(), badge);
}

} // namespace

TabPageManager::TabPageManager(QTabWidget *tabWidget, QObject *parent)
    : QObject(parent)
    , tabs(tabWidget)
    , modifiers([] { return QGuiApplication::keyboardModifiers(); })
{
    tabs->setTabsClosable(true);
    tabs->setMovable(true);
    tabs->tabBar()->setSelectionBehaviorOnRemove(QTabBar::SelectRightTab);
    tabs->tabBar()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(tabs, &QTabWidget::tabCloseRequested, this, &TabPageManager::closePageByTab);
    connect(tabs, &QTabWidget::currentChanged, this, &TabPageManager::activeTabChanged);
    connect(tabs->tabBar(), &QWidget::customContextMenuRequested, this, &TabPageManager::showTabMenu);
}

TabPageManager::~TabPageManager() = default;

void TabPageManager::setContext(WindowContext *hub)
{
    if (!hub || contextTaken)
        return;
    contextTaken = true;
    context = hub;
    for (AbstractTabPage *page : qAsConst(pages))
        page->setContext(hub);
    if (UiActivationBridge *activation = hub->activationBridge) {
        connect(activation, &UiActivationBridge::allowOpenTabPageRequested, this, &TabPageManager::setAllowOpenPage);
        connect(activation, &UiActivationBridge::showPageRequested, this,
                [this](const PageRequest &request, const QWidget *widget) {
                    showTabPage(request, widget, callExtraData(request.pageType, request.data));
                });
    }
    if (hub->callActivator)
        setCallActivation(hub->callActivator, hub->callIndexes);
    connect(hub, &WindowContext::readyDidChange, this, &TabPageManager::readyChanged);
    readyChanged(hub->isReady());
}

QString TabPageManager::dataId(const QVariant &data)
{
    return data.toString();
}

QString TabPageManager::pageId(int pageType, const QVariant &data)
{
    return TabPageFactory::typeName(pageType) + QStringLiteral("TabId") + dataId(data);
}

void TabPageManager::setCallActivation(PageActivationAdapter *activator, CallIndexes indexes)
{
    if (!activator || callActivator)
        return;
    callActivator = activator;
    callIndexes = std::move(indexes);
    connect(activator, &PageActivationAdapter::activateRequested, this, &TabPageManager::activateCallPage);
    connect(activator, &PageActivationAdapter::updateRequested, this, &TabPageManager::updateCallPage);
}

QVariant TabPageManager::callExtraData(int pageType, const QVariant &data) const
{
    if (!callIndexes || pageType == 0 || !data.isValid())
        return QVariant();
    QString key;
    if (data.userType() == qMetaTypeId<PartyId>())
        key = data.value<PartyId>().id;
    else if (data.userType() == QMetaType::QString)
        key = data.toString();
    const QModelIndexList indexes = callIndexes(pageType, key);
    return indexes.isEmpty() ? QVariant() : QVariant::fromValue(indexes);
}

void TabPageManager::activateCallPage(const PageData &data, const QVariant &extraData)
{
    showTabPage(PageRequest{int(data.type), data.data, {}}, nullptr, extraData);
}

void TabPageManager::updateCallPage(const PageData &data, const QVariant &extraData)
{
    // Only a page that is open takes the call; nothing is opened or selected.
    if (AbstractTabPage *page = pages.value(pageId(int(data.type), data.data)))
        page->setData(data.data, extraData);
}

void TabPageManager::setAllowOpenPage(AllowOpenPage filter)
{
    openFilter = std::move(filter);
}

void TabPageManager::setModifiersSource(ModifiersSource source)
{
    modifiers = std::move(source);
}

AbstractTabPage *TabPageManager::pageAt(int index) const
{
    QWidget *widget = tabs->widget(index);
    if (!widget)
        return nullptr;
    for (AbstractTabPage *page : pages) {
        if (page->widget() == widget)
            return page;
    }
    return nullptr;
}

int TabPageManager::indexOf(const AbstractTabPage *page) const
{
    return page ? tabs->indexOf(page->widget()) : -1;
}

AbstractTabPage *TabPageManager::selectedPage() const
{
    return pageAt(tabs->currentIndex());
}

AbstractTabPage *TabPageManager::showTabPage(const PageRequest &request, const QWidget *widget,
                                             const QVariant &extraData)
{
    PageRequest effective = request;
    if (modifiers && modifiers().testFlag(Qt::ShiftModifier))
        effective.flags |= PageRequest::NewTab;
    return openPage(effective, extraData, widget);
}

AbstractTabPage *TabPageManager::associatedPage(const QWidget *widget) const
{
    if (!widget)
        return nullptr;
    AbstractTabPage *selected = selectedPage();
    if (selected && selected->isAncestorOf(widget))
        return selected;
    for (AbstractTabPage *page : pages) {
        if (page != selected && page->isAncestorOf(widget))
            return page;
    }
    return nullptr;
}

AbstractTabPage *TabPageManager::findUnpinnedPage() const
{
    AbstractTabPage *selected = selectedPage();
    if (selected && selected->isPinnable() && selected->canReplace())
        return selected;
    for (int index = 0; index < tabs->count(); ++index) {
        AbstractTabPage *page = pageAt(index);
        if (page && page != selected && page->isPinnable() && page->canReplace())
            return page;
    }
    return nullptr;
}

AbstractTabPage *TabPageManager::buildPage(int pageType, const QVariant &data, const QVariant &extraData)
{
    AbstractTabPage *page = TabPageFactory::create(pageType);
    if (!page)
        return nullptr;
    page->setContext(context);
    page->setData(data, extraData);
    page->setDelegate(this);
    page->restore();
    pages.insert(pageId(pageType, data), page);
    return page;
}

AbstractTabPage *TabPageManager::openPage(const PageRequest &request, const QVariant &extraData,
                                          const QWidget *widget)
{
    if (request.pageType == 0 || NavigationTabTools::isCompactOnlyPageType(request.pageType))
        return nullptr;
    if (openFilter && !openFilter(request))
        return nullptr;
    const QString id = pageId(request.pageType, request.data);
    AbstractTabPage *associated = associatedPage(widget);

    int index = -1;
    AbstractTabPage *page = pages.value(id);
    if (page) {
        page->setData(request.data, extraData);
        index = indexOf(page);
    } else {
        page = buildPage(request.pageType, request.data, extraData);
        if (!page)
            return nullptr;
        AbstractTabPage *reuse = nullptr;
        if (!request.flags.testFlag(PageRequest::NewTab) && page->isPinnable()) {
            if (associated && associated->canReplace()) {
                associated->setBusy(true);
                reuse = findUnpinnedPage();
                associated->setBusy(false);
            } else {
                reuse = findUnpinnedPage();
            }
            if (reuse == page)
                reuse = nullptr;
        }
        if (reuse) {
            index = replacePage(reuse, page);
        } else {
            const int after = indexOf(associated);
            index = insertTab(after < 0 ? -1 : after + 1, page);
        }
    }

    if (!request.flags.testFlag(PageRequest::NoActivation) && index >= 0) {
        if (associated) {
            if (!history.isEmpty() && history.last() == associated)
                history.append(page);
            else
                history = {associated, page};
        }
        if (tabs->currentIndex() != index) {
            if (FullMainFrontWidget *front = FullMainFrontWidget::instance())
                front->bringToBack();
            tabs->setCurrentIndex(index);
        }
    }
    return page;
}

int TabPageManager::insertTab(int index, AbstractTabPage *page)
{
    const int inserted = index < 0 ? tabs->addTab(page->widget(), QString())
                                   : tabs->insertTab(index, page->widget(), QString());
    updateTab(inserted, page);
    return inserted;
}

void TabPageManager::updateTab(int index, AbstractTabPage *page)
{
    if (index < 0)
        return;
    tabs->setTabText(index, tabText(page));
    tabs->setTabIcon(index, page->tabIcon());
    tabs->tabBar()->setTabData(index, page->isPinned());
    if (QWidget *close = tabs->tabBar()->tabButton(index, QTabBar::RightSide))
        close->setVisible(!page->isPinned());
}

int TabPageManager::replacePage(AbstractTabPage *oldPage, AbstractTabPage *newPage)
{
    const int index = indexOf(oldPage);
    newPage->setPinned(oldPage->isPinned());
    const bool wasCurrent = tabs->currentIndex() == index;
    const bool blocked = tabs->blockSignals(true);
    tabs->insertTab(index, newPage->widget(), QString());
    updateTab(index, newPage);
    if (wasCurrent)
        tabs->setCurrentIndex(index);
    tabs->blockSignals(blocked);
    removePage(oldPage);
    return indexOf(newPage);
}

void TabPageManager::removePage(AbstractTabPage *page)
{
    const QString id = pages.key(page);
    if (id.isNull())
        return;
    pages.remove(id);
    const int index = indexOf(page);
    const int position = history.lastIndexOf(page);
    if (history.size() >= 2 && position >= 0) {
        if (index != -1 && position == history.size() - 1) {
            history.removeLast();
            tabs->setCurrentIndex(indexOf(history.last()));
        } else {
            history.remove(0, position + 1);
        }
        if (history.size() == 1)
            history.clear();
    }
    if (index >= 0)
        tabs->removeTab(index);
    page->save();
    delete page;
}

void TabPageManager::pinPageByTab(int index, bool pinned)
{
    if (AbstractTabPage *page = pageAt(index))
        page->setPinned(pinned);
}

void TabPageManager::closePageByTab(int index)
{
    if (AbstractTabPage *page = pageAt(index))
        page->close(0);
}

void TabPageManager::closeOtherPagesByTab(int index)
{
    AbstractTabPage *kept = pageAt(index);
    if (!kept) {
        closePages();
        return;
    }
    const QStringList ids = pages.keys();
    for (const QString &id : ids) {
        AbstractTabPage *page = pages.value(id);
        if (page && page != kept)
            page->close(0);
    }
}

void TabPageManager::closePages()
{
    const QStringList ids = pages.keys();
    for (const QString &id : ids) {
        if (AbstractTabPage *page = pages.value(id))
            page->close(0);
    }
}

void TabPageManager::removePages()
{
    history.clear();
    while (!pages.isEmpty())
        removePage(pages.last());
}

void TabPageManager::activeTabChanged()
{
    if (updating)
        return;
    AbstractTabPage *page = selectedPage();
    if (!history.isEmpty() && history.last() != page)
        history.clear();
    emit selectedPageChanged(page);
}

void TabPageManager::tabPageIconChanged(AbstractTabPage *page, const QIcon &icon)
{
    const int index = indexOf(page);
    if (index >= 0)
        tabs->setTabIcon(index, icon);
}

void TabPageManager::tabPageTitleChanged(AbstractTabPage *page, const QString &)
{
    const int index = indexOf(page);
    if (index >= 0)
        tabs->setTabText(index, tabText(page));
}

void TabPageManager::tabPageBadgeTextChanged(AbstractTabPage *page, const QString &)
{
    const int index = indexOf(page);
    if (index >= 0)
        tabs->setTabText(index, tabText(page));
}

void TabPageManager::tabPinChanged(AbstractTabPage *page, bool)
{
    const int index = indexOf(page);
    if (index >= 0)
        updateTab(index, page);
}

void TabPageManager::closeTabPage(AbstractTabPage *page)
{
    removePage(page);
}

void TabPageManager::replaceTabPage(AbstractTabPage *page, const PageRequest &request)
{
    if (pages.contains(pageId(request.pageType, request.data)) || pages.key(page).isNull())
        return;
    AbstractTabPage *replacement = buildPage(request.pageType, request.data, QVariant());
    if (!replacement)
        return;
    replacePage(page, replacement);
}

void TabPageManager::showTabMenu(const QPoint &position)
{
    const int index = tabs->tabBar()->tabAt(position);
    AbstractTabPage *page = pageAt(index);
    QMenu menu;
    if (page && page->isPinnable()) {
        menu.addAction(page->isPinned() ? tr("Unpin tab") : tr("Pin tab"), this,
                       [this, index, page] { pinPageByTab(index, !page->isPinned()); });
    }
    if (page)
        menu.addAction(tr("Close tab"), this, [this, index] { closePageByTab(index); });
    menu.addAction(tr("Close other tabs"), this, [this, index] { closeOtherPagesByTab(index); });
    menu.exec(tabs->tabBar()->mapToGlobal(position));
}

void TabPageManager::readyChanged(bool value)
{
    if (value == ready)
        return;
    save();
    ready = value;
    restore();
}

void TabPageManager::save()
{
    if (!ready)
        return;
    savePages();
    updating = true;
    removePages();
    updating = false;
}

void TabPageManager::restore()
{
    if (!ready)
        return;
    updating = true;
    restorePages();
    updating = false;
    activeTabChanged();
}

void TabPageManager::savePages()
{
    QList<TabPageSettingData> list;
    for (int index = 0; index < tabs->count(); ++index) {
        AbstractTabPage *page = pageAt(index);
        if (!page)
            continue;
        TabPageSettingData entry;
        entry.id = pages.key(page);
        entry.pageType = page->type();
        entry.data = dataId(page->data());
        entry.pinned = page->isPinned();
        entry.active = index == tabs->currentIndex();
        list.append(entry);
    }
    TabPageSettingManager::save(list);
}

void TabPageManager::restorePages()
{
    QList<TabPageSettingData> stored;
    TabPageSettingManager::restore(stored);
    for (const TabPageSettingData &entry : qAsConst(stored)) {
        const std::optional<QVariant> data = TabPageFactory::resolve(entry.pageType, entry.data);
        if (!data)
            continue;
        PageRequest request;
        request.pageType = entry.pageType;
        request.data = *data;
        request.flags = PageRequest::NewTab;
        if (!entry.active)
            request.flags |= PageRequest::NoActivation;
        AbstractTabPage *page = openPage(request, QVariant(), nullptr);
        if (page && entry.pinned)
            page->setPinned(true);
    }
    if (tabs->count() > 0 && tabs->currentIndex() < 0)
        tabs->setCurrentIndex(0);
}
