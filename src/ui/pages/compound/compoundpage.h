#pragma once

#include "ui/pages/page/page.h"

#include <QHash>
#include <QList>
#include <QObject>

#include <functional>
#include <memory>

class CompoundPage;
class QBoxLayout;
class CompoundPageDelegate;
class PageData;
class PageProvider;

class CompoundPagePrivate : public PagePrivate
{
public:
    CompoundPagePrivate(PageType type, CompoundPageDelegate *delegate);
    CompoundPagePrivate(PageType type, CompoundPageDelegate *delegate, PageLayout *layout);
    ~CompoundPagePrivate() override;

    void expandableChanged(bool on) override;

    virtual void expandedChanged(bool expanded);
    virtual void expandedChanged(Page *page, bool expanded);
    virtual void closeRequested(Page *page, PageCloseReason reason);
    virtual void replaceRequested(Page *page, const PageData &data);
    virtual void connectPage(Page *page);
    virtual void disconnectPage(Page *page);
    virtual void setupPage(Page *page, int index);
    virtual void pageAboutToBeInserted(Page *page, int index);
    virtual void pageInserted(Page *page, int index);
    virtual void pageAboutToBeRemoved(Page *page, int index);
    virtual void pageRemoved(Page *page, int index);

    // Run once by the CompoundPage constructor.
    void initializeCompound();
    CompoundPage *compound() const;

    CompoundPageDelegate *delegate; // Child of the page once bound; may be null.
    QHash<Page *, QList<QMetaObject::Connection>> pageConnections;
};

// A page that holds other pages, its sub-pages, inside its own content and
// announces every change of them. A sub-page is restored when it comes in
// and saved when it leaves; the page never deletes a sub-page: its delegate
// gives removed pages back to the delegate's provider. The trailing bool of
// the add, insert, remove and replace operations asks for an animated
// change where the implementation animates. GUI thread.
class CompoundPage : public Page
{
    Q_OBJECT
public:
    using Predicate = std::function<bool(Page *)>;

    ~CompoundPage() override;

    CompoundPageDelegate *delegate() const;

    virtual bool autoHide() const = 0;
    virtual void setAutoHide(bool on) = 0;
    virtual bool containsPage(Page *page) const;
    virtual bool containsPageIf(const Predicate &predicate) const;
    virtual bool containsPageBy(PageType type) const;
    virtual int pageIndex(Page *page) const = 0;
    virtual int pageIndexIf(const Predicate &predicate) const = 0;
    virtual int pageIndexBy(PageType type) const;
    virtual int pageCount() const = 0;
    virtual Page *pageAt(int index) const = 0;
    virtual QList<Page *> pages() const = 0;
    virtual void addPage(Page *page, bool animated) = 0;
    virtual void insertPage(int index, Page *page, bool animated) = 0;
    virtual void removePage(Page *page, bool animated);
    virtual void removePageAt(int index, bool animated) = 0;
    virtual void removePageIf(const Predicate &predicate, bool animated);
    virtual void removePageBy(PageType type, bool animated);
    virtual void removePages(bool animated) = 0;
    virtual void replacePage(Page *oldPage, Page *newPage, bool animated);

    // Page: reach every sub-page in list order.
    void setDataManager(DataManager *manager) override;
    void save() override;
    void restore() override;

signals:
    void pageAboutToBeInserted(Page *page, int index);
    void pageInserted(Page *page, int index);
    void pageAboutToBeRemoved(Page *page, int index);
    void pageRemoved(Page *page, int index);

protected:
    CompoundPage(CompoundPagePrivate *d, QWidget *parent);
    CompoundPagePrivate *compoundD() const;

private:
    friend class CompoundPagePrivate;
};

class CompoundCommonPagePrivate : public CompoundPagePrivate
{
public:
    using CompoundPagePrivate::CompoundPagePrivate;

    void pageInserted(Page *page, int index) override;
    void pageRemoved(Page *page, int index) override;
    virtual void ensureAutoHide();

    bool autoHide = false;
    QList<Page *> pageList; // Not owned.
};

// The list-backed compound page: the animation flag is not used.
class CompoundCommonPage : public CompoundPage
{
    Q_OBJECT
public:
    bool autoHide() const override;
    void setAutoHide(bool on) override;
    int pageIndex(Page *page) const override;
    int pageIndexIf(const Predicate &predicate) const override;
    int pageCount() const override;
    Page *pageAt(int index) const override;
    QList<Page *> pages() const override;
    void addPage(Page *page, bool animated) override;
    void insertPage(int index, Page *page, bool animated) override;
    void removePageAt(int index, bool animated) override;
    void removePages(bool animated) override;

protected:
    CompoundCommonPage(CompoundCommonPagePrivate *d, QWidget *parent);
    CompoundCommonPagePrivate *commonD() const;
};

class PageExpandGroup;

class ExpandableListPagePrivate : public CompoundCommonPagePrivate
{
public:
    explicit ExpandableListPagePrivate(CompoundPageDelegate *delegate);

    void expandedChanged(bool) override {}
    void expandedChanged(Page *, bool) override {}
    void setupPage(Page *page, int index) override;
    void pageInserted(Page *page, int index) override;
    void pageAboutToBeRemoved(Page *page, int index) override;
    virtual void showHidePlaceholderWidget();

    void initializeList();
    void groupExpandedChanged(Page *page, bool expanded);

    PageExpandGroup *pagesGroup = nullptr;   // Child of the page.
    QWidget *placeholderWidget = nullptr;    // Fills the free space while nothing is expanded.
    QBoxLayout *pagesLayout = nullptr;       // The sub-pages, then the placeholder.
};

// A vertical list of expandable sub-pages, at most three expanded at once;
// expanded sub-pages share the height, collapsed ones keep their natural
// height, and with nothing expanded a placeholder takes the free space.
// GUI thread.
class ExpandableListPage : public CompoundCommonPage
{
    Q_OBJECT
public:
    explicit ExpandableListPage(CompoundPageDelegate *delegate, QWidget *parent = nullptr);

    PageExpandGroup *pagesGroup() const;
    QWidget *placeholderWidget() const;
    // A sub-page already in the list is expanded instead.
    void insertPage(int index, Page *page, bool animated) override;

protected:
    ExpandableListPage(ExpandableListPagePrivate *d, QWidget *parent);

private:
    ExpandableListPagePrivate *listD() const;
};

class CompoundPageDelegatePrivate
{
public:
    PageProvider *provider = nullptr;     // Child of the delegate.
    CompoundPage *compoundPage = nullptr; // Not owned; bound once.
    CompoundPageDelegate *q = nullptr;    // Back pointer.
};

// Makes sub-pages from page data through its provider and hands them back
// to the provider when they leave the page it serves. Owns its provider.
// GUI thread.
class CompoundPageDelegate : public QObject
{
    Q_OBJECT
public:
    explicit CompoundPageDelegate(QObject *parent = nullptr);
    CompoundPageDelegate(PageProvider *provider, QObject *parent = nullptr);
    ~CompoundPageDelegate() override;

    CompoundPage *page() const;
    PageProvider *provider() const;
    // Binds once; a null page or a second call changes nothing.
    void setPage(CompoundPage *page);

    void addPage(const PageData &data, bool animated);
    void insertPage(int index, const PageData &data, bool animated);
    void replacePage(Page *oldPage, const PageData &data, bool animated);

signals:
    void pageProvided(Page *page);

protected:
    CompoundPageDelegate(CompoundPageDelegatePrivate *d, QObject *parent);
    std::unique_ptr<CompoundPageDelegatePrivate> d_ptr;
};

// Tells its owner whenever any of the compound pages it listens to received
// a sub-page from its delegate. Never owns the pages. GUI thread.
class CompoundPageProvidingListener : public QObject
{
    Q_OBJECT
public:
    explicit CompoundPageProvidingListener(QObject *parent = nullptr);
    ~CompoundPageProvidingListener() override;

    void startListen(CompoundPage *page);
    void stopListen(CompoundPage *page);
    void stopListen();
    QList<CompoundPage *> pages() const { return listenedPages; }
    void trigger();

signals:
    void triggered();

private:
    struct Entry
    {
        CompoundPage *page;
        QMetaObject::Connection destroyed;
        QMetaObject::Connection provided;
    };
    QList<CompoundPage *> listenedPages; // Not owned.
    QList<Entry> entries;
};
