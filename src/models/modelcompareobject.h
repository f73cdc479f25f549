#pragma once

#include "models/modelcommonobject.h"
#include "models/modelcompareobjectbase.h"
#include "models/modelobject.h"

#include <functional>

// Compare objects that need no data comparison of their own. GUI thread only.

using ModelCompareObject = ModelObject<ModelCompareObjectBase>;

// The answer of a member or source in ascending terms of its asker: negated
// when the member's order is descending.
int modelCompareWithOrder(const ModelCompareObject *object, const QModelIndex &a,
                          const QModelIndex &b);

class ModelExpressionCompareObject : public ModelCompareObject
{
public:
    using Expression = std::function<int(const QModelIndex &, const QModelIndex &)>;

    ModelExpressionCompareObject() = default;
    explicit ModelExpressionCompareObject(Expression expression);

    void setExpression(Expression expression);
    // 0 while no function is set.
    int compareIndexes(const QModelIndex &a, const QModelIndex &b) const override;

private:
    Expression m_expression;
};

// Keeps the source order of rows.
class ModelRowCompareObject : public ModelCompareObject
{
public:
    int compareIndexes(const QModelIndex &a, const QModelIndex &b) const override;
};

// A lexicographic sort key: members asked in priority order, the first
// non-zero answer wins. Owns its members.
class ModelCompoundCompareObject : public ModelCompoundObject<ModelCompareObjectBase>
{
public:
    int compareIndexes(const QModelIndex &a, const QModelIndex &b) const override;
};

// Answers as its source (0 while it has none or it is disabled).
class ModelProxyCompareObject : public ModelProxyObject<ModelCompareObjectBase>
{
public:
    explicit ModelProxyCompareObject(bool ownsSource = false);

    int compareIndexes(const QModelIndex &a, const QModelIndex &b) const override;
};

class ModelCompoundProxyCompareObject : public ModelProxyCompareObject
{
public:
    ModelCompoundProxyCompareObject();
    explicit ModelCompoundProxyCompareObject(ModelCompoundCompareObject *object);

    ModelCompoundCompareObject *sourceCompareObject() const;
};
