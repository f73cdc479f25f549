#pragma once

#include "models/modelfilter.h"

#include <QStringMatcher>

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
    // A text filter value prepared once for the containment test that the
    // registry does for texts (QString::indexOf); asked for every row.
    mutable QStringMatcher m_matcher;
    mutable bool m_matcherReady = false;
};
