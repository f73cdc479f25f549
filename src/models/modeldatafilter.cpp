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
    m_matcherReady = false;
    invalidate();
}

bool ModelDataFilter::acceptData(const QVariant &value, Qt::CaseSensitivity caseSensitivity) const
{
    if (!value.isValid())
        return false;
    if (filterFlags().testFlag(StrictMatch))
        return VariantComparison::compare(m_data, value, caseSensitivity) == 0;
    if (value.userType() == QMetaType::QString && m_data.userType() == QMetaType::QString) {
        // The same answer as the registered text test, without preparing the
        // filter text again for each row.
        if (!m_matcherReady || m_matcher.caseSensitivity() != caseSensitivity) {
            m_matcher = QStringMatcher(m_data.toString(), caseSensitivity);
            m_matcherReady = true;
        }
        return m_matcher.indexIn(*static_cast<const QString *>(value.constData())) >= 0;
    }
    return VariantComparison::contains(value, m_data, caseSensitivity);
}
