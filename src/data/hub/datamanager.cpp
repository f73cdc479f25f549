#include "data/hub/datamanager.h"

#include "session/dataloadtimer.h"

#include "app/base/api/apiinfohandler.h"
#include "app/base/error/errorbridge.h"
#include "app/base/settings/settings.h"
#include "app/base/settings/settingsbridge.h"
#include "data/calls/bridges/calldisconnectmanager.h"
#include "data/calls/callbridge.h"
#include "data/calls/callcurrentvideomanager.h"
#include "data/calls/callmodel.h"
#include "data/calls/callnoanswermanager.h"
#include "data/calls/devicebridge.h"
#include "data/calls/devicetools.h"
#include "data/calls/callrequesthandler.h"
#include "data/calls/sessionmodel.h"
#include "data/calls/softphone.h"
#include "data/hub/abstractfeature.h"
#include "data/hub/globalaccess.h"
#include "data/messages/draftmodel.h"
#include "data/messagestore/draftmanager.h"
#include "data/presence/currentuserhandler.h"
#include "data/presence/currentusermanager.h"
#include "data/presence/currentuserrequesthandler.h"
#include "data/users/userchatpartydirectory.h"
#include "data/users/useritemmanager.h"
#include "data/users/usermanager.h"
#include "data/users/usermodel.h"
#include "data/users/userprofile.h"
#include "data/users/userprofilemanager.h"
#include "data/users/userprofileservice.h"
#include "data/users/userwebapi.h"
#include "connection/kiv/foreignkivrecognizer.h"
#include "connection/kivweb/kivweburlbuilder.h"
#include "connection/login/kivregularloginmanager.h"
#include "connection/web/kivwebrequestmanager.h"
#include "connection/webtoken/kivwebtokenhandler.h"
#include "models/itemmodel.h"
#include "models/party/partyid.h"
#include "session/cstasession.h"

#include <QTimer>


namespace {

// The port of the PBX's web command interface when it is not the standard
// HTTPS port (application setting; the local PBX's start command writes it).
const char WebCommandPortKey[] = "Network/webCommandPort";

// The web command interface of the PBX logged in to.
QUrl webCommandUrl(const QString &host)
{
    // The login's host may still carry the protocol port ("host:port").
    QUrl authority;
    authority.setAuthority(host);
    QUrl url = KivWebUrlBuilder(authority.host().isEmpty() ? host : authority.host(), QString()).build();
    bool ok = false;
    const int port = Settings(Settings::ApplicationScope).value(QLatin1String(WebCommandPortKey)).toInt(&ok);
    if (ok && port > 0 && port <= 65535)
        url.setPort(port);
    return url;
}

// API feature: the softphone holds and retrieves calls itself unless the
// PBX reports that it performs the hold of a call.
constexpr ApiFeature SoftphoneHoldFeature = ApiFeature(39);

const BridgeType AllBridgeTypes[] = {
    BridgeType::Application,   BridgeType::Connection,   BridgeType::CurrentUser,
    BridgeType::Window,        BridgeType::UiActivation, BridgeType::LoginUI,
    BridgeType::Device,        BridgeType::Error,        BridgeType::Settings,
    BridgeType::MissingActivities, BridgeType::Login,    BridgeType::User,
    BridgeType::PersonalContact, BridgeType::BuddyGroup, BridgeType::Call,
    BridgeType::CallLog,       BridgeType::Group,        BridgeType::Message,
    BridgeType::ChatFile,      BridgeType::ChatLink,     BridgeType::SmsNumber,
    BridgeType::VoiceMail,     BridgeType::Fax,          BridgeType::Greeting,
    BridgeType::Conference,    BridgeType::ConferenceParticipant, BridgeType::Rule,
    BridgeType::AgentChat,     BridgeType::PendingCAD,   BridgeType::PendingCADUI,
    BridgeType::MonitoredCall, BridgeType::ScreenShare,  BridgeType::Draft,
    BridgeType::Location,      BridgeType::CurrentAgent, BridgeType::Department,
};

// The order in which the model table is filled.
QList<ModelType> modelTableOrder()
{
    QList<ModelType> order;
    for (int value = 1; value <= 9; ++value)
        order.append(ModelType(value));
    for (int value : {15, 16, 25, 26, 27, 10, 11, 12, 13, 14})
        order.append(ModelType(value));
    for (int value = 17; value <= 55; ++value) {
        if (value != 25 && value != 26 && value != 27)
            order.append(ModelType(value));
    }
    return order;
}

} // namespace

DataManager::DataManager(CstaSession *session, SoftPhone *softPhone, SoftPhoneVideo *softPhoneVideo,
                         QObject *parent)
    : CompoundReadyProxyQObject(parent)
    , m_session(session)
    , m_softPhone(softPhone)
    , m_callVideoManager(new CallCurrentVideoManager(softPhoneVideo, this))
    , m_dataLoadTimer(session ? new DataLoadTimer(session, DataLoadTimer::DefaultInterval, this) : nullptr)
{
    // The conference video manager comes with the conferences.
    registerPartyTypes();
    registerCallTypes();
    createSessionManagers();
    createData();
    connectReady();
    connectUserModel();
    connectCallModel();
    connectUserManagers();
    connectDevice();
    connectError();
    connectCallBridge();
}

DataManager::~DataManager()
{
    // The session may outlive the hub: it forgets what the hub gave it.
    if (m_session) {
        m_session->setUserProfileService(nullptr);
        m_session->setChatPartyDirectory(nullptr);
    }
    delete m_userProfileService;
}

KivAbstractLoginManager *DataManager::loginManager() const
{
    return m_session ? m_session->loginManager() : nullptr;
}

CurrentUserImageUploader *DataManager::currentUserImageUploader() const
{
    return m_currentUserManager ? m_currentUserManager->imageUploader() : nullptr;
}

// The data managers the session drives: the directory (its user item
// manager), the user profiles (its profile service), the logged-in user, the
// chat parties and the drafts.
void DataManager::createSessionManagers()
{
    if (!m_session)
        return;
    CstaSession *session = m_session;
    // The PBX web interface: one web token holder and one request manager
    // for the process; a running one is used as it is.
    if (!KivWebTokenHandler::instance())
        new KivWebTokenHandler(session->csta(), session->loginManager(), this);
    m_webRequestManager = KivWebRequestManager::instance();
    if (!m_webRequestManager)
        m_webRequestManager = new KivWebRequestManager(KivWebTokenHandler::instance(), this);

    auto *users = new UserItemManager(session->csta(), m_webRequestManager, session->database(), nullptr);
    m_userProfileManager = new UserProfileManager(m_webRequestManager, users->userManager()->listener(), this);
    users->addCallbacksConnector(m_userProfileManager->callbacksConnector());
    session->installItemManager(CstaSession::ItemManager::User, users);
    if (session->itemManager(CstaSession::ItemManager::User) == users) {
        m_userManager = users->userManager();
    } else {
        qWarning("DataManager::createSessionManagers: the session has a directory already");
        delete m_userProfileManager;
        m_userProfileManager = new UserProfileManager(m_webRequestManager, nullptr, this);
        delete users;
    }
    UserModel *userModel = m_userManager ? m_userManager->model() : nullptr;
    m_userProfileService = new UserProfileSessionService(m_userProfileManager);
    session->setUserProfileService(m_userProfileService);

    m_currentUserManager = new CurrentUserManager(session->csta(), session->loginManager(), userModel, this);

    m_chatPartyDirectory = new UserChatPartyDirectory(this);
    m_chatPartyDirectory->setModel(userModel);
    session->setChatPartyDirectory(m_chatPartyDirectory);

    m_draftManager = new DraftManager(this);
    m_draftManager->setDatabaseManager(session->messageDatabaseManager());
    session->setDraftManager(m_draftManager);
}

void DataManager::createData()
{
    createBridges();
    createModels();
    createFeatures();
}

void DataManager::createBridges()
{
    // Every value is a key; the bridges of subsystems not built yet stay
    // null and are not registered.
    for (BridgeType type : AllBridgeTypes)
        m_bridges.insert(type, nullptr);
    m_bridges.insert(BridgeType::Device, DeviceBridge::instance());
    m_bridges.insert(BridgeType::Error, ErrorBridge::instance());
    m_bridges.insert(BridgeType::Settings, SettingsBridge::instance());
    m_bridges.insert(BridgeType::Call, CallBridge::instance());
    if (m_currentUserManager)
        m_bridges.insert(BridgeType::CurrentUser, new CurrentUserBridge(m_currentUserManager, this));
    for (auto it = m_bridges.constBegin(); it != m_bridges.constEnd(); ++it)
        BridgeGlobalAccess::registerBridge(it.key(), it.value());
}

void DataManager::createModels()
{
    // The conference model and the party video availability come with
    // their subsystems; until then the call model offers no video and no
    // chat-group conference drags.
    m_callModel = new CallModel(m_callVideoManager, nullptr, nullptr, this);
    // The agent chat model comes with the contact-centre chats.
    auto *sessions = new SessionModel(this);
    sessions->setSourceModel(ModelType::Call, m_callModel);
    const QList<ModelType> order = modelTableOrder();
    for (ModelType type : order)
        m_models.insert(type, nullptr);
    if (m_userManager)
        m_models.insert(ModelType::User, m_userManager->model());
    m_models.insert(ModelType::Call, m_callModel);
    m_models.insert(ModelType::Session, sessions);
    if (m_draftManager) {
        // The drafts' model follows the draft manager's list row by row.
        auto *drafts = new DraftModel(this);
        DraftManager *manager = m_draftManager;
        connect(manager, &DraftManager::changed, drafts,
                [drafts](const Drafts &list, bool ready) { drafts->setItemsAndReady(list, ready); });
        connect(manager, &DraftManager::added, drafts, [drafts](const Draft &draft) { drafts->addItem(draft); });
        connect(manager, &DraftManager::updated, drafts, [drafts](const Draft &draft) { drafts->changeItem(draft); });
        connect(manager, &DraftManager::removed, drafts, [drafts](const QString &id) { drafts->removeItem(id); });
        m_models.insert(ModelType::Draft, drafts);
    }
    for (ModelType type : order)
        ModelGlobalAccess::registerModel(type, m_models.value(type));
}

void DataManager::connectReady()
{
    // Item models only: proxies and flat models follow their sources.
    for (auto it = m_models.constBegin(); it != m_models.constEnd(); ++it) {
        if (auto *model = qobject_cast<ItemModel *>(it.value()))
            sourceObject()->installObject(model);
    }
}

void DataManager::connectUserModel()
{
    auto *model = qobject_cast<UserModel *>(m_models.value(ModelType::User));
    if (!model) {
        qWarning("[model] unknown AB model!");
        return;
    }
    ForeignKivRecognizer::self()->installReadyObject(model);
}

void DataManager::connectUserManagers()
{
    if (!m_session)
        return;
    CstaSession *session = m_session;
    CurrentUserManager *current = m_currentUserManager;
    // Before the session restores the profiles (it does so right after
    // announcing the login): the web interface of the PBX logged in to.
    DraftManager *drafts = m_draftManager;
    connect(session, &CstaSession::loggedIn, this, [session, current, drafts](const LoginResult &result) {
        if (result.hasError())
            return;
        UserWebApi::setBaseUrl(webCommandUrl(session->loginManager()->loginDetails().url.host));
        current->restore();
        // The local data is open now: the drafts come from it.
        drafts->loadLocal();
    });
    connect(session, &CstaSession::loggedOut, this, [current, drafts](LogoutReason reason) {
        if (reason == LogoutReason::ConnectionLost) {
            current->resetOnConnectionLost();
            return;
        }
        current->reset();
        drafts->clear();
        UserWebApi::clearBaseUrl();
    });
    connect(session, &CstaSession::passwordChanged, current, &CurrentUserManager::setUserPassword);
    connect(m_userProfileManager, &UserProfileManager::readyDidChange, session, [session](bool ready) {
        if (ready)
            session->profileLoaded();
    });
    // Profiles that change while loaded reload what depends on them.
    UserProfileHandler *profiles = m_userProfileManager->handler();
    connect(profiles, &UserProfileHandler::profilesChanged, session, [session, profiles] {
        if (profiles->isReady())
            session->userProfilesChanged();
    });
    connect(CurrentUserHandler::self(), &CurrentUserHandler::idChanged, session, &CstaSession::currentUserIdChanged);
    // A profile that cannot be loaded allows nothing that waits for it: the
    // pieces of the data load that wait for the profile end now, not when the
    // data-load timer gives up on them.
    connect(m_userProfileManager->webManager(), &UserProfileWebManager::errorOccurred, session,
            [session] { session->profileLoaded(); });
}

void DataManager::connectError()
{
    if (!m_session)
        return;
    // The session reports from any thread: queued to the bridge's.
    connect(m_session, &CstaSession::errorOccurred, ErrorBridge::instance(), &ErrorBridge::cause);
}

void DataManager::connectDevice()
{
    registerDeviceTypes();
    DeviceBridge *bridge = DeviceBridge::instance();
    // Until the softphone manager takes it over, the bridge relays the
    // softphone the hub was given.
    bridge->setSoftPhone(m_softPhone);
    connect(UserProfileFeatureControl::instance(), &UserProfileFeatureControl::featuresChanged, bridge,
            &DeviceBridge::notifyProfileFeaturesChanged);
    CstaSession *session = m_session;
    // A desk phone is bound with the call-control mode in force; a changed
    // mode binds the device again.
    connect(SettingsBridge::instance(), &SettingsBridge::deviceModeChanged, bridge, [session, bridge] {
        if (session)
            session->setDeskCallControlMode(DeviceTools::resolveCallControlMode());
        bridge->reAssignDevice();
    });
    if (!session)
        return;
    // The session emits on its worker thread: these arrive queued.
    connect(session, &CstaSession::opened, bridge, [session, bridge] {
        session->setDeskCallControlMode(DeviceTools::resolveCallControlMode());
        bridge->changeCallNotificationsReady(true);
    });
    connect(session, &CstaSession::loggedOut, bridge, [bridge] {
        bridge->changeCallNotificationsReady(false);
        bridge->invalidateRestoreAssignSoftPhone();
    });
    connect(session, &CstaSession::deviceChanged, bridge, &DeviceBridge::notifyDeviceChanged);
    connect(session, &CstaSession::deviceStateChanged, bridge, &DeviceBridge::notifyDeviceStateChanged);
    connect(session, &CstaSession::deviceActiveStateChanged, bridge, &DeviceBridge::notifyDeviceActiveChanged);
    connect(session, &CstaSession::assignDeviceByCallAvailable, bridge, &DeviceBridge::notifyDeviceByCallAvailable);
    connect(session, &CstaSession::assignSoftPhoneRequested, bridge, &DeviceBridge::assignSoftPhone);
    connect(session, &CstaSession::restoreAssignSoftPhoneRequested, bridge, &DeviceBridge::restoreAssignSoftPhone);
    connect(bridge, &DeviceBridge::deviceAssignRequested, session, &CstaSession::assignDevice);
    connect(bridge, &DeviceBridge::cancelAssignDeviceRequested, session, &CstaSession::cancelAssignDevice);
    connect(bridge, &DeviceBridge::deviceAssignByCallRequested, session, &CstaSession::assignDeviceByCall);
    connect(bridge, &DeviceBridge::cancelAssignDeviceByCallRequested, session,
            &CstaSession::cancelAssignDeviceByCall);
    connect(bridge, &DeviceBridge::deviceByCallCanceled, session, &CstaSession::assignDeviceByCallCanceled);
    connect(bridge, &DeviceBridge::changeDeviceStateRequested, session, &CstaSession::setDeviceState);
}

void DataManager::createFeatures()
{
    for (int value = int(FeatureType::MutedChatGroup);
         value <= int(FeatureType::TranscriptionResubscriber); ++value)
        m_features.insert(FeatureType(value), nullptr);
    m_features.insert(FeatureType::CallNoAnswer, new CallNoAnswerManager(this));
    for (auto it = m_features.constBegin(); it != m_features.constEnd(); ++it)
        FeaturesGlobalAccess::registerFeature(it.key(), it.value());
}

void DataManager::connectCallModel()
{
    CallModel *model = qobject_cast<CallModel *>(m_models.value(ModelType::Call));
    if (!model) {
        qWarning("[model] unknown call model!");
        return;
    }
    registerCallTypes();
    if (!m_session)
        return;
    // The session emits on its worker thread: these arrive queued.
    connect(m_session, &CstaSession::callAdded, model, &CallModel::addItem);
    connect(m_session, &CstaSession::callUpdated, model, &CallModel::changeItem);
    connect(m_session, &CstaSession::callRemoved, model,
            [model](const QString &id) { model->removeItem(id); });
    connect(m_session, &CstaSession::callsChanged, model,
            [model](const CallInfoList &calls, bool ready) { model->setItemsAndReady(calls, ready); });
    connect(m_session, &CstaSession::callStateChanged, model,
            [model](const QString &id, CallState state, CallStateFlags stateFlags, ulong flags,
                    const AvailableCallActions &actions, const CallActionsVia &via) {
                model->changeItemState(id, state, stateFlags, flags, actions, via);
            });
    connect(m_session, &CstaSession::callAudioStateChanged, model, &CallModel::changeItemAudioState);
}

bool DataManager::holdThroughSession(const QString &callId) const
{
    if (!ApiFeatureTest::isEnabled(SoftphoneHoldFeature))
        return true;
    if (!m_softPhone || !m_softPhone->isActive())
        return true;
    const CallInfo *call = m_callModel ? m_callModel->getItem(callId) : nullptr;
    if (!call)
        return false;
    const auto route = call->actionsVia.constFind(CallAction::Hold);
    return route != call->actionsVia.constEnd() && route.value() == CallActionVia::Kiv;
}

void DataManager::connectCallBridge()
{
    CallBridge *bridge = qobject_cast<CallBridge *>(m_bridges.value(BridgeType::Call));
    if (!bridge)
        return;
    CstaSession *session = m_session;
    SoftPhone *softPhone = m_softPhone;
    const auto softPhoneActive = [softPhone] { return softPhone && softPhone->isActive(); };

    auto *disconnectManager = new CallDisconnectManager(this);
    disconnectManager->setModel(m_models.value(ModelType::Call));
    disconnectManager->setBridge(bridge);

    if (session) {
        // Always queued: a session-originated answer runs in a later turn.
        connect(session, &CstaSession::answerCallRequested, bridge, &CallBridge::answer,
                Qt::QueuedConnection);
        connect(session, &CstaSession::makeCallRequested, bridge,
                [bridge](const QString &number, const QString &groupId) { bridge->makeCall(number, groupId); });
    }
    connect(bridge, &CallBridge::answerRequested, this, [session, softPhone, softPhoneActive](const QString &id) {
        if (softPhoneActive())
            softPhone->answerCall(id);
        else if (session)
            session->answerCall(id);
    });

    m_callRequestHandler = new CallRequestHandler(softPhone, session,
                                                  qobject_cast<CallModel *>(m_models.value(ModelType::Call)),
                                                  this);
    CallRequestHandler *handler = m_callRequestHandler;
    connect(bridge, &CallBridge::callRequested, handler,
            [handler](const QString &number, const QString &groupId) {
                handler->makeCall(MakeCall{number, groupId});
            });
    connect(bridge, &CallBridge::videoCallRequested, handler,
            [handler](const QString &number, const QString &groupId) {
                handler->makeVideoCall(MakeCall{number, groupId});
            });
    connect(handler, &CallRequestHandler::errorOccurred, ErrorBridge::instance(),
            [](const BasicError &error) {
                ErrorBridge::instance()->cause(CategoryError(error.text(), CategoryErrorType::Call));
            });

    connect(bridge, &CallBridge::holdRequested, this, [this, session, softPhone](const QString &id) {
        if (holdThroughSession(id)) {
            if (session)
                session->holdCall(id);
        } else {
            softPhone->holdCall(id);
        }
    });
    connect(bridge, &CallBridge::retrieveRequested, this, [this, session, softPhone](const QString &id) {
        if (holdThroughSession(id)) {
            if (session)
                session->retrieveCall(id);
        } else {
            softPhone->retrieveCall(id);
        }
    });
    if (!session)
        return;
    connect(bridge, &CallBridge::disconnectRequested, session, &CstaSession::disconnectCall);
    connect(bridge, &CallBridge::answerByRetrieveRequested, session, &CstaSession::answerCall);
    connect(bridge, &CallBridge::answerWithVideoRequested, this, [session, softPhone, softPhoneActive](const QString &id) {
        if (softPhoneActive()) {
            softPhone->answerVideoCall(id);
            return;
        }
        qWarning("can't answer call with video!");
        session->answerCall(id);
    });
    connect(bridge, &CallBridge::startRecordingRequested, session, &CstaSession::startCallRecording);
    connect(bridge, &CallBridge::stopRecordingRequested, session, &CstaSession::stopCallRecording);
    connect(bridge, &CallBridge::pauseAutoRecordingRequested, session, &CstaSession::pauseAutoRecording);
    connect(bridge, &CallBridge::continueAutoRecordingRequested, session, &CstaSession::continueAutoRecording);
    connect(bridge, &CallBridge::enableRecordingFlag, session, &CstaSession::setCallRecordingStateFlag);
    connect(bridge, &CallBridge::removeLogOlderThanRequested, session,
            [session](time_t timestamp, bool reset) { session->removeCallLogOlderThan(qint64(timestamp), reset); });
    connect(bridge, &CallBridge::sendToVMRequested, session, &CstaSession::sendCallToVoiceMail);
    connect(bridge, &CallBridge::sendToContactVMRequested, session,
            &CstaSession::sendCallToContactVoiceMail);
    connect(bridge, &CallBridge::blindTransferRequested, session, &CstaSession::blindTransferCall);
    connect(bridge, &CallBridge::attendedTransferRequested, session,
            &CstaSession::attendedTransferCall);
}
