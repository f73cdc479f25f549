#pragma once

#include "models/modelcompareobject.h"
#include "models/modelfilter.h"
#include "models/proxymodelbuilder.h"
#include "models/sortfilterproxymodel.h"

#include <functional>

class ExtendedProxyModelPrivate;

// The standard sorting and filtering proxy: the pattern filter of the
// underlying proxy combined (and) with an installed filter object, and an
// installed compare object before the standard comparison. A change of the
// objects' criteria re-filters or re-sorts the proxy. A filter or compare
// object set on the proxy is deleted with it; one replaced earlier goes back
// to its owner. GUI thread only.
class ExtendedProxyModel : public SortFilterProxyModel
{
    Q_OBJECT

public:
    using SourceValidator = std::function<bool(QAbstractItemModel *)>;

    explicit ExtendedProxyModel(QObject *parent = nullptr);
    ~ExtendedProxyModel() override;

    // The objects last set (null once their owner deleted them).
    ModelFilterObject *filter() const;
    void setFilter(ModelFilterObject *filter);
    ModelCompareObject *compareObject() const;
    void setCompareObject(ModelCompareObject *object);

    // The standard comparison that breaks the ties left by the compare object.
    bool isDefaultSortEnabled() const;
    void setDefaultSortEnabled(bool enabled);

    // A validator that refuses a source model makes setSourceModel() ignore
    // it. The current source stays whatever the new validator would answer.
    void setSourceValidator(SourceValidator validator);

    void setSourceModel(QAbstractItemModel *model) override;

protected:
    ExtendedProxyModel(ExtendedProxyModelPrivate *d, QObject *parent);

    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;

    ExtendedProxyModelPrivate *d;

private:
    friend class ExtendedProxyModelPrivate;
};

// Builds an ExtendedProxyModel with its filter, compare object and source
// validator in one expression. The builder takes the filter and the compare
// object: the first build() hands them to its proxy, and a builder destroyed
// before that deletes them.
class ExtendedProxyModelBuilder : public ProxyModelBuilder
{
public:
    ExtendedProxyModelBuilder();
    ExtendedProxyModelBuilder(ExtendedProxyModelBuilder &&other) noexcept;
    ExtendedProxyModelBuilder(const ExtendedProxyModelBuilder &) = delete;
    ExtendedProxyModelBuilder &operator=(const ExtendedProxyModelBuilder &) = delete;
    ~ExtendedProxyModelBuilder() override;

    ExtendedProxyModelBuilder &setFilter(ModelFilterObject *filter);
    ExtendedProxyModelBuilder &setCompareObject(ModelCompareObject *object);
    ExtendedProxyModelBuilder &setSourceValidator(ExtendedProxyModel::SourceValidator validator);

    ExtendedProxyModel *build();

protected:
    void createModel() override;
    void configureModel() override;

private:
    ModelFilterObject *m_filter = nullptr;         // Handed to the proxy.
    ModelCompareObject *m_compareObject = nullptr; // Handed to the proxy.
    ExtendedProxyModel::SourceValidator m_sourceValidator;
};
