#pragma once

#include "core/compoundreadyproxyqobject.h"
#include "data/hub/hubtypes.h"
#include "session/cstasession.h"

#include <QHash>
#include <QMap>
#include <QObject>
#include <QPointer>

class AbstractFeature;
class CallModel;
class CallRequestHandler;
class CurrentUserImageUploader;
class CurrentUserManager;
class DraftManager;
class KivAbstractLoginManager;
class QAbstractItemModel;
class QTimer;
class DataLoadTimer;
class SoftPhone;
class SoftPhoneVideo;
class CallCurrentVideoManager;
class UserChatPartyDirectory;
class UserManager;
class UserProfileManager;
class UserProfileSessionService;
class WebRequestManager;

// The data hub: created once right after the PBX session and the
// softphone, it creates the shared bridges, models and features, keeps them
// in its three tables (every value of the enumerations is a key; objects
// whose subsystem is not there yet stay null there and are not registered),
// registers them process-wide and wires them to the session, the softphone
// and one another. Lives for the whole run. Ready while every item model of
// its table is ready. GUI thread.
class DataManager : public CompoundReadyProxyQObject
{
    Q_OBJECT

public:
    // Nothing is owned; each may be null (nothing is wired to a missing
    // one; without the softphone's video no call has video).
    DataManager(CstaSession *session, SoftPhone *softPhone, SoftPhoneVideo *softPhoneVideo = nullptr,
                QObject *parent = nullptr);
    ~DataManager() override;

    // Read with value() or find(), never with the inserting subscript.
    const QMap<BridgeType, QObject *> &bridgeMap() const { return m_bridges; }
    const QMap<FeatureType, AbstractFeature *> &featureMap() const { return m_features; }

    CstaSession *session() const { return m_session; }
    SoftPhone *softPhone() const { return m_softPhone; }
    // The video of the softphone's calls, both sides (child).
    CallCurrentVideoManager *callCurrentVideoManager() const { return m_callVideoManager; }
    // The guard of outgoing calls, created by the call bridge wiring.
    CallRequestHandler *callRequestHandler() const { return m_callRequestHandler; }
    // The session's login manager, fetched on every call; null without a
    // session.
    KivAbstractLoginManager *loginManager() const;
    // The directory, the logged-in user and his profiles; null without a
    // session. The user manager belongs to the session (its item manager),
    // the other two are children of the hub.
    UserManager *userManager() const { return m_userManager; }
    CurrentUserManager *currentUserManager() const { return m_currentUserManager; }
    CurrentUserImageUploader *currentUserImageUploader() const;
    UserProfileManager *userProfileManager() const { return m_userProfileManager; }
    // The directory's users as chat parties (installed into the session).
    UserChatPartyDirectory *chatPartyDirectory() const { return m_chatPartyDirectory; }
    // The chat drafts (child; the session uses it).
    DraftManager *draftManager() const { return m_draftManager; }
    // The web requests at the PBX's web interface (the one process-wide
    // PBX web request manager); null without a session.
    WebRequestManager *webRequestManager() const { return m_webRequestManager; }

private:
    void createSessionManagers();
    void createData();
    void createBridges();
    void createModels();
    void createFeatures();
    void connectReady();
    void connectUserModel();
    void connectUserManagers();
    void connectError();
    void connectDevice();
    void connectCallModel();
    void connectCallBridge();

    // The route of hold and retrieve: the softphone holds locally unless
    // the PBX has said it performs the hold of this call itself.
    bool holdThroughSession(const QString &callId) const;

    QPointer<CstaSession> m_session; // Not owned.
    SoftPhone *m_softPhone;   // Not owned.
    CallCurrentVideoManager *m_callVideoManager; // Child.
    DataLoadTimer *m_dataLoadTimer;  // Child; null without a session.
    CallModel *m_callModel = nullptr;                   // Child.
    CallRequestHandler *m_callRequestHandler = nullptr; // Child.
    WebRequestManager *m_webRequestManager = nullptr;   // Child, or the existing one (not owned).
    UserManager *m_userManager = nullptr;               // The session's (through its item manager).
    CurrentUserManager *m_currentUserManager = nullptr; // Child.
    UserProfileManager *m_userProfileManager = nullptr; // Child.
    UserProfileSessionService *m_userProfileService = nullptr; // Owned (deleted with the hub).
    UserChatPartyDirectory *m_chatPartyDirectory = nullptr; // Child.
    DraftManager *m_draftManager = nullptr;             // Child; the session holds it too.
    QHash<ModelType, QAbstractItemModel *> m_models;
    QMap<BridgeType, QObject *> m_bridges;
    QMap<FeatureType, AbstractFeature *> m_features;
};
