#pragma once

#include "data/hub/abstractfeature.h"
#include "data/hub/hubtypes.h"

class QAbstractItemModel;
class QObject;

// The three process-wide registries through which views find the data hub's
// shared bridges, models and features by value. Only the data hub registers;
// the registries never own. A lookup of a reserved or unregistered value, or
// of an object already destroyed, gives null. GUI thread only.

class BridgeGlobalAccess
{
public:
    static QObject *bridge(BridgeType type);
    static void registerBridge(BridgeType type, QObject *bridge);
    static void unregisterBridge(BridgeType type);
    static void unregisterBridge(QObject *bridge);
};

class ModelGlobalAccess
{
public:
    static QAbstractItemModel *model(ModelType type);
    static void registerModel(ModelType type, QAbstractItemModel *model);
    static void unregisterModel(ModelType type);
    static void unregisterModel(QAbstractItemModel *model);
};

class FeaturesGlobalAccess
{
public:
    // The feature under the value when it is a T, else null.
    template<typename T>
    static T *feature(FeatureType type)
    {
        return qobject_cast<T *>(abstractFeature(type));
    }
    static AbstractFeature *abstractFeature(FeatureType type);
    static void registerFeature(FeatureType type, AbstractFeature *feature);
    static void unregisterFeature(FeatureType type);
    static void unregisterFeature(AbstractFeature *feature);
};
