#include "session/cstasession.h"
#include "data/messagestore/messagedatabasemanager.h"
#include "data/messagestore/partydatabasemanager.h"

#include "connection/kiv/abstractitemmanager.h"
#include "session/cstagroupmanager.h"
#include "session/cstalogproxy.h"
#include "session/cstamanagerobject.h"
#include "connection/monitor/kivmonitorhandler.h"
#include "session/sessiontypesregistration.h"

#include "connection/api/apiinfomanager.h"
#include "connection/callbacks/kivcallbacksconnector.h"
#include "connection/failover/kivfailoverhandler.h"
#include "connection/failover/kivfailoverlistener.h"
#include "connection/kiv/kivmanager.h"
#include "connection/login/kivconnectionlistener.h"
#include "connection/login/kivregularloginmanager.h"

#include "app/base/api/apiinfohandler.h"
#include "app/base/log/loghandler.h"
#include "app/base/profile/profiledatastorage.h"
#include "app/base/settings/settings.h"

#include "storage/database/databaseaccessmanager.h"
#include "storage/security/securitymanager.h"

#include "csta/api/cstaapi.h"
#include "csta/api/cstawrapper.h"
#include "csta/events/cstacallbacks.h"
#include "csta/events/agentevents.h"
#include "csta/events/callgroupevents.h"
#include "csta/events/calllogevents.h"
#include "csta/events/deviceevents.h"
#include "csta/events/recordingevents.h"
#include "csta/events/ruleevents.h"

#include <QDebug>

namespace {

// Settings of the application scope.
const QString FallbackSecurityPhraseKey = QStringLiteral("Security/fallbackPhrase");
const QByteArray DefaultFallbackSecurityPhrase = QByteArrayLiteral("kT7#vQm2&Lp9*Wz4^Hr8!Nd3%Bs6@Jy1");

} // namespace

CstaSession::CstaSession(QObject *parent)
    : QObject(parent)
{
    registerSessionTypes();

    m_logProxy.reset(new CstaLogProxy);
    CSTA_NetworkInit();
    m_csta.reset(new CstaWrapper(_CSTACallbacks()));
    m_monitorHandler = new KivMonitorHandler(m_csta.get(), this);
    m_loginManager = new KivRegularLoginManager(m_csta.get(), this);
    m_apiInfoManager = new ApiInfoManager(m_loginManager, this);
    m_databaseAccessManager = new DatabaseAccessManager(this);
    // Instant messages and SMS.
    m_partyDatabase = new PartyDatabaseManager(m_databaseAccessManager->database(), this);
    m_messageDatabase = new MessageDatabaseManager(m_databaseAccessManager->database(), this);
    CSTA_ReplaceLogger(m_logProxy.get());

    connect(m_loginManager, &KivAbstractLoginManager::loggedIn, this, &CstaSession::loggedInImpl);
    connect(m_loginManager, &KivAbstractLoginManager::logoutAboutToBeInvoked, this,
            &CstaSession::logoutAboutToBeInvoked);
    connect(m_loginManager, &KivAbstractLoginManager::loggedOut, this, &CstaSession::loggedOutImpl);
    // After the session's own login handling: the paired node it learns from
    // a login is stored in the profile the session has just made current.
    m_failoverHandler = new KivFailoverHandler(m_loginManager, this);
    connect(SecurityManager::instance(), &SecurityManager::keysChanged, ProfileDataStorage::self(),
            [](const Crypto::KeysPair &keys) { ProfileDataStorage::self()->setKeys(keys); });
    connect(SecurityManager::instance(), &SecurityManager::keysChanged, this, [this](const Crypto::KeysPair &keys) {
        if (!m_keyReset)
            m_databaseAccessManager->setEncryptionKey(keys.first);
    });
    connect(m_monitorHandler, &KivMonitorHandler::errorOccurred, this,
            [this](const BasicError &error) { handleError(CategoryErrorType::Login, error.text()); });
    connect(m_monitorHandler, &ReadyQObject::readyDidChange, this, [this](bool ready) {
        {
            QMutexLocker locker(&m_mutex);
            m_sharedMonitorReady = ready;
        }
        if (ready)
            monitorReady();
    });
    connect(m_loginManager->connectionLostListener(), &KivConnectionLostListener::connectionInvalidated, this,
            [this] {
                clearData();
                setApplicationLogCtx();
            });
    connect(m_databaseAccessManager, &DatabaseAccessManager::invalidated, this, [this] {
        if (!m_dataCleared && m_loginHandling)
            clearData();
    });
    connect(m_apiInfoManager->handler(), &ApiInfoHandler::versionChanged, this, [this] {
        if (!m_dataCleared && m_loginHandling)
            clearData();
    });

    // Last: the table is built from every connector and installed while the
    // link is up.
    m_callbacksConnector = new KivCallbacksConnector(m_csta.get(), this);
    m_callbacksConnector->installConnector(m_loginManager->callbacksConnector());
    m_callbacksConnector->installConnector(m_failoverHandler->listener()->callbacksConnector());
    m_callbacksConnector->installConnector(m_apiInfoManager);
    installItemManager(ItemManager::Kiv, new KivManager(m_csta.get(), this));
    m_chatGroupManager = new CstaGroupManager(this);
    installManagerObject(ManagerObject::ChatGroup, m_chatGroupManager);
    connect(m_chatGroupManager, &CstaGroupManager::synchronized, this, [this](bool synchronized) {
        if (synchronized) {
            reResolveCalls(false);
            loadBuddyGroupsIfRelatedDataReady();
        }
    });
    m_callbacksConnector->installConnector(this);
    m_callbacksConnector->setConnectionListener(m_loginManager->connectionListener());
}

CstaSession::~CstaSession()
{
    // Posted device events that have not run yet are dropped from now on.
    m_guard.close();
    // A logged-in user is logged out (waiting for the PBX's answer), then
    // the link is closed.
    m_loginManager->abort();
    // No protocol callback runs after this: the connector's threads are
    // joined. Nothing a handler waits for runs on this thread, so the join
    // cannot wait on us.
    m_csta.reset();
    CSTA_NetworkDestroy();
    CSTA_ReplaceLogger(nullptr);
    m_logProxy.reset();
}

CstaWrapper *CstaSession::csta() const
{
    return m_csta.get();
}

SQLite::Database *CstaSession::database() const
{
    return m_databaseAccessManager->database();
}

bool CstaSession::assignedDevice() const
{
    return m_deviceState == DeviceState::AssignedDevice && !m_device.id.isEmpty();
}

bool CstaSession::isSoftphoneDeviceAssigned() const
{
    return assignedDevice() && m_device.type == DeviceType::Softphone;
}

QString CstaSession::assignByCallNumber() const
{
    QMutexLocker locker(&m_mutex);
    return m_assignByCallNumber;
}

int CstaSession::maxFileSize() const
{
    QMutexLocker locker(&m_mutex);
    return m_maxFileSize;
}

StrongShortUrl CstaSession::screenShareServer() const
{
    QMutexLocker locker(&m_mutex);
    return m_screenShareServer;
}

CallInfoList CstaSession::calls() const
{
    QMutexLocker locker(&m_mutex);
    return m_calls;
}

AgentRoles CstaSession::agentRoles() const
{
    QMutexLocker locker(&m_mutex);
    return m_agentRoles;
}

NtfRules CstaSession::notificationRules() const
{
    QMutexLocker locker(&m_mutex);
    return m_notificationRules;
}

void CstaSession::installItemManager(ItemManager which, AbstractItemManager *manager)
{
    const int index = int(which);
    if (!manager || index < 0 || index >= int(ItemManager::Count) || m_itemManagers[index]) {
        qWarning("CstaSession::installItemManager: slot(%d) refused", index);
        return;
    }
    manager->setParent(this);
    m_itemManagers[index] = manager;
    connect(manager, &AbstractItemManager::readyChanged, this,
            [this, which](ReadyType type) { itemManagerReadyChanged(which, type); });
    if (manager->callbacksConnector())
        m_callbacksConnector->installConnector(manager->callbacksConnector());
}

AbstractItemManager *CstaSession::itemManager(ItemManager which) const
{
    const int index = int(which);
    return index >= 0 && index < int(ItemManager::Count) ? m_itemManagers[index] : nullptr;
}

void CstaSession::installManagerObject(ManagerObject which, CstaManagerObject *manager)
{
    const int index = int(which);
    if (!manager || index < 0 || index >= int(ManagerObject::Count) || m_managerObjects[index]
        || manager->parent() != this) {
        qWarning("CstaSession::installManagerObject: slot(%d) refused", index);
        return;
    }
    m_managerObjects[index] = manager;
    // The session's connector asks the managers: rebuild the table.
    m_callbacksConnector->installConnector(this);
}

CstaManagerObject *CstaSession::managerObject(ManagerObject which) const
{
    const int index = int(which);
    return index >= 0 && index < int(ManagerObject::Count) ? m_managerObjects[index] : nullptr;
}

void CstaSession::setUserProfileService(UserProfileService *service)
{
    m_userProfile = service;
}

void CstaSession::foreachManager(const std::function<void(CstaManagerObject *)> &f) const
{
    for (CstaManagerObject *manager : m_managerObjects)
        if (manager)
            f(manager);
}

void CstaSession::itemManagerReadyChanged(ItemManager which, ReadyType type)
{
    switch (which) {
    case ItemManager::Department:
    case ItemManager::Kiv:
    case ItemManager::Location:
        if (type != ReadyType::NotReady)
            checkDataReceived();
        break;
    case ItemManager::Service:
    case ItemManager::User:
    case ItemManager::PersonalContact:
        if (type != ReadyType::NotReady)
            pendingResolveCallLog();
        // The chat groups are loaded from the PBX once its directory is.
        if (which == ItemManager::User && type == ReadyType::Loaded && m_chatGroupManager)
            m_chatGroupManager->loadKiv();
        // The agent roles that waited for the services ask for their chats.
        if (which == ItemManager::Service && type == ReadyType::Loaded)
            agentChatServicesReady();
        if (type == ReadyType::Loaded)
            checkDataReceived();
        if (which != ItemManager::Service)
            loadBuddyGroupsIfRelatedDataReady();
        break;
    default:
        if (type != ReadyType::NotReady)
            checkDataReceived();
        break;
    }
}

void CstaSession::setBuddyGroupSynchronizer(BuddyGroupSynchronizer *synchronizer)
{
    m_buddyGroupSynchronizer = synchronizer;
}

void CstaSession::loadBuddyGroupsIfRelatedDataReady()
{
    const auto loaded = [this](ItemManager which) {
        const AbstractItemManager *manager = itemManager(which);
        return manager && manager->readyType() == ReadyType::Loaded;
    };
    if (!loaded(ItemManager::User) || !loaded(ItemManager::PersonalContact) || !m_chatGroupManager->isSynchronized()
        || !m_buddyGroupSynchronizer || m_buddyGroupSynchronizer->isReady())
        return;
    m_buddyGroupSynchronizer->restoreData();
}

QByteArray CstaSession::fallbackSecurityPhrase()
{
    const Settings settings(Settings::ApplicationScope);
    const QByteArray phrase = settings.value(FallbackSecurityPhraseKey, DefaultFallbackSecurityPhrase).toByteArray();
    return phrase.isEmpty() ? DefaultFallbackSecurityPhrase : phrase;
}

SecurityPhrase CstaSession::securityPhraseFromAny(const QByteArray &first, const QByteArray &second)
{
    if (!second.isEmpty())
        return SecurityPhrase {2, second};
    if (!first.isEmpty())
        return SecurityPhrase {1, first};
    return SecurityPhrase {1, fallbackSecurityPhrase()};
}

AsyncResponseCallback CstaSession::answerTo(void (CstaSession::*handler)(_AsyncResponseParams &))
{
    // The facade is destroyed before anything the handler uses: no guard.
    return [this, handler](_AsyncResponseParams &answer) { (this->*handler)(answer); };
}

void CstaSession::connectCallbacks(_CSTACallbacks &callbacks)
{
    // Instant messages and SMS.
    connectMessageCallbacks(callbacks);
    connectAgentChatCallbacks(callbacks);
    // Direct: run on the worker thread. The facade (and with it every
    // table) is destroyed first in the destructor.
    callbacks.onDelivered = [this](const CallParams &p) { callDeliveredAsync(p); };
    callbacks.onEstablished = [this](const CallParams &p) { callEstablishedAsync(p); };
    callbacks.onFailed = [this](const FailedParams &p) { callFailedAsync(p); };
    callbacks.onConnectionCleared = [this](const ClearedParams &p) { callClearedAsync(p); };
    callbacks.onHeld = [this](const HoldParams &p) { callOnHoldAsync(p); };
    callbacks.onOtherHeld = [this](const HoldParams &p) { callOtherOnHoldAsync(p); };
    callbacks.onRetrieved = [this](const RetrievedParams &p) { callRetrievedAsync(p); };
    callbacks.onOtherRetrieved = [this](const RetrievedParams &p) { callOtherRetrievedAsync(p); };
    callbacks.onRecordingState = [this](const RecordingParams &p) { callRecordingStateAsync(p); };
    callbacks.onChrStatusChanged = [this](const ChrStatusParams &p) { callHandlingRulesStatusAsync(p); };
    callbacks.onChrChanged = [this](const RuleChangedParams &p) { callHandlingRuleUpdatedAsync(p); };
    callbacks.onVideoRoomCreated = [this](const AsyncVideoRoomParams &p) { videoRoomCreatedAsync(p); };
    callbacks.onAgentsInfo = [this](const AgentInfosParams &p) { agentRolesInfoAsync(p); };
    callbacks.onAgentRoleUpdated = [this](const AgentInfoParams &p) { agentRoleInfoUpdatedAsync(p); };
    callbacks.onScreenSharingStarted = [this](const ScreenSharingParams *p) { screenSharingStartedAsync(p); };
    callbacks.onScreenSharingStopped = [this](const ScreenSharingParams *p) { screenSharingStoppedAsync(p); };
    callbacks.onFileTransferParams = [this](const MsgFileParams &p) { fileParamsAsync(p); };
    callbacks.onMailboxLimits = [this](const MailboxLimitsParams &p) { mailboxLimitsAsync(p); };
    callbacks.onClientUpdate = m_guard.guarded([this](const ClientUpdateParams &p) { updateClientAsync(p); });
    callbacks.onCadTemplateChanged = [this](const CadChangedParams &p) { cadTemplateChangedAsync(p); };
    callbacks.onCadValueListChanged = [this](const CadChangedParams &p) { cadValueListChangedAsync(p); };
    callbacks.onScreenSharingServer = [this](const ScreenSharingServerParams &p) { screenSharingServerAsync(p); };
    callbacks.onChrDeleted = [this](const RuleDeletedParams &p) { callHandlingRuleDeletedAsync(p); };
    callbacks.onVmNtfAdded = [this](const RuleChangedParams &p) { notificationRuleAddedAsync(p); };
    callbacks.onVmNtfUpdated = [this](const RuleChangedParams &p) { notificationRuleUpdatedAsync(p); };
    callbacks.onVmNtfDeleted = [this](const RuleDeletedParams &p) { notificationRuleDeletedAsync(p); };
    callbacks.onCallLogInfo = [this](const std::vector<LogRecord> &p) { callLogAsync(p); };
    callbacks.onCallLogUpToDate = [this] { callLogUpToDateAsync(); };
    callbacks.onCallLogTimeout = [this] { callLogTimeoutAsync(); };
    callbacks.onCallLogRecordingUpdated = [this](const LogRecordingUpdate &p) { callLogRecordingUpdatedAsync(p); };
    callbacks.onCallLogMailFaxUpdated = [this](const LogMailFaxUpdate &p) { callLogMailFaxUpdatedAsync(p); };
    callbacks.onAssignDeviceByCall = [this](const AssignByCallParams &p) { callFromDeviceForAssignAsync(p); };
    callbacks.onDevicePasswordChanged = [this](const _PswChanged &p) { devicePasswordAsync(p); };
    callbacks.onCstaError = [this](const ErrorParams &p) { errorAsync(p); };
    callbacks.onAgentLoginChanged = [this](const AgentLoginChangeParams &p) { agentLoginChangedAsync(p); };
    callbacks.onAgentRoleAdded = [this](const AgentRoleAddedParams &p) { agentRoleAddedAsync(p); };
    callbacks.onAgentRoleDeleted = [this](const AgentRoleDeletedParams &p) { agentRoleDeletedAsync(p); };
    callbacks.onAgentForcedLogout = [this](const AgentForceLogoutParams &p) { agentForceLogoutAsync(p); };
    callbacks.onCallGroupMembersAdded = [this](const CallGroupMembersEventData<CallGroupMember> &p) {
        agentGroupMembersAddedAsync(p);
    };
    callbacks.onCallGroupMembersUpdated = [this](const CallGroupMembersEventData<CallGroupMember> &p) {
        agentGroupMembersUpdatedAsync(p);
    };
    callbacks.onCallGroupMembersDeleted = [this](const CallGroupMembersEventData<std::string> &p) {
        agentGroupMembersDeletedAsync(p);
    };
    callbacks.onCallGroupMembersStatusChanged = [this](const CallGroupMembersEventData<CallGroupMemberStatus> &p) {
        agentGroupMembersLoginStatusAsync(p);
    };
    callbacks.onEmergencyCall = [this](const EmergencyCall &p) { emergencyCallAsync(p); };
    // Posted to the GUI thread with a copy of the parameters.
    callbacks.onDeviceAssigned = m_guard.posted(this, &CstaSession::deviceAssignedAsync, Qt::AutoConnection);
    callbacks.onDeviceStateChanged =
        m_guard.posted(this, &CstaSession::deviceStateChangedAsync, Qt::AutoConnection);

    foreachManager([&callbacks](CstaManagerObject *manager) { manager->connectCallbacks(callbacks); });
}
