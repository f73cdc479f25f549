#include "models/events/itemmodelconstraint.h"

#include <algorithm>

ItemModelConstraintHandle::~ItemModelConstraintHandle() = default;

ItemModelConstraintHandleV1::ItemModelConstraintHandleV1(int index)
    : m_index(index)
{
}

bool ItemModelConstraintHandleV1::contains(const IndexRange &range) const
{
    return range.first <= m_index && range.last >= m_index;
}

QVariant ItemModelConstraintHandleV1::value() const
{
    return m_index;
}

ItemModelConstraintHandleV2::ItemModelConstraintHandleV2(const IndexRange &range)
    : m_range(range)
{
}

bool ItemModelConstraintHandleV2::contains(const IndexRange &range) const
{
    return m_range.first <= range.last && range.first <= m_range.last;
}

QVariant ItemModelConstraintHandleV2::value() const
{
    return QVariant::fromValue(m_range);
}

ItemModelConstraintHandleV3::ItemModelConstraintHandleV3(const IndexRanges &ranges)
    : m_ranges(ranges)
{
    std::sort(m_ranges.begin(), m_ranges.end());
}

bool ItemModelConstraintHandleV3::contains(const IndexRange &range) const
{
    const auto it = std::lower_bound(m_ranges.cbegin(), m_ranges.cend(), range.first,
                                     [](const IndexRange &held, int first) { return held.last < first; });
    return it != m_ranges.cend() && it->first <= range.last;
}

QVariant ItemModelConstraintHandleV3::value() const
{
    return QVariant::fromValue(m_ranges);
}

ItemModelConstraintHandleV4::ItemModelConstraintHandleV4(Expression expression)
    : m_expression(std::move(expression))
{
}

bool ItemModelConstraintHandleV4::contains(const IndexRange &range) const
{
    return m_expression && m_expression(range);
}

QVariant ItemModelConstraintHandleV4::value() const
{
    return {};
}

ItemModelConstraint::ItemModelConstraint(ItemModelConstraintHandle *handle)
    : m_handle(handle)
{
}

bool ItemModelConstraint::contains(const IndexRange &range) const
{
    return m_handle && m_handle->contains(range);
}

QVariant ItemModelConstraint::value() const
{
    return m_handle ? m_handle->value() : QVariant();
}

ItemModelConstraint ItemModelConstraint::fromIndex(int index)
{
    return ItemModelConstraint(new ItemModelConstraintHandleV1(index));
}

ItemModelConstraint ItemModelConstraint::fromRange(const IndexRange &range)
{
    return ItemModelConstraint(new ItemModelConstraintHandleV2(range));
}

ItemModelConstraint ItemModelConstraint::fromRanges(const IndexRanges &ranges)
{
    return ItemModelConstraint(new ItemModelConstraintHandleV3(ranges));
}

ItemModelConstraint ItemModelConstraint::fromExpression(ItemModelConstraintHandleV4::Expression expression)
{
    return ItemModelConstraint(new ItemModelConstraintHandleV4(std::move(expression)));
}
