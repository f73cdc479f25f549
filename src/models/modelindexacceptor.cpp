#include "models/modelindexacceptor.h"

ModelIndexAcceptor::~ModelIndexAcceptor() = default;

ModelExpressionIndexAcceptor::ModelExpressionIndexAcceptor(Expression expression)
    : m_expression(std::move(expression))
{
}

bool ModelExpressionIndexAcceptor::acceptIndex(const QModelIndex &index) const
{
    return m_expression ? m_expression(index) : false;
}

ModelIndexProxyAcceptor::~ModelIndexProxyAcceptor()
{
    if (m_ownsSourceAcceptor)
        delete m_sourceAcceptor;
}

bool ModelIndexProxyAcceptor::acceptIndex(const QModelIndex &index) const
{
    return m_sourceAcceptor ? m_sourceAcceptor->acceptIndex(index) : m_acceptByDefault;
}

void ModelIndexProxyAcceptor::setAcceptByDefault(bool accept)
{
    if (accept == m_acceptByDefault)
        return;
    m_acceptByDefault = accept;
    if (!m_sourceAcceptor)
        invalidate();
}

void ModelIndexProxyAcceptor::setSourceAcceptor(ModelIndexAcceptor *acceptor)
{
    if (acceptor == m_sourceAcceptor)
        return;
    ModelIndexAcceptor *old = m_sourceAcceptor;
    m_sourceAcceptor = acceptor;
    if (m_ownsSourceAcceptor)
        delete old;
    invalidate();
}
