#pragma once

#include "core/indexrange.h"
#include "core/indexranges.h"

#include <QVariant>

#include <functional>
#include <memory>

// One predicate over a run of rows or columns; never changed once built.
class ItemModelConstraintHandle
{
public:
    virtual ~ItemModelConstraintHandle();
    virtual bool contains(const IndexRange &range) const = 0;
    virtual QVariant value() const = 0;
};

// Holds one index: contains runs that include it.
class ItemModelConstraintHandleV1 : public ItemModelConstraintHandle
{
public:
    explicit ItemModelConstraintHandleV1(int index);
    bool contains(const IndexRange &range) const override;
    QVariant value() const override;

private:
    int m_index;
};

// Holds one range: contains runs that overlap it.
class ItemModelConstraintHandleV2 : public ItemModelConstraintHandle
{
public:
    explicit ItemModelConstraintHandleV2(const IndexRange &range);
    bool contains(const IndexRange &range) const override;
    QVariant value() const override;

private:
    IndexRange m_range;
};

// Holds ranges that do not overlap, sorted when built: contains runs that
// overlap any of them.
class ItemModelConstraintHandleV3 : public ItemModelConstraintHandle
{
public:
    explicit ItemModelConstraintHandleV3(const IndexRanges &ranges);
    bool contains(const IndexRange &range) const override;
    QVariant value() const override;

private:
    IndexRanges m_ranges;
};

// Asks a function; an empty function contains nothing.
class ItemModelConstraintHandleV4 : public ItemModelConstraintHandle
{
public:
    using Expression = std::function<bool(const IndexRange &)>;
    explicit ItemModelConstraintHandleV4(Expression expression);
    bool contains(const IndexRange &range) const override;
    QVariant value() const override;

private:
    Expression m_expression;
};

// An immutable, cheaply copied predicate over runs of rows or columns,
// mostly used to say which columns of a change matter to its holder. An
// empty constraint contains nothing.
class ItemModelConstraint
{
public:
    ItemModelConstraint() = default;
    // Takes ownership of the handle; null gives an empty constraint.
    explicit ItemModelConstraint(ItemModelConstraintHandle *handle);

    bool empty() const { return !m_handle; }
    bool contains(const IndexRange &range) const;
    QVariant value() const;

    static ItemModelConstraint fromIndex(int index);
    static ItemModelConstraint fromRange(const IndexRange &range);
    static ItemModelConstraint fromRanges(const IndexRanges &ranges);
    static ItemModelConstraint fromExpression(ItemModelConstraintHandleV4::Expression expression);

private:
    std::shared_ptr<const ItemModelConstraintHandle> m_handle;
};
