#pragma once

#include "models/flat/coreflatproxymodel.h"
#include "models/proxymodel.h"

// The one-to-one flat proxy: proxy row and column n are source row and
// column n of the source's top level. The base of most proxies of the
// system. GUI thread only.
class FlatProxyModel : public CoreFlatProxyModel<ProxyModel>
{
    Q_OBJECT

public:
    explicit FlatProxyModel(QObject *parent = nullptr);
    ~FlatProxyModel() override;

    QModelIndex mapFromSource(const QModelIndex &sourceIndex) const override;
    QModelIndex mapToSource(const QModelIndex &proxyIndex) const override;
};
