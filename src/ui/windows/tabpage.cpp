#include "ui/windows/tabpage.h"

#include "data/hub/datamanager.h"
#include "ui/pages/page/page.h"
#include "ui/pages/page/pagebuilder.h"
#include "ui/pages/page/pageheader.h"
#include "ui/windows/windowcontext.h"

void TabPagePrivate::pinChanged(bool pinned)
{
    if (page)
        page->setPinned(pinned);
    AbstractTabPagePrivate::pinChanged(pinned);
}

bool TabPagePrivate::isSourceBusy() const
{
    return page && page->flagOn(Busy);
}

QIcon TabPagePrivate::sourceTabIcon() const
{
    return QIcon();
}

Page *TabPage::buildPage(int type)
{
    ExtendedPageBuilder builder;
    builder.setHeaderButtonSize(QSize(19, 19));
    return builder.build(PageType(type), nullptr);
}

TabPage::TabPage(int type)
    : TabPage(new TabPagePrivate, type, buildPage(type))
{
}

TabPage::TabPage(int type, QWidget *content)
    : TabPage(new TabPagePrivate, type, content)
{
}

TabPage::TabPage(TabPagePrivate *d, int type, QWidget *content)
    : AbstractTabPage(d)
    , pageType(type)
    , content(content)
{
    d->page = qobject_cast<Page *>(content);
    if (Page *hosted = d->page) {
        d->connections << QObject::connect(hosted, &Page::flagsChanged, hosted,
                                           [this](PageFlags, PageFlags changed) {
                                               if (changed.testFlag(::Busy))
                                                   updateBusy();
                                           });
        updateBusy();
    }
}

TabPage::~TabPage()
{
    TabPagePrivate *d = tabD();
    // No late signal of the page reaches the owner.
    for (const QMetaObject::Connection &connection : std::exchange(d->connections, {}))
        QObject::disconnect(connection);
    if (d->page)
        d->page->reset();
    if (content)
        content->deleteLater();
}

Page *TabPage::page() const
{
    return tabD()->page;
}

void TabPage::save()
{
    if (Page *hosted = page())
        hosted->save();
}

void TabPage::restore()
{
    if (Page *hosted = page())
        hosted->restore();
}

void TabPage::setContext(WindowContext *context)
{
    // The page takes the data hub; a missing one is ignored.
    if (context && context->dataManager && page())
        page()->setDataManager(context->dataManager);
}

QIcon TabPage::tabIcon() const
{
    return icon;
}

void TabPage::setTabIcon(const QIcon &value)
{
    if (icon.isNull() && value.isNull())
        return;
    icon = value;
    d_ptr->iconChanged(icon.isNull() ? tabIcon() : icon);
}

QString TabPage::tabTitle() const
{
    if (!title.isEmpty())
        return title;
    Page *hosted = page();
    return hosted && hosted->header() ? hosted->header()->name() : QString();
}

void TabPage::setTabTitle(const QString &value)
{
    if (title == value)
        return;
    title = value;
    d_ptr->titleChanged(title);
}

QString TabPage::tabBadgeText() const
{
    return badge;
}

void TabPage::setTabBadgeText(const QString &text)
{
    if (badge == text)
        return;
    badge = text;
    d_ptr->badgeTextChanged(badge);
}

void TabPage::setDelegate(TabPageDelegate *delegate)
{
    // Only the first owner is taken.
    if (!delegate || this->delegate())
        return;
    AbstractTabPage::setDelegate(delegate);
    followPage();
}

void TabPage::followPage()
{
    TabPagePrivate *d = tabD();
    Page *hosted = d->page;
    if (!hosted)
        return;
    d->connections << QObject::connect(hosted, &Page::pinnedChanged, hosted,
                                       [this](bool pinned) { setPinned(pinned); });
    setPinned(hosted->stateFlagOn(::Pinned));
    d->connections << QObject::connect(hosted, &Page::closeRequested, hosted,
                                       [d](PageCloseReason, Page::InternalSignal) { d->requestBack(); });
    d->connections << QObject::connect(hosted, &Page::replaceRequested, hosted,
                                       [d](const PageData &data, Page::InternalSignal) {
                                           d->requestReplace(PageRequest{int(data.type), data.data, {}});
                                       });
    if (PageHeader *header = hosted->header())
        d->connections << QObject::connect(header, &PageHeader::nameChanged, hosted, [this, d](const QString &name) {
            if (title.isEmpty())
                d->titleChanged(name);
        });
}

bool TabPage::isPinnable() const
{
    if (Page *hosted = page())
        return hosted->isPinnable();
    return pinnable;
}

void TabPage::setPinnable(bool value)
{
    if (Page *hosted = page())
        hosted->setPinnable(value);
    pinnable = value;
}

int TabPage::type() const
{
    return pageType;
}

QVariant TabPage::data() const
{
    if (Page *hosted = page())
        return hosted->data();
    return pageData;
}

QVariant TabPage::extraData() const
{
    return page() ? QVariant() : pageExtraData;
}

void TabPage::setData(const QVariant &data, const QVariant &extraData)
{
    if (Page *hosted = page()) {
        hosted->setData(data);
        return;
    }
    pageData = data;
    pageExtraData = extraData;
}

QWidget *TabPage::widget() const
{
    return content;
}

bool TabPage::isAncestorOf(const QWidget *widget) const
{
    return content && widget && (content == widget || content->isAncestorOf(widget));
}

void TabPage::close(int reason)
{
    if (Page *hosted = page()) {
        // The page answers through its close request.
        hosted->close(PageCloseReason(reason));
        return;
    }
    if (closeGuard && !closeGuard(reason))
        return;
    d_ptr->requestBack();
}

AbstractTabPage::State TabPage::state() const
{
    return flags;
}

void TabPage::setStateFlag(StateFlag flag, bool on)
{
    flags.setFlag(flag, on);
}

void TabPage::setCloseGuard(CloseGuard guard)
{
    closeGuard = std::move(guard);
}

void TabPage::requestReplace(const PageRequest &request)
{
    d_ptr->requestReplace(request);
}

void TabPage::updateBusy()
{
    setStateFlag(Busy, tabD()->isSourceBusy());
}

void TabPage::updateTabIcon()
{
    setTabIcon(tabD()->sourceTabIcon());
}
