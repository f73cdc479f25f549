#pragma once

#include "ui/windows/tabpage.h"

class DataManager;
class StackedPage;

// What a hosted page may implement to hear which kinds of pages enter and
// leave the stacked body beside it.
class ExtendedTabPageDelegate
{
public:
    virtual ~ExtendedTabPageDelegate() = default;
    virtual void synchronizeWithPage(PageType type, bool inserted) = 0;
};

class ExtendedTabPagePrivate : public TabPagePrivate
{
public:
    DataManager *dataManager = nullptr; // Not owned.
    QList<QMetaObject::Connection> stackConnections;
};

// A tab page whose hosted page is a full-mode page with a stacked body:
// further pages are pushed into that body (with a Back control over the
// first one) and popped from it, and the hosted page is told which kinds
// come and go. GUI thread.
class ExtendedTabPage : public TabPage
{
public:
    explicit ExtendedTabPage(int type);
    ExtendedTabPage(int type, Page *page); // Takes the page.
    ~ExtendedTabPage() override;

    // The stacked body of the hosted page, or null when its layout has none.
    StackedPage *stackedPage() const;
    // Hands the data hub to the stacked body's pages and to the hosted page.
    void setDataManager(DataManager *manager);
    // Hands on the context's data hub.
    void setContext(WindowContext *context) override;

    void pushPage(const PageData &data, bool asRoot) override;
    void popPage(PageType type) override;
    virtual void synchronizeWithPage(Page *page, bool inserted);

protected:
    ExtendedTabPage(ExtendedTabPagePrivate *d, int type, Page *page);

private:
    void initialize();
    ExtendedTabPagePrivate *extendedD() const { return static_cast<ExtendedTabPagePrivate *>(d_ptr); }
};
