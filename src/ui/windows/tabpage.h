#pragma once

#include "ui/windows/abstracttabpage.h"

#include <QPointer>
#include <QWidget>

#include <functional>

// A tab page that hosts one content widget of one page kind: title, icon,
// badge, pin and busy state are kept here and reported to the owner. The
// content (owned; deleted later with the tab page) may refuse a close
// through the close guard. GUI thread.
class TabPage : public AbstractTabPage
{
public:
    // Answers whether the content agrees to close for the reason.
    using CloseGuard = std::function<bool(int reason)>;

    TabPage(int type, QWidget *content);
    ~TabPage() override;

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

private:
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
