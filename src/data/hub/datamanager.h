#pragma once

#include "data/hub/hubtypes.h"

#include <QHash>
#include <QMap>
#include <QObject>

class AbstractFeature;
class CallModel;
class CallRequestHandler;
class CstaSession;
class QAbstractItemModel;
class QTimer;
class DataLoadTimer;
class SoftPhone;

// The data hub: created once right after the PBX session and the
// softphone, it creates the shared bridges, models and features, keeps them
// in its three tables (every value of the enumerations is a key; objects
// whose subsystem is not there yet stay null there and are not registered),
// registers them process-wide and wires them to the session, the softphone
// and one another. Lives for the whole run. GUI thread.
class DataManager : public QObject
{
    Q_OBJECT

public:
    // Neither is owned; both may be null (nothing is wired to a missing one).
    DataManager(CstaSession *session, SoftPhone *softPhone, QObject *parent = nullptr);
    ~DataManager() override;

    // Read with value() or find(), never with the inserting subscript.
    const QMap<BridgeType, QObject *> &bridgeMap() const { return m_bridges; }
    const QMap<FeatureType, AbstractFeature *> &featureMap() const { return m_features; }

    CstaSession *session() const { return m_session; }
    SoftPhone *softPhone() const { return m_softPhone; }
    // The guard of outgoing calls, created by the call bridge wiring.
    CallRequestHandler *callRequestHandler() const { return m_callRequestHandler; }

private:
    void createData();
    void createBridges();
    void createModels();
    void createFeatures();
    void connectDevice();
    void connectCallModel();
    void connectCallBridge();

    // The route of hold and retrieve: the softphone holds locally unless
    // the PBX has said it performs the hold of this call itself.
    bool holdThroughSession(const QString &callId) const;

    CstaSession *m_session;   // Not owned.
    SoftPhone *m_softPhone;   // Not owned.
    DataLoadTimer *m_dataLoadTimer;  // Child; null without a session.
    CallModel *m_callModel = nullptr;                   // Child.
    CallRequestHandler *m_callRequestHandler = nullptr; // Child.
    QHash<ModelType, QAbstractItemModel *> m_models;
    QMap<BridgeType, QObject *> m_bridges;
    QMap<FeatureType, AbstractFeature *> m_features;
};
