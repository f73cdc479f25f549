#include "data/hub/globalaccess.h"

#include "data/hub/globalregistry.h"

#include <QAbstractItemModel>

namespace {

// Created on first use and never destroyed: singletons registered here die
// during static destruction, and their destruction watches must still find
// the registry.
GlobalRegistry<BridgeType, QObject> &bridges()
{
    static auto *registry = new GlobalRegistry<BridgeType, QObject>;
    return *registry;
}

GlobalRegistry<ModelType, QAbstractItemModel> &models()
{
    static auto *registry = new GlobalRegistry<ModelType, QAbstractItemModel>;
    return *registry;
}

GlobalRegistry<FeatureType, AbstractFeature> &features()
{
    static auto *registry = new GlobalRegistry<FeatureType, AbstractFeature>;
    return *registry;
}

} // namespace

QObject *BridgeGlobalAccess::bridge(BridgeType type) { return bridges().value(type); }
void BridgeGlobalAccess::registerBridge(BridgeType type, QObject *bridge) { bridges().add(type, bridge); }
void BridgeGlobalAccess::unregisterBridge(BridgeType type) { bridges().remove(type); }
void BridgeGlobalAccess::unregisterBridge(QObject *bridge) { bridges().remove(bridge); }

QAbstractItemModel *ModelGlobalAccess::model(ModelType type) { return models().value(type); }
void ModelGlobalAccess::registerModel(ModelType type, QAbstractItemModel *model) { models().add(type, model); }
void ModelGlobalAccess::unregisterModel(ModelType type) { models().remove(type); }
void ModelGlobalAccess::unregisterModel(QAbstractItemModel *model) { models().remove(model); }

AbstractFeature *FeaturesGlobalAccess::abstractFeature(FeatureType type) { return features().value(type); }
void FeaturesGlobalAccess::registerFeature(FeatureType type, AbstractFeature *feature) { features().add(type, feature); }
void FeaturesGlobalAccess::unregisterFeature(FeatureType type) { features().remove(type); }
void FeaturesGlobalAccess::unregisterFeature(AbstractFeature *feature) { features().remove(feature); }
