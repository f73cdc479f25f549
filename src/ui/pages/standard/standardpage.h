#pragma once

#include "ui/pages/compound/stackedpage.h"

class PageSearchBar;
class PageSortBar;
class PageTabBar;
class QBoxLayout;
class StandardPageLayout;

class StandardPageLayoutPrivate : public StackedHeaderPageLayoutPrivate
{
public:
    StandardPageLayoutPrivate();

    virtual void insertTabBar(QWidget *widget);
    virtual void removeTabBar();
    virtual void insertSearchBar(QWidget *widget);
    virtual void removeSearchBar();
    virtual void insertSortBar(QWidget *widget);
    virtual void removeSortBar();

    QWidget *tabBar = nullptr;         // Not owned.
    QWidget *searchBar = nullptr;      // Not owned.
    QWidget *sortBar = nullptr;        // Not owned.
    QBoxLayout *contentLayout = nullptr; // Installed on the content widget.
};

// The layout of standard pages: below the header stack a content area
// whose top holds the search bar, the tab bar, an 8-pixel gap and the sort
// bar, in that order whatever order they are installed in; the page adds its own widgets
// below them. GUI thread.
class StandardPageLayout : public StackedHeaderPageLayout
{
    Q_OBJECT
public:
    explicit StandardPageLayout(QObject *parent = nullptr);

    QWidget *tabBar() const;
    void setTabBar(QWidget *widget);
    QWidget *searchBar() const;
    void setSearchBar(QWidget *widget);
    QWidget *sortBar() const;
    void setSortBar(QWidget *widget);
    QBoxLayout *contentLayout() const;

protected:
    StandardPageLayout(StandardPageLayoutPrivate *d, QObject *parent);

private:
    StandardPageLayoutPrivate *standardD() const;
};

class StandardPagePrivate : public PagePrivate
{
public:
    explicit StandardPagePrivate(PageType type);
    StandardPagePrivate(PageType type, StandardPageLayout *layout);

    StandardPageLayout *standardLayout() const;

    PageTabBar *tabBar = nullptr;       // Child of the content widget once placed.
    PageSearchBar *searchBar = nullptr; // Child of the content widget once placed.
    PageSortBar *sortBar = nullptr;     // Child of the content widget once placed.
    QVariant data;
    QMetaObject::Connection tabConnection;
    QMetaObject::Connection searchConnection;
    QMetaObject::Connection sortConnection;
};

// The base of the ordinary single-content pages (lists with filter tabs, a
// search field and a sort order): keeps one data value, turns the bars'
// signals into virtual operations and stores the selected tab and the sort
// order of its kind in the page configuration. GUI thread.
class StandardPage : public Page
{
    Q_OBJECT
public:
    PageTabBar *tabBar() const;
    // Installs, replaces or (null) removes a bar.
    void setTabBar(PageTabBar *bar);
    PageSearchBar *searchBar() const;
    // Installs, replaces or (null) removes a bar.
    void setSearchBar(PageSearchBar *bar);
    PageSortBar *sortBar() const;
    void setSortBar(PageSortBar *bar);
    StandardPageLayout *standardLayout() const;

    QVariant data() const override;
    // Emits dataChanged only for a different value.
    void setData(const QVariant &data) override;
    void reset() override;
    void save() override;
    void restore() override;

protected:
    StandardPage(StandardPagePrivate *d, QWidget *parent);

    virtual void selectedTabChanged(const QVariant &key);
    virtual void searchChanged(const QString &text);
    virtual void sortChanged(const QVariant &key);

private:
    StandardPagePrivate *standardD() const;
};
