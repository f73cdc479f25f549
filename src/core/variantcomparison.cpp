#include "core/variantcomparison.h"

QHash<int, VariantComparison::Comparator> VariantComparison::_comparators;
QHash<int, VariantComparison::ContainsComparator> VariantComparison::_containsComparators;

namespace {

// The ordering behind QVariant's less-than operator. Qt 5.15 marks those
// operators deprecated but offers no other public access to the same
// comparison, which is the documented fallback here.
int ownOrdering(const QVariant &left, const QVariant &right)
{
    const QVariant copy = left;
    QT_WARNING_PUSH
    QT_WARNING_DISABLE_DEPRECATED
    if (copy < right)
        return -1;
    if (copy > right)
        return 1;
    QT_WARNING_POP
    return 0;
}

} // namespace

int VariantComparison::compare(const QVariant &left, const QVariant &right, Qt::CaseSensitivity caseSensitivity)
{
    if (left.userType() == right.userType()) {
        const auto it = _comparators.constFind(left.userType());
        if (it != _comparators.constEnd())
            return (*it)(left, right, caseSensitivity);
    }
    return ownOrdering(left, right);
}

int VariantComparison::compare(const QVariant &left, const QVariant &right, Qt::CaseSensitivity caseSensitivity,
                               VariantComparisonFlag flag)
{
    if (flag == NullsLast) {
        if (right.isNull())
            return left.isNull() ? 0 : -1;
        if (left.isNull())
            return 1;
    }
    return compare(left, right, caseSensitivity);
}

bool VariantComparison::contains(const QVariant &value, const QVariant &part, Qt::CaseSensitivity caseSensitivity)
{
    if (value.userType() == part.userType()) {
        const auto it = _containsComparators.constFind(value.userType());
        if (it != _containsComparators.constEnd())
            return (*it)(value, part, caseSensitivity);
    }
    return value == part;
}

bool VariantComparison::hasComparator(int metaTypeId)
{
    return _comparators.contains(metaTypeId);
}

bool VariantComparison::hasContainsComparator(int metaTypeId)
{
    return _containsComparators.contains(metaTypeId);
}
