#pragma once

#include <QFlags>
#include <QIcon>
#include <QMetaType>
#include <QString>
#include <QVariant>

#include "ui/pages/page/pagedata.h"
#include "ui/windows/pagerequest.h"

class AbstractTabPage;
class QWidget;
class WindowContext;


// The owner of tab pages (the tab page manager): a tab page reports its
// changes and asks to be closed or replaced through it, by direct call.
class TabPageDelegate
{
public:
    virtual ~TabPageDelegate() = default;
    virtual void tabPageIconChanged(AbstractTabPage *page, const QIcon &icon) = 0;
    virtual void tabPageTitleChanged(AbstractTabPage *page, const QString &title) = 0;
    virtual void tabPageBadgeTextChanged(AbstractTabPage *page, const QString &text) = 0;
    virtual void tabPinChanged(AbstractTabPage *page, bool pinned) = 0;
    virtual void closeTabPage(AbstractTabPage *page) = 0;
    virtual void replaceTabPage(AbstractTabPage *page, const PageRequest &request) = 0;
};

// The private part of a tab page: each notification reaches the delegate,
// or is dropped while there is none.
class AbstractTabPagePrivate
{
public:
    virtual ~AbstractTabPagePrivate() = default;

    virtual void iconChanged(const QIcon &icon);
    virtual void titleChanged(const QString &title);
    virtual void badgeTextChanged(const QString &text);
    virtual void pinChanged(bool pinned);
    virtual void requestBack();
    virtual void requestReplace(const PageRequest &request);

    AbstractTabPage *owner = nullptr;      // Set by the tab page.
    TabPageDelegate *delegate = nullptr;   // Not owned.
};

// One tab of the full mode's tab area: owns the widget shown in the tab and
// tells its owner what the tab shows (title, icon, badge) and may do (be
// pinned, replaced, closed). Not a QObject: notifications are direct calls
// through the delegate. GUI thread.
class AbstractTabPage
{
public:
    enum StateFlag {
        Busy = 1,
        Pinned = 2,
    };
    Q_DECLARE_FLAGS(State, StateFlag)

    explicit AbstractTabPage(AbstractTabPagePrivate *d);
    virtual ~AbstractTabPage();
    AbstractTabPage(const AbstractTabPage &) = delete;
    AbstractTabPage &operator=(const AbstractTabPage &) = delete;

    virtual void save() = 0;
    virtual void restore() = 0;
    virtual void setContext(WindowContext *context) = 0;
    virtual QIcon tabIcon() const = 0;
    virtual void setTabIcon(const QIcon &icon) = 0;
    virtual QString tabTitle() const = 0;
    virtual void setTabTitle(const QString &title) = 0;
    virtual QString tabBadgeText() const = 0;
    virtual void setTabBadgeText(const QString &text) = 0;
    virtual void setDelegate(TabPageDelegate *delegate);
    virtual bool isPinnable() const = 0;
    virtual void setPinnable(bool pinnable) = 0;
    // Neither pinned nor busy.
    virtual bool canReplace() const;
    virtual int type() const = 0;
    virtual QVariant data() const = 0;
    virtual QVariant extraData() const = 0;
    virtual void setData(const QVariant &data, const QVariant &extraData) = 0;
    virtual QWidget *widget() const = 0;
    virtual bool isAncestorOf(const QWidget *widget) const = 0;
    // Pushes a page for the data into the tab's own page stack (as its only
    // page with asRoot), or takes the page of a kind out of it. A tab page
    // without a stack does nothing.
    virtual void pushPage(const PageData &data, bool asRoot);
    virtual void popPage(PageType type);
    // Asks the content to close; when it agrees it asks the owner back.
    virtual void close(int reason) = 0;
    virtual State state() const = 0;
    virtual void setStateFlag(StateFlag flag, bool on) = 0;

    TabPageDelegate *delegate() const;
    bool isBusy() const { return state().testFlag(Busy); }
    void setBusy(bool on) { setStateFlag(Busy, on); }
    bool isPinned() const { return state().testFlag(Pinned); }
    // Pins only a pinnable page; unpinning is always allowed. Reports a
    // change to the delegate.
    void setPinned(bool on);

protected:
    AbstractTabPagePrivate *d_ptr;
};
Q_DECLARE_OPERATORS_FOR_FLAGS(AbstractTabPage::State)
Q_DECLARE_METATYPE(AbstractTabPage *)
