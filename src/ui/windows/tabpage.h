#pragma once

#include "ui/windows/abstracttabpage.h"

#include <QList>
#include <QMetaObject>
#include <QPointer>
#include <QWidget>

#include <functional>

class Page;

class TabPagePrivate : public AbstractTabPagePrivate
{
public:
    // The hosted page takes the pin first, then the owner hears of it.
    void pinChanged(bool pinned) override;
    // Hooks for subclasses: the source of the busy state and of the icon.
    virtual bool isSourceBusy() const;
    virtual QIcon sourceTabIcon() const;

    QPointer<Page> page;                          // The hosted page, when the content is one.
    QList<QMetaObject::Connection> connections;   // To the page and its header.
};

// A tab page that hosts one content widget of one page kind. When the
// content is a page, the tab follows it: its data, save and restore, close
// and replace requests, pin, busy flag and header name; otherwise title,
// icon, badge, pin and busy state are kept here and the content may refuse
// a close through the close guard. The content is owned and deleted later
// with the tab page. GUI thread.
class TabPage : public AbstractTabPage
{
public:
    // Answers whether the content agrees to close for the reason.
    using CloseGuard = std::function<bool(int reason)>;

    // Builds the page of the kind with the full-mode page builder; the tab
    // shows nothing when the kind has no page class yet.
    explicit TabPage(int type);
    TabPage(int type, QWidget *content);
    ~TabPage() override;

    // The full-mode page of a kind, with the tab's header buttons; null for
    // a kind whose page class is not registered.
    static Page *buildPage(int type);

    // The hosted page, or null.
    Page *page() const;

    void save() override;
    void restore() override;
    void setContext(WindowContext *context) override;
    QIcon tabIcon() const override;
    void setTabIcon(const QIcon &icon) override;
    QString tabTitle() const override;
    void setTabTitle(const QString &title) override;
    QString tabBadgeText() const override;
    void setTabBadgeText(const QString &text) override;
    void setDelegate(TabPageDelegate *delegate) override;
    bool isPinnable() const override;
    void setPinnable(bool pinnable) override;
    int type() const override;
    QVariant data() const override;
    QVariant extraData() const override;
    void setData(const QVariant &data, const QVariant &extraData) override;
    QWidget *widget() const override;
    bool isAncestorOf(const QWidget *widget) const override;
    void close(int reason) override;
    State state() const override;
    void setStateFlag(StateFlag flag, bool on) override;

    void setCloseGuard(CloseGuard guard);
    // Asks the owner to replace this tab by a tab for the request.
    void requestReplace(const PageRequest &request);

protected:
    TabPage(TabPagePrivate *d, int type, QWidget *content);
    TabPagePrivate *tabD() const { return static_cast<TabPagePrivate *>(d_ptr); }
    // Sets the busy state from the source hook.
    void updateBusy();
    // Sets the tab icon from the source hook.
    void updateTabIcon();

private:
    void followPage();

    const int pageType;
    QPointer<QWidget> content;
    QVariant pageData;
    QVariant pageExtraData;
    QIcon icon;
    QString title;
    QString badge;
    State flags;
    bool pinnable = false;
    CloseGuard closeGuard;
};
