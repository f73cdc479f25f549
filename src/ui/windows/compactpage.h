#pragma once

#include "ui/itemviews/itemview.h"
#include "ui/pages/standard/standardpage.h"
#include "ui/windows/uiactivationbridge.h"

class DataManager;
class ExtendedProxyModel;
class QAbstractItemModel;

// What the proxy filter of a compact list page does with the page's
// controls. Concrete pages' compound filters implement it.
class CompactPageFilter
{
public:
    virtual ~CompactPageFilter() = default;
    virtual void search(const QString &text) = 0;
    virtual void setTab(const QVariant &tabKey) = 0;
};

// What the proxy's sort object of a compact list page does with the sort
// order the page's sort bar chose.
class CompactPageCompareObject
{
public:
    virtual ~CompactPageCompareObject() = default;
    virtual void sort(const QVariant &sortKey) = 0;
};

// The base of the item views of compact pages; a view that needs the data
// hub overrides setDataManager. GUI thread.
class CompactItemView : public ItemView
{
    Q_OBJECT
public:
    virtual void setDataManager(DataManager *manager);

protected:
    CompactItemView(ItemViewPrivate *d, QWidget *parent);
};

class CompactPagePrivate : public StandardPagePrivate
{
public:
    using StandardPagePrivate::StandardPagePrivate;
};

// The base of the pages of the compact column. GUI thread.
class CompactPage : public StandardPage
{
    Q_OBJECT
public:
    void setDataManager(DataManager *manager) override;

protected:
    CompactPage(CompactPagePrivate *d, QWidget *parent);
    // The layout of the page's content, below its bars.
    QBoxLayout *contentLayout() const;
};

// The compact page on screen as the activation centre sees it: its kind,
// its data, and the selected tab (invalid: this page kind has no tabs).
CompactPageData xoExtractPageData(CompactPage *page);

class CompactItemPagePrivate : public CompactPagePrivate
{
public:
    using CompactPagePrivate::CompactPagePrivate;
    // The page's list; the page adds it below its bars.
    virtual CompactItemView *createItemView() const = 0;

    ExtendedProxyModel *proxy = nullptr; // Child of the page.
    CompactItemView *itemView = nullptr; // In the content layout.
};

// A compact page showing one item view over a sorted and filtered proxy of
// a source model; its search field and sort bar drive the proxy's filter
// and sort object. GUI thread.
class CompactItemPage : public CompactPage
{
    Q_OBJECT
public:
    CompactItemView *itemView() const;
    ExtendedProxyModel *proxy() const;
    // Only the first non-null model is taken.
    void setSourceModel(QAbstractItemModel *model);
    void setDataManager(DataManager *manager) override;

protected:
    CompactItemPage(CompactItemPagePrivate *d, QWidget *parent);
    void searchChanged(const QString &text) override;
    void sortChanged(const QVariant &key) override;
    CompactPageFilter *filter() const;
    CompactPageCompareObject *compareObject() const;

private:
    CompactItemPagePrivate *itemD() const;
};
