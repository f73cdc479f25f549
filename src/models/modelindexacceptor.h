#pragma once

#include <QModelIndex>

#include <functional>

// Accepts or rejects a single model index (used by index filters and by
// activation, availability and item-data objects).
class ModelIndexAcceptor
{
public:
    virtual ~ModelIndexAcceptor();
    virtual bool acceptIndex(const QModelIndex &index) const = 0;
};

class ModelExpressionIndexAcceptor : public ModelIndexAcceptor
{
public:
    using Expression = std::function<bool(const QModelIndex &)>;

    explicit ModelExpressionIndexAcceptor(Expression expression = {});

    void setExpression(Expression expression) { m_expression = std::move(expression); }
    // False while no function is set.
    bool acceptIndex(const QModelIndex &index) const override;

private:
    Expression m_expression;
};

// Answers as its source acceptor, or by a default while it has none.
// Subclasses re-evaluate what depends on the answer in invalidate().
class ModelIndexProxyAcceptor : public ModelIndexAcceptor
{
public:
    ModelIndexProxyAcceptor() = default;
    ~ModelIndexProxyAcceptor() override;
    ModelIndexProxyAcceptor(const ModelIndexProxyAcceptor &) = delete;
    ModelIndexProxyAcceptor &operator=(const ModelIndexProxyAcceptor &) = delete;

    bool acceptIndex(const QModelIndex &index) const override;

    bool acceptByDefault() const { return m_acceptByDefault; }
    void setAcceptByDefault(bool accept);
    ModelIndexAcceptor *sourceAcceptor() const { return m_sourceAcceptor; }
    void setSourceAcceptor(ModelIndexAcceptor *acceptor);
    bool ownsSourceAcceptor() const { return m_ownsSourceAcceptor; }
    void setOwnsSourceAcceptor(bool owns) { m_ownsSourceAcceptor = owns; }

    virtual void invalidate() = 0;

private:
    bool m_acceptByDefault = true;
    ModelIndexAcceptor *m_sourceAcceptor = nullptr;
    bool m_ownsSourceAcceptor = true;
};
