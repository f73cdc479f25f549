#include "models/modeldatafilter.h"

#include "core/variantcomparison.h"

ModelDataFilter::ModelDataFilter(const ModelCommonObjectData &data, const QVariant &value)
    : ModelCommonFilter(data)
    , m_data(value)
{
}

void ModelDataFilter::setData(const QVariant &value)
{
    if (value == m_data && value.userType() == m_data.userType())
        return;
    m_data = value;
    invalidate();
}

bool ModelDataFilter::acceptData(const QVariant &value, Qt::CaseSensitivity caseSensitivity) const
{
    if (!value.isValid())
        return false;
    if (filterFlags().testFlag(StrictMatch))
        return VariantComparison::compare(m_data, value, caseSensitivity) == 0;
    return VariantComparison::contains(value, m_data, caseSensitivity);
}
