#include "models/itemmodel.h"

#include "models/itemmodelupdateobject.h"

ItemModel::ItemModel(QObject *parent)
    : QAbstractTableModel(parent)
{
}

ItemModel::~ItemModel() = default;

bool ItemModel::isValidIndex(const QModelIndex &index) const
{
    return index.model() == this && hasIndex(index.row(), index.column(), index.parent());
}

GridRect ItemModel::bound() const
{
    return GridRect(0, 0, rowCount() - 1, columnCount() - 1);
}

void ItemModel::beginChangeData(const ModelDataChange &change)
{
    const ModelDataChange bounded(QModelIndex(), change.region.bounded(bound()), change.roles);
    m_changes.append(bounded);
    for (const GridRect &rect : bounded.region)
        emit dataAboutToBeChanged(index(rect.top(), rect.left()), index(rect.bottom(), rect.right()),
                                  bounded.roles);
}

void ItemModel::endChangeData()
{
    Q_ASSERT_X(!m_changes.isEmpty(), "ItemModel::endChangeData", "no open change scope");
    if (m_changes.isEmpty())
        return;
    const ModelDataChange change = m_changes.takeLast();
    for (const GridRect &rect : change.region)
        emit dataChanged(index(rect.top(), rect.left()), index(rect.bottom(), rect.right()),
                         change.roles);
}

ItemModelUpdateObject *ItemModel::createUpdateObject()
{
    return new ItemModelUpdateObject(this);
}
