#include "models/modelfilter.h"

#include <QAbstractItemModel>

ModelCommonFilter::ModelCommonFilter(const ModelCommonObjectData &data)
    : ModelCommonObject<ModelFilterBase>(data)
{
}

bool ModelCommonFilter::accept(int row, const QAbstractItemModel *model) const
{
    return acceptRow(row, model, objectData());
}

bool ModelCommonFilter::acceptRow(int row, const QAbstractItemModel *model,
                                  const ModelCommonObjectData &data) const
{
    // A common filter always reads a definite column.
    if (data.column < 0 || !model || row < 0)
        return false;
    const QModelIndex index = model->index(row, data.column);
    if (!index.isValid())
        return false;
    return acceptData(index.data(data.role), data.caseSensitivity);
}

template<>
bool ModelValueFilter<QString>::acceptValue(const QString &value,
                                            Qt::CaseSensitivity caseSensitivity) const
{
    if (filterFlags().testFlag(StrictMatch)) {
        if (caseSensitivity == Qt::CaseSensitive)
            return m_values.contains(value);
        for (const QString &text : m_values) {
            if (QString::compare(text, value, caseSensitivity) == 0)
                return true;
        }
        return false;
    }
    for (const QString &text : m_values) {
        if (value.indexOf(text, 0, caseSensitivity) >= 0)
            return true;
    }
    return false;
}

ModelExpressionDataFilter::ModelExpressionDataFilter(Expression expression)
    : m_expression(std::move(expression))
{
}

void ModelExpressionDataFilter::setDataExpression(Expression expression)
{
    m_expression = std::move(expression);
    invalidate();
}

bool ModelExpressionDataFilter::acceptData(const QVariant &value,
                                           Qt::CaseSensitivity caseSensitivity) const
{
    return m_expression ? m_expression(value, caseSensitivity) : false;
}

ModelExpressionFilter::ModelExpressionFilter(Expression expression)
    : m_expression(std::move(expression))
{
}

void ModelExpressionFilter::setExpression(Expression expression)
{
    m_expression = std::move(expression);
    invalidate();
}

bool ModelExpressionFilter::accept(int row, const QAbstractItemModel *model) const
{
    return m_expression ? m_expression(row, model) : false;
}

bool ModelCompoundFilter::empty() const
{
    for (const ModelFilterObject *member : members()) {
        if (!member->empty())
            return false;
    }
    return true;
}

bool ModelCompoundFilter::accept(int row, const QAbstractItemModel *model) const
{
    const bool strict = filterFlags().testFlag(StrictMatch);
    bool answer = true;
    for (const ModelFilterObject *member : members()) {
        if (!member->isEnabled())
            continue;
        answer = member->filter(row, model);
        if (strict && !answer)
            return false;
        if (!strict && answer)
            return true;
    }
    return answer;
}

ModelProxyFilter::ModelProxyFilter(bool ownsSource)
    : ModelProxyObject<ModelFilterBase>(ownsSource)
{
}

bool ModelProxyFilter::empty() const
{
    return !sourceObject() || sourceObject()->empty();
}

bool ModelProxyFilter::accept(int row, const QAbstractItemModel *model) const
{
    const ModelFilterObject *source = sourceObject();
    if (!source || !source->isEnabled())
        return true;
    return source->filter(row, model);
}

ModelCompoundProxyFilter::ModelCompoundProxyFilter()
    : ModelCompoundProxyFilter(new ModelCompoundFilter)
{
}

ModelCompoundProxyFilter::ModelCompoundProxyFilter(ModelCompoundFilter *filter)
    : ModelProxyFilter(true)
{
    setSourceObject(filter ? filter : new ModelCompoundFilter);
}

ModelCompoundFilter *ModelCompoundProxyFilter::sourceFilter() const
{
    return static_cast<ModelCompoundFilter *>(sourceObject());
}

ModelIndexFilter::ModelIndexFilter(int column)
    : m_column(column)
{
}

void ModelIndexFilter::setColumn(int column)
{
    if (column == m_column)
        return;
    m_column = column;
    invalidate();
}

bool ModelIndexFilter::accept(int row, const QAbstractItemModel *model) const
{
    if (!model || row < 0 || m_column < 0)
        return false;
    const QModelIndex index = model->index(row, m_column);
    if (!index.isValid())
        return false;
    return acceptIndex(index);
}

ModelExpressionIndexFilter::ModelExpressionIndexFilter(Expression expression, int column)
    : ModelIndexFilter(column)
    , m_expression(std::move(expression))
{
}

void ModelExpressionIndexFilter::setExpression(Expression expression)
{
    m_expression = std::move(expression);
    invalidate();
}

bool ModelExpressionIndexFilter::acceptIndex(const QModelIndex &index) const
{
    return m_expression ? m_expression(index) : false;
}
