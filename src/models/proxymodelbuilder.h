#pragma once

#include "models/modelcolumndata.h"
#include "models/sortfilterproxymodel.h"

#include <memory>

class QObject;

// Collects the settings of a sort/filter proxy and creates and configures
// the proxy in one call. Views take a builder so that their caller decides
// how the list is filtered and sorted.
class ProxyModelBuilder
{
public:
    ProxyModelBuilder();
    ProxyModelBuilder(ProxyModelBuilder &&) noexcept;
    ProxyModelBuilder &operator=(ProxyModelBuilder &&) noexcept;
    // Deletes a model created and never handed out.
    virtual ~ProxyModelBuilder();

    ProxyModelBuilder &setParent(QObject *parent);
    ProxyModelBuilder &setFilterKeyColumn(int column);
    ProxyModelBuilder &setFilterRole(int role);
    ProxyModelBuilder &setFilterCaseSensitivity(Qt::CaseSensitivity caseSensitivity);
    ProxyModelBuilder &setFilterData(const ModelCommonObjectData &data);
    ProxyModelBuilder &setFilterFlags(SortFilterProxyModel::FilterFlags flags);
    ProxyModelBuilder &setSortKeyColumn(int column);
    ProxyModelBuilder &setSortOrder(Qt::SortOrder order);
    ProxyModelBuilder &setSortRole(int role);
    ProxyModelBuilder &setSortCaseSensitivity(Qt::CaseSensitivity caseSensitivity);
    ProxyModelBuilder &setSortData(const ModelCommonObjectData &data);

    // Creates and configures the proxy and hands it out: it is owned by the
    // parent when one was set, else by the caller.
    SortFilterProxyModel *build();

protected:
    // Creates the proxy (deleting one created before and never handed out).
    virtual void createModel();
    // Applies the settings; derived builders call the base first.
    virtual void configureModel();

    SortFilterProxyModel *model() const { return m_model.get(); }
    void holdModel(SortFilterProxyModel *model) { m_model.reset(model); }

private:
    std::unique_ptr<SortFilterProxyModel> m_model;
    SortFilterProxyModel::FilterFlags m_filterFlags;
    int m_filterKeyColumn = 0;
    int m_filterRole = Qt::DisplayRole;
    Qt::CaseSensitivity m_filterCaseSensitivity = Qt::CaseSensitive;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
    int m_sortKeyColumn = 0;
    int m_sortRole = Qt::DisplayRole;
    Qt::CaseSensitivity m_sortCaseSensitivity = Qt::CaseSensitive;
    QObject *m_parent = nullptr; // Not owned.
};
