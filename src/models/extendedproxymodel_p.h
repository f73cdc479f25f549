#pragma once

#include "models/extendedproxymodel.h"

#include <memory>

// The private part of ExtendedProxyModel: the root compounds and the
// reactions to their invalidations.
class ExtendedProxyModelPrivate : public ModelObjectObserver<ModelFilterBase>,
                                  public ModelObjectObserver<ModelCompareObjectBase>
{
public:
    ExtendedProxyModelPrivate();
    ~ExtendedProxyModelPrivate() override;

    void initialize(ExtendedProxyModel *proxy);

    void modelObjectInvalidated(ModelObject<ModelFilterBase> *object) override;
    void modelObjectRemoved(ModelObject<ModelFilterBase> *object) override;
    void modelObjectInvalidated(ModelObject<ModelCompareObjectBase> *object) override;
    void modelObjectRemoved(ModelObject<ModelCompareObjectBase> *object) override;

    ModelFilterObject *filter = nullptr;
    std::unique_ptr<ModelCompoundFilter> rootFilter;
    ModelCompareObject *compareObject = nullptr;
    ModelExpressionCompareObject *defaultCompareObject = nullptr; // Owned by the root.
    std::unique_ptr<ModelCompoundCompareObject> rootCompareObject;
    ExtendedProxyModel::SourceValidator sourceValidator;
    ExtendedProxyModel *q = nullptr;
};
