#pragma once

#include "ui/pages/page/pagedata.h"
#include "ui/pages/page/pageflags.h"
#include "ui/pages/page/uiobjectinterface.h"

#include <QObject>

#include <functional>
#include <memory>

class DataManager;
class Page;
class PageStackObjectPrivate;
class QModelIndex;
class StackedWidget;

// A stack of pages over one stacked widget: a root page at the bottom and
// pages pushed over it. Pages are made on demand by a factory, kept up to
// three per kind keyed by their data, and reused once popped (up to ten wait
// for reuse; the oldest beyond that is deleted through the event loop).
// Every request first passes the acceptance function, which may also act on
// a request it turns down. GUI thread.
class PageStackObject : public QObject, public UIObjectInterface
{
    Q_OBJECT
public:
    // Which close controls the pages get: see the constructor's notes in the
    // source. 14 gives the root a Close button and pushed pages Back and Close.
    enum ClosePolicyFlag {
        RootBack = 1,
        RootClose = 2,
        AllClose = 4,
        PushedClose = 8,
    };
    Q_DECLARE_FLAGS(ClosePolicy, ClosePolicyFlag)

    using AcceptFunction = std::function<bool(const PageData &)>;
    using FactoryFunction = std::function<Page *(PageType, PageStackObject *)>;

    explicit PageStackObject(QObject *parent = nullptr);
    PageStackObject(FactoryFunction factory, QObject *parent);
    PageStackObject(AcceptFunction accept, QObject *parent);
    PageStackObject(AcceptFunction accept, FactoryFunction factory, QObject *parent);
    ~PageStackObject() override;

    // Not owned by the stack: the owner places it in a layout.
    StackedWidget *widget() const;
    ClosePolicy closePolicy() const;
    void setClosePolicy(ClosePolicy policy);
    bool autoHide() const;
    void setAutoHide(bool autoHide);

    int count() const;
    int layoutCount() const;
    bool contains(PageType type) const;
    Page *pageAt(int index) const;

    void pushPage(const PageData &data, bool animated = true);
    void pushRootPage(const PageData &data, bool animated = true);
    void popPages(bool animated = true);
    void removePage(PageType type, bool animated = false);
    void removePage(Page *page, bool animated = false);

    void setDataManager(DataManager *manager) override;
    void save() override;
    void restore() override;

signals:
    void pagePushingStarted(Page *page);
    void pagePushed(Page *page);
    void pagePoppingStarted(Page *page);
    void pagePopped(Page *page);
    void pageRemoved(Page *page);

private:
    std::unique_ptr<PageStackObjectPrivate> d;
    friend class PageStackObjectPrivate;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(PageStackObject::ClosePolicy)

// Turns a list row into a page request. GUI thread.
class PageActivationAdapter : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    virtual void activate(const QModelIndex &index) = 0;
    virtual void update(const QModelIndex &index) = 0;

signals:
    void activateRequested(PageData data, QVariant extraData);
    void updateRequested(PageData data, QVariant extraData);
};
