#include "models/modelfilterbase.h"

ModelFilterBase::~ModelFilterBase() = default;

bool ModelFilterBase::filter(int row, const QAbstractItemModel *model) const
{
    if (empty())
        return !m_filterFlags.testFlag(RejectWhenEmpty);
    const bool accepted = accept(row, model);
    return m_filterFlags.testFlag(Inverted) ? !accepted : accepted;
}

void ModelFilterBase::setFilterFlags(FilterFlags flags)
{
    if (flags == m_filterFlags)
        return;
    m_filterFlags = flags;
    invalidate();
}

void ModelFilterBase::setFilterFlag(FilterFlag flag, bool on)
{
    if (m_filterFlags.testFlag(flag) == on)
        return;
    m_filterFlags.setFlag(flag, on);
    invalidate();
}
