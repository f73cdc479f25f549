#pragma once

#include "models/modelindexwrapper.h"

#include <QModelIndex>
#include <QVariant>

#include <memory>

class QAbstractItemModel;

// A light accessor that reads the cells of one row. Typed row accessors
// derive from it and add getters that read one column and role each. The row
// is held as a plain index shared by copies: accessors are made, read and
// dropped within one operation.
class ModelItemData
{
public:
    ModelItemData();
    // The row whose identifier is found by the registered finder of the model
    // (a key look-up in keyed models), else by scanning the column.
    ModelItemData(const QVariant &identifier, const QAbstractItemModel *model, int column);
    explicit ModelItemData(const QModelIndex &index);
    virtual ~ModelItemData();

    QModelIndex index() const;
    void setIndex(const QModelIndex &index);
    bool isValid() const;

    // The data of a column of the row; invalid without a row.
    virtual QVariant data(int column, int role = Qt::DisplayRole) const;

    // The index of the same row in another column.
    QModelIndex siblingAtColumn(const QModelIndex &index, int column) const;

private:
    std::shared_ptr<ModelIndexWrapper> m_index;
};
