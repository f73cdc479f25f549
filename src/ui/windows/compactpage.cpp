#include "ui/windows/compactpage.h"

#include "models/extendedproxymodel.h"
#include "models/modelcompareobject.h"
#include "models/modelfilter.h"

#include <QBoxLayout>

CompactItemView::CompactItemView(ItemViewPrivate *d, QWidget *parent)
    : ItemView(d, parent)
{
}

void CompactItemView::setDataManager(DataManager *)
{
}

CompactPage::CompactPage(CompactPagePrivate *d, QWidget *parent)
    : StandardPage(d, parent)
{
}

void CompactPage::setDataManager(DataManager *)
{
    // Tab badges come with the page tab bar; a page without one has none.
}

QBoxLayout *CompactPage::contentLayout() const
{
    return standardLayout()->contentLayout();
}

CompactPageData xoExtractPageData(CompactPage *page)
{
    if (!page)
        return CompactPageData();
    return CompactPageData{int(page->type()), page->data(), QVariant()};
}

CompactItemPage::CompactItemPage(CompactItemPagePrivate *d, QWidget *parent)
    : CompactPage(d, parent)
{
    d->proxy = new ExtendedProxyModel(this);
    d->proxy->setSortRole(Qt::UserRole);
    d->proxy->setSortCaseSensitivity(Qt::CaseInsensitive);
    d->proxy->setFilterCaseSensitivity(Qt::CaseInsensitive);
    d->itemView = d->createItemView();
    contentLayout()->addWidget(d->itemView, 1);
}

CompactItemPagePrivate *CompactItemPage::itemD() const
{
    return static_cast<CompactItemPagePrivate *>(d_ptr.get());
}

CompactItemView *CompactItemPage::itemView() const
{
    return itemD()->itemView;
}

ExtendedProxyModel *CompactItemPage::proxy() const
{
    return itemD()->proxy;
}

void CompactItemPage::setSourceModel(QAbstractItemModel *model)
{
    CompactItemPagePrivate *d = itemD();
    if (!model || d->proxy->sourceModel())
        return;
    d->proxy->setSourceModel(model);
    d->itemView->setModel(d->proxy);
}

void CompactItemPage::setDataManager(DataManager *manager)
{
    CompactPage::setDataManager(manager);
    itemD()->itemView->setDataManager(manager);
}

CompactPageFilter *CompactItemPage::filter() const
{
    return dynamic_cast<CompactPageFilter *>(itemD()->proxy->filter());
}

CompactPageCompareObject *CompactItemPage::compareObject() const
{
    return dynamic_cast<CompactPageCompareObject *>(itemD()->proxy->compareObject());
}

void CompactItemPage::searchChanged(const QString &text)
{
    if (CompactPageFilter *pageFilter = filter())
        pageFilter->search(text);
}

void CompactItemPage::sortChanged(const QVariant &key)
{
    if (CompactPageCompareObject *compare = compareObject())
        compare->sort(key);
}
