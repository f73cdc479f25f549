#include "models/modelitemdata.h"

#include "models/modelindexfinder.h"

#include <QAbstractItemModel>

ModelItemData::ModelItemData()
    : m_index(ModelIndexWrapper::create(ModelIndexType::Index, QModelIndex()))
{
}

ModelItemData::ModelItemData(const QVariant &identifier, const QAbstractItemModel *model, int column)
    : m_index(ModelIndexWrapper::create(ModelIndexType::Index,
                                        ModelGlobalIndexFinder(model).index(identifier, column,
                                                                            Qt::DisplayRole)))
{
}

ModelItemData::ModelItemData(const QModelIndex &index)
    : m_index(ModelIndexWrapper::create(ModelIndexType::Index, index))
{
}

ModelItemData::~ModelItemData() = default;

QModelIndex ModelItemData::index() const
{
    return m_index->index();
}

void ModelItemData::setIndex(const QModelIndex &index)
{
    m_index->setIndex(index);
}

bool ModelItemData::isValid() const
{
    return index().isValid();
}

QVariant ModelItemData::data(int column, int role) const
{
    const QModelIndex current = index();
    if (current.row() < 0 || current.column() < 0 || !current.model())
        return {};
    const QModelIndex cell = siblingAtColumn(current, column);
    return cell.model() ? cell.model()->data(cell, role) : QVariant();
}

QModelIndex ModelItemData::siblingAtColumn(const QModelIndex &index, int column) const
{
    if (!index.model())
        return {};
    if (index.column() == column)
        return index;
    return index.model()->sibling(index.row(), column, index);
}
