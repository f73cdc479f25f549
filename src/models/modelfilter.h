#pragma once

#include "models/modelcommonobject.h"
#include "models/modelfilterbase.h"
#include "models/modelobject.h"

#include <QModelIndex>
#include <QSet>
#include <QString>
#include <QVariant>

#include <functional>

// Row filters. Each is a model object: installed in a compound, set as the
// source of a proxy filter or on a sort/filter proxy, it invalidates upward
// whenever its criteria change. GUI thread only.

using ModelFilterObject = ModelObject<ModelFilterBase>;

// Reads one definite column and role of the row and judges the value.
class ModelCommonFilter : public ModelCommonObject<ModelFilterBase>
{
public:
    ModelCommonFilter() = default;
    explicit ModelCommonFilter(const ModelCommonObjectData &data);

    bool accept(int row, const QAbstractItemModel *model) const override;

    virtual bool acceptRow(int row, const QAbstractItemModel *model,
                           const ModelCommonObjectData &data) const;
    virtual bool acceptData(const QVariant &value, Qt::CaseSensitivity caseSensitivity) const = 0;
};

// Accepts rows whose value is one of a set (StrictMatch) or, for texts,
// contains one of the set's texts (without StrictMatch).
template<typename T>
class ModelValueFilter : public ModelCommonFilter
{
public:
    using ModelCommonFilter::ModelCommonFilter;

    const QSet<T> &values() const { return m_values; }
    void setValues(const QSet<T> &values)
    {
        if (values == m_values)
            return;
        m_values = values;
        invalidate();
    }

    bool empty() const override { return m_values.isEmpty(); }

    bool acceptData(const QVariant &value, Qt::CaseSensitivity caseSensitivity) const override
    {
        if (!value.isValid() || !value.canConvert<T>() || m_values.isEmpty())
            return false;
        return acceptValue(value.value<T>(), caseSensitivity);
    }

private:
    bool acceptValue(const T &value, Qt::CaseSensitivity) const { return m_values.contains(value); }

    QSet<T> m_values;
};

template<>
bool ModelValueFilter<QString>::acceptValue(const QString &value,
                                            Qt::CaseSensitivity caseSensitivity) const;

// Judges the value with a function of the value and the case sensitivity.
class ModelExpressionDataFilter : public ModelCommonFilter
{
public:
    using Expression = std::function<bool(const QVariant &, Qt::CaseSensitivity)>;

    ModelExpressionDataFilter() = default;
    explicit ModelExpressionDataFilter(Expression expression);

    void setDataExpression(Expression expression);
    bool empty() const override { return !m_expression; }
    bool acceptData(const QVariant &value, Qt::CaseSensitivity caseSensitivity) const override;

private:
    Expression m_expression;
};

// Judges a row with a function of the row and the model.
class ModelExpressionFilter : public ModelFilterObject
{
public:
    using Expression = std::function<bool(int, const QAbstractItemModel *)>;

    ModelExpressionFilter() = default;
    explicit ModelExpressionFilter(Expression expression);

    void setExpression(Expression expression);
    bool empty() const override { return !m_expression; }
    bool accept(int row, const QAbstractItemModel *model) const override;

private:
    Expression m_expression;
};

// And (StrictMatch, the default) or or over its enabled members, asked in
// priority order; owns its members.
class ModelCompoundFilter : public ModelCompoundObject<ModelFilterBase>
{
public:
    ModelCompoundFilter() = default;

    bool empty() const override;
    bool accept(int row, const QAbstractItemModel *model) const override;
};

// Answers as its source (accepting while it has none or it is disabled).
class ModelProxyFilter : public ModelProxyObject<ModelFilterBase>
{
public:
    explicit ModelProxyFilter(bool ownsSource = false);

    bool empty() const override;
    bool accept(int row, const QAbstractItemModel *model) const override;
};

// A proxy filter over a compound filter that it owns.
class ModelCompoundProxyFilter : public ModelProxyFilter
{
public:
    ModelCompoundProxyFilter();
    explicit ModelCompoundProxyFilter(ModelCompoundFilter *filter);

    ModelCompoundFilter *sourceFilter() const;
};

// Judges the model index of (row, column) under the root.
class ModelIndexFilter : public ModelFilterObject
{
public:
    explicit ModelIndexFilter(int column = 0);

    int column() const { return m_column; }
    void setColumn(int column);

    bool accept(int row, const QAbstractItemModel *model) const override;
    virtual bool acceptIndex(const QModelIndex &index) const = 0;

private:
    int m_column = 0;
};

class ModelExpressionIndexFilter : public ModelIndexFilter
{
public:
    using Expression = std::function<bool(const QModelIndex &)>;

    explicit ModelExpressionIndexFilter(Expression expression = {}, int column = 0);

    void setExpression(Expression expression);
    bool empty() const override { return !m_expression; }
    bool acceptIndex(const QModelIndex &index) const override;

private:
    Expression m_expression;
};
