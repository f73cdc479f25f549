#pragma once

#include "core/variantcomparison.h"
#include "models/modelcompareobject.h"

#include <QList>

// Orders rows by the data of one column and role.
class ModelCommonCompareObject : public ModelCommonObject<ModelCompareObjectBase>
{
public:
    ModelCommonCompareObject() = default;
    explicit ModelCommonCompareObject(const ModelCommonObjectData &data);

    int compareIndexes(const QModelIndex &a, const QModelIndex &b) const override;
    // Column -1 reads the index's own column (the sort column when a
    // sort/filter proxy asks).
    int compareIndexData(const QModelIndex &a, const QModelIndex &b,
                         const ModelCommonObjectData &data) const;

    virtual int compareData(const QVariant &left, const QVariant &right,
                            Qt::CaseSensitivity caseSensitivity) const = 0;
};

// Orders values through the variant comparison registry.
class ModelDataCompareObject : public ModelCommonCompareObject
{
public:
    ModelDataCompareObject() = default;
    explicit ModelDataCompareObject(const ModelCommonObjectData &data,
                                    VariantComparisonFlag flag = DefaultComparison);

    VariantComparisonFlag comparisonFlag() const { return m_comparisonFlag; }
    void setComparisonFlag(VariantComparisonFlag flag);

    int compareData(const QVariant &left, const QVariant &right,
                    Qt::CaseSensitivity caseSensitivity) const override;

private:
    VariantComparisonFlag m_comparisonFlag = DefaultComparison;
};

// A data compare object over several columns: the main column first, then
// each extra column in order; the first non-zero answer wins.
class ModelExtendedCompareObject : public ModelDataCompareObject
{
public:
    explicit ModelExtendedCompareObject(const QList<ModelCommonObjectData> &list = {});

    const QList<ModelCommonObjectData> &extraObjectData() const { return m_extraObjectData; }
    void setExtraObjectData(const QList<ModelCommonObjectData> &list);

    int compareIndexes(const QModelIndex &a, const QModelIndex &b) const override;

private:
    QList<ModelCommonObjectData> m_extraObjectData;
};
