#pragma once

#include "models/modelfilter.h"

// Accepts rows whose value equals the filter value (StrictMatch) or contains
// it, through the variant comparison registry. Empty while the filter value
// is invalid.
class ModelDataFilter : public ModelCommonFilter
{
public:
    ModelDataFilter() = default;
    explicit ModelDataFilter(const ModelCommonObjectData &data, const QVariant &value = {});

    QVariant data() const { return m_data; }
    void setData(const QVariant &value);

    bool empty() const override { return !m_data.isValid(); }
    bool acceptData(const QVariant &value, Qt::CaseSensitivity caseSensitivity) const override;

private:
    QVariant m_data;
};
