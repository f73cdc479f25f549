#include "models/modelcompareobject.h"

ModelCompareObjectBase::~ModelCompareObjectBase() = default;

int modelCompareWithOrder(const ModelCompareObject *object, const QModelIndex &a,
                          const QModelIndex &b)
{
    const int answer = object->compareIndexes(a, b);
    if (object->order() != Qt::DescendingOrder)
        return answer;
    // Negate without overflowing on INT_MIN.
    return answer > 0 ? -1 : (answer < 0 ? 1 : 0);
}

ModelExpressionCompareObject::ModelExpressionCompareObject(Expression expression)
    : m_expression(std::move(expression))
{
}

void ModelExpressionCompareObject::setExpression(Expression expression)
{
    m_expression = std::move(expression);
    invalidate();
}

int ModelExpressionCompareObject::compareIndexes(const QModelIndex &a, const QModelIndex &b) const
{
    return m_expression ? m_expression(a, b) : 0;
}

int ModelRowCompareObject::compareIndexes(const QModelIndex &a, const QModelIndex &b) const
{
    if (a.row() < b.row())
        return -1;
    return a.row() > b.row() ? 1 : 0;
}

int ModelCompoundCompareObject::compareIndexes(const QModelIndex &a, const QModelIndex &b) const
{
    for (const ModelCompareObject *member : members()) {
        if (!member->isEnabled())
            continue;
        const int answer = modelCompareWithOrder(member, a, b);
        if (answer != 0)
            return answer;
    }
    return 0;
}

ModelProxyCompareObject::ModelProxyCompareObject(bool ownsSource)
    : ModelProxyObject<ModelCompareObjectBase>(ownsSource)
{
}

int ModelProxyCompareObject::compareIndexes(const QModelIndex &a, const QModelIndex &b) const
{
    const ModelCompareObject *source = sourceObject();
    if (!source || !source->isEnabled())
        return 0;
    return modelCompareWithOrder(source, a, b);
}

ModelCompoundProxyCompareObject::ModelCompoundProxyCompareObject()
    : ModelCompoundProxyCompareObject(new ModelCompoundCompareObject)
{
}

ModelCompoundProxyCompareObject::ModelCompoundProxyCompareObject(ModelCompoundCompareObject *object)
    : ModelProxyCompareObject(true)
{
    setSourceObject(object ? object : new ModelCompoundCompareObject);
}

ModelCompoundCompareObject *ModelCompoundProxyCompareObject::sourceCompareObject() const
{
    return static_cast<ModelCompoundCompareObject *>(sourceObject());
}
