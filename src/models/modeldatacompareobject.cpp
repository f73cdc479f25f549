#include "models/modeldatacompareobject.h"

ModelCommonCompareObject::ModelCommonCompareObject(const ModelCommonObjectData &data)
    : ModelCommonObject<ModelCompareObjectBase>(data)
{
}

int ModelCommonCompareObject::compareIndexes(const QModelIndex &a, const QModelIndex &b) const
{
    return compareIndexData(a, b, objectData());
}

int ModelCommonCompareObject::compareIndexData(const QModelIndex &a, const QModelIndex &b,
                                               const ModelCommonObjectData &data) const
{
    return compareData(data.data(a), data.data(b), data.caseSensitivity);
}

ModelDataCompareObject::ModelDataCompareObject(const ModelCommonObjectData &data,
                                               VariantComparisonFlag flag)
    : ModelCommonCompareObject(data)
    , m_comparisonFlag(flag)
{
}

void ModelDataCompareObject::setComparisonFlag(VariantComparisonFlag flag)
{
    if (flag == m_comparisonFlag)
        return;
    m_comparisonFlag = flag;
    invalidate();
}

int ModelDataCompareObject::compareData(const QVariant &left, const QVariant &right,
                                        Qt::CaseSensitivity caseSensitivity) const
{
    return VariantComparison::compare(left, right, caseSensitivity, m_comparisonFlag);
}

ModelExtendedCompareObject::ModelExtendedCompareObject(const QList<ModelCommonObjectData> &list)
    : ModelDataCompareObject(list.isEmpty() ? ModelCommonObjectData() : list.first())
    , m_extraObjectData(list.mid(1))
{
}

void ModelExtendedCompareObject::setExtraObjectData(const QList<ModelCommonObjectData> &list)
{
    if (list == m_extraObjectData)
        return;
    m_extraObjectData = list;
    invalidate();
}

int ModelExtendedCompareObject::compareIndexes(const QModelIndex &a, const QModelIndex &b) const
{
    int answer = compareIndexData(a, b, objectData());
    for (int i = 0; answer == 0 && i < m_extraObjectData.size(); ++i)
        answer = compareIndexData(a, b, m_extraObjectData.at(i));
    return answer;
}
