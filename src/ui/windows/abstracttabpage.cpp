#include "ui/windows/abstracttabpage.h"

void AbstractTabPagePrivate::iconChanged(const QIcon &icon)
{
    if (delegate)
        delegate->tabPageIconChanged(owner, icon);
}

void AbstractTabPagePrivate::titleChanged(const QString &title)
{
    if (delegate)
        delegate->tabPageTitleChanged(owner, title);
}

void AbstractTabPagePrivate::badgeTextChanged(const QString &text)
{
    if (delegate)
        delegate->tabPageBadgeTextChanged(owner, text);
}

void AbstractTabPagePrivate::pinChanged(bool pinned)
{
    if (delegate)
        delegate->tabPinChanged(owner, pinned);
}

void AbstractTabPagePrivate::requestBack()
{
    if (delegate)
        delegate->closeTabPage(owner);
}

void AbstractTabPagePrivate::requestReplace(const PageRequest &request)
{
    if (delegate)
        delegate->replaceTabPage(owner, request);
}

AbstractTabPage::AbstractTabPage(AbstractTabPagePrivate *d)
    : d_ptr(d)
{
    d_ptr->owner = this;
}

AbstractTabPage::~AbstractTabPage()
{
    delete d_ptr;
}

void AbstractTabPage::setDelegate(TabPageDelegate *delegate)
{
    d_ptr->delegate = delegate;
}

TabPageDelegate *AbstractTabPage::delegate() const
{
    return d_ptr->delegate;
}

bool AbstractTabPage::canReplace() const
{
    const State current = state();
    return !current.testFlag(Pinned) && !current.testFlag(Busy);
}

void AbstractTabPage::pushPage(const PageData &, bool)
{
}

void AbstractTabPage::popPage(PageType)
{
}

void AbstractTabPage::setPinned(bool on)
{
    if (isPinned() == on)
        return;
    if (on && !isPinnable())
        return;
    setStateFlag(Pinned, on);
    d_ptr->pinChanged(on);
}
