#pragma once

#include "models/flat/flatproxymodel.h"

class SortFilterProxyModel;

// A flat proxy whose direct source is its own sort-filter proxy, filtered by
// an identifier string. A derived class creates the inner proxy as its
// child, configures it and installs it with ProxyModel::setSourceModel.
// GUI thread only.
class CacheProxyModel : public FlatProxyModel
{
    Q_OBJECT

public:
    using FlatProxyModel::FlatProxyModel;
    ~CacheProxyModel() override;

    // The inner sort-filter proxy, or null before one is installed.
    SortFilterProxyModel *sortFilterModel() const;

    // The inner proxy's source.
    QAbstractItemModel *sourceModel() const override;
    void setSourceModel(QAbstractItemModel *model) override;

    QString id() const;
    void setID(const QString &id);
};
