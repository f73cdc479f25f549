#include "ui/windows/tabpage.h"

TabPage::TabPage(int type, QWidget *content)
    : AbstractTabPage(new AbstractTabPagePrivate)
    , pageType(type)
    , content(content)
{
}

TabPage::~TabPage()
{
    if (content)
        content->deleteLater();
}

void TabPage::save()
{
}

void TabPage::restore()
{
}

void TabPage::setContext(WindowContext *)
{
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
    d_ptr->iconChanged(icon);
}

QString TabPage::tabTitle() const
{
    return title;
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
}

bool TabPage::isPinnable() const
{
    return pinnable;
}

void TabPage::setPinnable(bool value)
{
    pinnable = value;
}

int TabPage::type() const
{
    return pageType;
}

QVariant TabPage::data() const
{
    return pageData;
}

QVariant TabPage::extraData() const
{
    return pageExtraData;
}

void TabPage::setData(const QVariant &data, const QVariant &extraData)
{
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
