#include "models/tree/treemodelgroupitem.h"

TreeModelGroupSubitemData::TreeModelGroupSubitemData(int column)
    : m_column(column)
{
}

TreeModelGroupSubitemData::~TreeModelGroupSubitemData() = default;

QList<QVariant> TreeModelGroupSubitemData::savedData() const
{
    QList<QVariant> ids;
    if (!m_item)
        return ids;
    ids.reserve(m_item->subitems().size());
    for (TreeModelItem *subitem : m_item->subitems())
        ids.append(itemId(subitem));
    return ids;
}

QVariant TreeModelGroupSubitemData::itemId(TreeModelItem *item) const
{
    return item ? item->data(0, Qt::UserRole) : QVariant();
}

QVariant TreeModelGroupSubitemData::sourceData() const
{
    return m_item ? m_item->TreeModelItem::data(m_column, Qt::UserRole) : QVariant();
}

TreeModelGroupItemPrivate::TreeModelGroupItemPrivate(TreeModelGroupSubitemData *subitemData)
    : subitemData(subitemData)
{
}

TreeModelGroupItemPrivate::~TreeModelGroupItemPrivate() = default;

void TreeModelGroupItemPrivate::createSubitems()
{
    createSubitems(subitemData->data());
}

void TreeModelGroupItemPrivate::createSubitems(const QList<QVariant> &ids)
{
    QList<TreeModelItem *> items;
    items.reserve(ids.size());
    for (const QVariant &id : ids)
        items.append(createSubitem(id));
    q->addSubitems(items);
}

void TreeModelGroupItemPrivate::deleteSubitems()
{
    qDeleteAll(q->removeSubitems());
}

TreeModelGroupItem::TreeModelGroupItem(TreeModelGroupItemPrivate *d,
                                       const QPersistentModelIndex &sourceIndex,
                                       TreeModelItem *superitem)
    : TreeModelCommonItem(sourceIndex, superitem)
    , d(d)
{
    d->q = this;
    d->subitemData->setItem(this);
    d->createSubitems();
}

TreeModelGroupItem::~TreeModelGroupItem() = default;

QVariant TreeModelGroupItem::data(int column, int role) const
{
    if (column == 5)
        return true;
    if (column == 3)
        return d->subitemData->size();
    return TreeModelCommonItem::data(column, role);
}

void TreeModelGroupItem::dataChanged(const IndexRange &sourceColumns, const QVector<int> &roles)
{
    if (sourceColumns.contains(d->subitemData->column())) {
        QList<QVariant> fresh = d->subitemData->data();
        const QList<QVariant> saved = d->subitemData->savedData();
        for (int i = saved.size() - 1; i >= 0; --i) {
            const int found = fresh.indexOf(saved.at(i));
            if (found != -1) {
                fresh.removeAt(found);
                continue;
            }
            TreeModelItem *subitem = subitems().at(i);
            subitem->removeFromSuperitem();
            delete subitem;
        }
        d->createSubitems(fresh);
    }
    TreeModelCommonItem::dataChanged(sourceColumns, roles);
}
