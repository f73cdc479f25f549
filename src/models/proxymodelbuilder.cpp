#include "models/proxymodelbuilder.h"

ProxyModelBuilder::ProxyModelBuilder() = default;
ProxyModelBuilder::ProxyModelBuilder(ProxyModelBuilder &&) noexcept = default;
ProxyModelBuilder &ProxyModelBuilder::operator=(ProxyModelBuilder &&) noexcept = default;
ProxyModelBuilder::~ProxyModelBuilder() = default;

ProxyModelBuilder &ProxyModelBuilder::setParent(QObject *parent)
{
    m_parent = parent;
    return *this;
}

ProxyModelBuilder &ProxyModelBuilder::setFilterKeyColumn(int column)
{
    m_filterKeyColumn = column;
    return *this;
}

ProxyModelBuilder &ProxyModelBuilder::setFilterRole(int role)
{
    m_filterRole = role;
    return *this;
}

ProxyModelBuilder &ProxyModelBuilder::setFilterCaseSensitivity(Qt::CaseSensitivity caseSensitivity)
{
    m_filterCaseSensitivity = caseSensitivity;
    return *this;
}

ProxyModelBuilder &ProxyModelBuilder::setFilterData(const ModelCommonObjectData &data)
{
    m_filterKeyColumn = data.column;
    m_filterRole = data.role;
    m_filterCaseSensitivity = data.caseSensitivity;
    return *this;
}

ProxyModelBuilder &ProxyModelBuilder::setFilterFlags(SortFilterProxyModel::FilterFlags flags)
{
    m_filterFlags = flags;
    return *this;
}

ProxyModelBuilder &ProxyModelBuilder::setSortKeyColumn(int column)
{
    m_sortKeyColumn = column;
    return *this;
}

ProxyModelBuilder &ProxyModelBuilder::setSortOrder(Qt::SortOrder order)
{
    m_sortOrder = order;
    return *this;
}

ProxyModelBuilder &ProxyModelBuilder::setSortRole(int role)
{
    m_sortRole = role;
    return *this;
}

ProxyModelBuilder &ProxyModelBuilder::setSortCaseSensitivity(Qt::CaseSensitivity caseSensitivity)
{
    m_sortCaseSensitivity = caseSensitivity;
    return *this;
}

ProxyModelBuilder &ProxyModelBuilder::setSortData(const ModelCommonObjectData &data)
{
    m_sortKeyColumn = data.column;
    m_sortRole = data.role;
    m_sortCaseSensitivity = data.caseSensitivity;
    return *this;
}

SortFilterProxyModel *ProxyModelBuilder::build()
{
    createModel();
    configureModel();
    return m_model.release();
}

void ProxyModelBuilder::createModel()
{
    m_model.reset(new SortFilterProxyModel);
}

void ProxyModelBuilder::configureModel()
{
    if (!m_model)
        return;
    m_model->setParent(m_parent);
    m_model->setFilterKeyColumn(m_filterKeyColumn);
    m_model->setFilterRole(m_filterRole);
    m_model->setFilterCaseSensitivity(m_filterCaseSensitivity);
    m_model->setFilterFlags(m_filterFlags);
    m_model->setSortRole(m_sortRole);
    m_model->setSortCaseSensitivity(m_sortCaseSensitivity);
    m_model->sort(m_sortKeyColumn, m_sortOrder);
}
