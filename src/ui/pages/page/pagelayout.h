#pragma once

#include "ui/pages/page/pageflags.h"

#include <QObject>
#include <QSet>

#include <memory>

class QBoxLayout;
class QWidget;
class Page;
class PageLayout;

class PageLayoutPrivate
{
public:
    PageLayoutPrivate();
    explicit PageLayoutPrivate(QBoxLayout *layout);
    virtual ~PageLayoutPrivate();

    virtual void insertHeader(QWidget *widget);
    virtual void removeHeader();
    virtual void insertContentWidget(QWidget *widget);
    virtual void removeContentWidget();

    QWidget *header = nullptr;        // Not owned.
    QWidget *contentWidget = nullptr; // Not owned.
    QBoxLayout *layout;               // Owned by the widget that installs it.
    PageLayout *q = nullptr;          // Back pointer.
};

// Places a page's header above its content widget in a vertical box layout
// that the page installs on itself. Never deletes, hides or reparents what
// it takes out. GUI thread.
class PageLayout : public QObject
{
    Q_OBJECT
public:
    explicit PageLayout(QObject *parent = nullptr);
    ~PageLayout() override;

    QBoxLayout *layout() const;
    QWidget *header() const;
    void setHeader(QWidget *widget);
    QWidget *contentWidget() const;
    void setContentWidget(QWidget *widget);

protected:
    PageLayout(PageLayoutPrivate *d, QObject *parent);
    std::unique_ptr<PageLayoutPrivate> d_ptr;
};

// Follows the changes of one or more pages. Pages keep the reverse list;
// a destroyed listener leaves every page first.
class PageListener
{
public:
    virtual ~PageListener();

    void startListen(Page *page);
    void stopListen(Page *page);
    void stopListen();
    QSet<Page *> pages() const { return m_pages; }

    virtual void flagChanged(Page *page, PageFlag flag, bool on) = 0;
    virtual void stateFlagChanged(Page *page, PageStateFlag flag, bool on) = 0;
    virtual void activatableChanged(Page *page, bool activatable) = 0;
    virtual void expandableChanged(Page *page, bool expandable) = 0;
    virtual void pinnableChanged(Page *page, bool pinnable) = 0;
    virtual void closePolicyChanged(Page *page, PageClosePolicy policy) = 0;

private:
    QSet<Page *> m_pages; // Not owned.
};
