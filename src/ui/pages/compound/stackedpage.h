#pragma once

#include "ui/pages/compound/compoundpage.h"
#include "ui/pages/page/pagelayout.h"

class StackedLayout;
class StackedWidget;
class WidgetAutoHideHandler;

class StackedPagePrivate : public CompoundPagePrivate
{
public:
    StackedPagePrivate(CompoundPageDelegate *delegate);
    ~StackedPagePrivate() override;

    void closeRequested(Page *page, PageCloseReason reason) override;
    void setupPage(Page *page, int index) override;
    void pageInserted(Page *page, int index) override;
    void pageRemoved(Page *page, int index) override;

    void initializeStacked();
    int takePendingIndex(QWidget *widget);

    quint32 closePolicy = 14;
    StackedWidget *stackedWidget = nullptr;            // The page's content widget.
    WidgetAutoHideHandler *autoHideHandler = nullptr; // Child of the page while auto-hide is on.
    QHash<Page *, int> pendingIndexes;
    QList<QMetaObject::Connection> stackConnections;
};

class StackedPage;

// Binds a stacked page and replaces its whole stack by a page made from
// page data (a request with the root-page flag). GUI thread.
class StackedPageDelegate : public CompoundPageDelegate
{
    Q_OBJECT
public:
    using CompoundPageDelegate::CompoundPageDelegate;

    // The bound page, when it is a stacked page.
    StackedPage *page() const;
    void addRootPage(const PageData &data, bool animated);
};

// A navigation stack of sub-pages: pushed pages slide in over the root,
// Back pops a sub-page, Close empties the whole stack. GUI thread.
class StackedPage : public CompoundPage
{
    Q_OBJECT
public:
    // Which sub-pages get a close button and whether the root gets Back.
    enum ClosePolicyFlag : quint32 {
        RootBackButton = 0x1, // the root page shows Back
        RootCloseButton = 0x2, // every page shows Close
        AllCloseButton = 0x4, // every page shows Close
        UpperCloseButton = 0x8, // pages above the root show Close
    };
    using ClosePolicy = quint32;

    StackedPage(StackedPageDelegate *delegate, QWidget *parent = nullptr);
    ~StackedPage() override;

    StackedPageDelegate *delegate() const;
    ClosePolicy closePolicy() const;
    void setClosePolicy(ClosePolicy policy);
    StackedWidget *stackedWidget() const;
    // Makes the page the only sub-page.
    void addRootPage(Page *page, bool animated);

    bool autoHide() const override;
    void setAutoHide(bool on) override;
    bool containsPage(Page *page) const override;
    int pageIndex(Page *page) const override;
    int pageIndexIf(const Predicate &predicate) const override;
    int pageCount() const override;
    Page *pageAt(int index) const override;
    QList<Page *> pages() const override;
    void addPage(Page *page, bool animated) override;
    void insertPage(int index, Page *page, bool animated) override;
    void removePage(Page *page, bool animated) override;
    void removePageAt(int index, bool animated) override;
    void removePages(bool animated) override;

protected:
    StackedPage(StackedPagePrivate *d, QWidget *parent);

private:
    StackedPagePrivate *stackedD() const;
};

class SimpleStackedPagePrivate : public CompoundCommonPagePrivate
{
public:
    explicit SimpleStackedPagePrivate(CompoundPageDelegate *delegate);

    void pageInserted(Page *page, int index) override;
    void pageAboutToBeRemoved(Page *page, int index) override;

    StackedLayout *stackedLayout = nullptr; // Installed on the content widget.
};

// Shows one of its sub-pages at a time, without animation or stack order.
// GUI thread.
class SimpleStackedPage : public CompoundCommonPage
{
    Q_OBJECT
public:
    explicit SimpleStackedPage(CompoundPageDelegate *delegate, QWidget *parent = nullptr);

    Page *currentPage() const;
    // Ignores a page that is not a sub-page.
    void setCurrentPage(Page *page);

    void removePages(bool animated) override;
    void replacePage(Page *oldPage, Page *newPage, bool animated) override;

signals:
    void currentPageChanged(Page *page);

protected:
    SimpleStackedPage(SimpleStackedPagePrivate *d, QWidget *parent);

private:
    void initializeSimple();
    SimpleStackedPagePrivate *simpleD() const;
};

class StackedHeaderPageLayoutPrivate : public PageLayoutPrivate
{
public:
    StackedHeaderPageLayoutPrivate();

    void insertHeader(QWidget *widget) override;
    void removeHeader() override;

    StackedWidget *headerContainer = nullptr; // In the layout; owned by the page's widget tree.
};

// A page layout whose header place holds a stack of headers: the page's own
// header at the bottom, headers pushed by views over it. GUI thread.
class StackedHeaderPageLayout : public PageLayout
{
    Q_OBJECT
public:
    explicit StackedHeaderPageLayout(QObject *parent = nullptr);
    ~StackedHeaderPageLayout() override;

    StackedWidget *headerContainer() const;
    QWidget *topHeader() const;
    bool isRootHeader() const;
    void pushHeader(QWidget *header);
    // Ignores null and the page's own header.
    void popHeader(QWidget *header);

protected:
    StackedHeaderPageLayout(StackedHeaderPageLayoutPrivate *d, QObject *parent);

private:
    StackedHeaderPageLayoutPrivate *stackedD() const;
};
