#include "models/modelcolumndata.h"

#include <QAbstractItemModel>

QVariant ModelColumnData::data(const QModelIndex &index) const
{
    const QAbstractItemModel *model = index.model();
    if (!model)
        return {};
    if (column >= 0 && column != index.column()) {
        const QModelIndex sibling = index.sibling(index.row(), column);
        if (!sibling.model())
            return {};
        return sibling.data(role);
    }
    return index.data(role);
}

QList<ModelCommonObjectData> xoMakeObjectDataList(const QList<int> &columns)
{
    return xoMakeObjectDataList(columns, Qt::UserRole);
}

QList<ModelCommonObjectData> xoMakeObjectDataList(const QList<int> &columns, int role)
{
    QList<ModelCommonObjectData> list;
    list.reserve(columns.size());
    for (int column : columns)
        list.append(ModelCommonObjectData(column, role, Qt::CaseSensitive));
    return list;
}
