#pragma once

#include "ui/windows/abstracttabpage.h"

#include <QList>
#include <QPointer>

class StackedWidget;

// A tab page made of a stack of tab pages: the root at the bottom gives the
// tab its face (title, icon, badge, kind, data, pin); pages pushed over it
// are shown on top and closed or replaced inside the composite, while the
// root's requests go on to the composite's owner. Owns every tab page of its
// stack. GUI thread.
class CompositeTabPage : public AbstractTabPage, public TabPageDelegate
{
public:
    explicit CompositeTabPage(AbstractTabPage *rootPage);
    ~CompositeTabPage() override;

    void pushTabPage(AbstractTabPage *page);
    // Builds the tab page through the tab page factory; nothing for a kind
    // without one.
    void pushTabPage(const PageRequest &request, const QVariant &extraData);
    void popToTabPage(AbstractTabPage *page);
    void popToRootTabPage();
    QList<AbstractTabPage *> tabPages() const { return pages; }

    // AbstractTabPage: the face is the root's.
    void save() override;
    void restore() override;
    void setContext(WindowContext *context) override;
    QIcon tabIcon() const override;
    void setTabIcon(const QIcon &icon) override;
    QString tabTitle() const override;
    void setTabTitle(const QString &title) override;
    QString tabBadgeText() const override;
    void setTabBadgeText(const QString &text) override;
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

    // TabPageDelegate: requests of the pages of the stack.
    void tabPageIconChanged(AbstractTabPage *page, const QIcon &icon) override;
    void tabPageTitleChanged(AbstractTabPage *page, const QString &title) override;
    void tabPageBadgeTextChanged(AbstractTabPage *page, const QString &text) override;
    void tabPinChanged(AbstractTabPage *page, bool pinned) override;
    void closeTabPage(AbstractTabPage *page) override;
    void replaceTabPage(AbstractTabPage *page, const PageRequest &request) override;

private:
    AbstractTabPage *root() const { return pages.first(); }
    void pushPage(AbstractTabPage *page, bool animated);
    void pushRequest(const PageRequest &request, const QVariant &extraData, bool animated);
    void popToIndex(int index, bool animated);
    void popPage(AbstractTabPage *page, bool animated);
    void widgetPopped(QWidget *widget);

    QList<AbstractTabPage *> pages;       // Owned; root first.
    QList<AbstractTabPage *> poppedPages; // Owned until their widget is gone.
    QPointer<StackedWidget> stack;
    QPointer<WindowContext> context;
    QMetaObject::Connection poppedConnection;
};
