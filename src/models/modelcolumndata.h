#pragma once

#include <QList>
#include <QModelIndex>
#include <QVariant>

// How filters and compare objects address model data: a column (-1 means the
// column of the index being read) and a role.
struct ModelColumnData
{
    int column = -1;
    int role = Qt::UserRole;

    ModelColumnData() = default;
    ModelColumnData(int column, int role)
        : column(column)
        , role(role)
    {
    }

    // The data of the addressed cell in the row of the index; an invalid
    // variant when the index or the cell has no model.
    QVariant data(const QModelIndex &index) const;

    bool operator==(const ModelColumnData &other) const
    {
        return column == other.column && role == other.role;
    }
    bool operator!=(const ModelColumnData &other) const { return !(*this == other); }
};

struct ModelCommonObjectData : ModelColumnData
{
    Qt::CaseSensitivity caseSensitivity = Qt::CaseSensitive;

    ModelCommonObjectData() = default;
    ModelCommonObjectData(int column, int role = Qt::UserRole,
                          Qt::CaseSensitivity caseSensitivity = Qt::CaseSensitive)
        : ModelColumnData(column, role)
        , caseSensitivity(caseSensitivity)
    {
    }

    bool operator==(const ModelCommonObjectData &other) const
    {
        return ModelColumnData::operator==(other) && caseSensitivity == other.caseSensitivity;
    }
    bool operator!=(const ModelCommonObjectData &other) const { return !(*this == other); }
};

// Case-sensitive object data for each column, in the order given.
QList<ModelCommonObjectData> xoMakeObjectDataList(const QList<int> &columns);
QList<ModelCommonObjectData> xoMakeObjectDataList(const QList<int> &columns, int role);
