// Data loading after login, readiness, and forgetting the data again.

#include "session/cstasession.h"
#include "data/messagestore/messagedatabasemanager.h"

#include "connection/kiv/abstractitemmanager.h"
#include "session/cstagroupmanager.h"
#include "session/cstamanagerobject.h"
#include "connection/monitor/kivmonitorhandler.h"

#include "app/base/api/apiinfohandler.h"

#include "connection/api/apiinfomanager.h"
#include "app/base/profile/profiledatastorage.h"

#include "storage/security/securitymanager.h"

#include "csta/api/cstawrapper.h"
#include "csta/events/ruleevents.h"
#include "csta/rules/vmntfparts.h"
#include "csta/messages/rulerequests.h"

#include <QDebug>
#include <QMetaObject>
#include <QThread>

namespace {

bool isSessionReady(const AbstractItemManager *manager)
{
    // A manager that is not installed has nothing to wait for.
    return !manager || manager->readyType() != ReadyType::NotReady;
}

const char *managerName(CstaSession::ManagerObject which)
{
    switch (which) {
    case CstaSession::ManagerObject::Conference: return "CstaConferenceManager";
    case CstaSession::ManagerObject::ChatGroup: return "CstaGroupManager";
    case CstaSession::ManagerObject::SpeedDial: return "CstaSpeedDialManager";
    case CstaSession::ManagerObject::Draft: return "DraftManager";
    case CstaSession::ManagerObject::Count: break;
    }
    return "";
}

} // namespace

void CstaSession::invokeOnItemManagers(std::initializer_list<ItemManager> which,
                                       void (AbstractItemManager::*f)())
{
    for (ItemManager slot : which) {
        AbstractItemManager *manager = itemManager(slot);
        if (!manager)
            continue;
        // In the manager's own thread: at once when that is this one,
        // queued without waiting otherwise.
        if (manager->thread() == QThread::currentThread())
            (manager->*f)();
        else
            QMetaObject::invokeMethod(manager, [manager, f] { (manager->*f)(); }, Qt::QueuedConnection);
    }
}

void CstaSession::monitorReady()
{
    emit opened();
    tryAssignRecentDevice();
    reportConfiguration();
    emit dataLoadStarted();
    invokeOnItemManagers({ItemManager::Kiv, ItemManager::Service, ItemManager::User, ItemManager::PersonalContact,
                          ItemManager::Transcription, ItemManager::Department},
                         &AbstractItemManager::restore);
    tryLoadKivCallLog();
    loadCalls();
    invokeOnItemManagers({ItemManager::ParkedCall}, &AbstractItemManager::restore);
    for (int index = 0; index < int(ManagerObject::Count); ++index) {
        if (index == int(ManagerObject::ChatGroup) || !m_managerObjects[index])
            continue;
        if (index == int(ManagerObject::Conference))
            m_managerObjects[index]->loadServerInfo();
        m_managerObjects[index]->loadKiv();
    }
    // The chat groups wait for the PBX's user directory; without a directory
    // manager there is nothing to wait for.
    if (m_chatGroupManager && !itemManager(ItemManager::User))
        m_chatGroupManager->loadKiv();
    // With settings delivered in the user profile the rules follow the
    // profile's load; without a profile service there is nothing to wait for.
    if (!ApiFeatureTest::isEnabled(ApiFeature::UserProfileSupport) || !m_userProfile)
        updateCallHandlingRules();
    loadNotificationRules();
    checkDataReceived();
}

// Worker thread (the agent-state answer).
void CstaSession::loadLocalData()
{
    QMutexLocker locker(&m_mutex);
    invokeOnItemManagers({ItemManager::VoiceMail, ItemManager::Fax, ItemManager::Department, ItemManager::Service,
                          ItemManager::User, ItemManager::PersonalContact},
                         &AbstractItemManager::restoreLocal);
    if (!m_callLogNotified)
        loadLocalCallLog();
    // The local stores of the web chats and the messages belong to services
    // that plug in later; without them the local copy of each list is
    // empty, and loaded.
    if (!m_webChatsNotified)
        loadLocalExtWebChats();
    // Instant messages and SMS: the stored messages first, then what the
    // PBX kept since the latest of them.
    bool loadHistory = false;
    if (!m_messagesNotified) {
        if (!m_msgsReady && m_messageDatabase->isReady()) {
            loadLocalMsgHistoryImpl();
            m_msgsReady = true;
            emit messagesChanged(m_messages, true);
            loadHistory = true;
        }
        notifyMessages(true);
    }
    locker.unlock();
    if (loadHistory) {
        loadMsgKivHistory(ImRecipUser, QString());
        loadMsgKivHistoryChatGroups();
    }
    // The session-driven managers live on the GUI thread: their readiness is
    // read there too.
    for (CstaManagerObject *manager : m_managerObjects)
        if (manager)
            QMetaObject::invokeMethod(
                manager, [manager] { if (!manager->ready()) manager->loadLocal(); }, Qt::QueuedConnection);
}

void CstaSession::checkDataReceived()
{
    if (m_dataReceived)
        return;
    {
        QMutexLocker locker(&m_mutex);
        if (!m_agentRolesNotified || !m_agentRoleMembersReady)
            return;
    }
    for (ItemManager slot : {ItemManager::Location, ItemManager::Kiv, ItemManager::Service, ItemManager::User,
                             ItemManager::PersonalContact, ItemManager::Department})
        if (!isSessionReady(itemManager(slot)))
            return;
    {
        QMutexLocker locker(&m_mutex);
        if (!m_callLogNotified)
            return;
    }
    for (ItemManager slot : {ItemManager::VoiceMail, ItemManager::Fax})
        if (!isSessionReady(itemManager(slot)))
            return;
    if (CstaManagerObject *conference = managerObject(ManagerObject::Conference); conference && !conference->ready())
        return;
    {
        QMutexLocker locker(&m_mutex);
        if (!m_messagesNotified || !m_webChatsNotified)
            return;
    }
    if (CstaManagerObject *groups = managerObject(ManagerObject::ChatGroup); groups && !groups->ready())
        return;
    {
        QMutexLocker locker(&m_mutex);
        if (!m_callHandlingRulesNotified || !m_notificationRulesNotified)
            return;
    }
    m_dataReceived = true;
    m_dataCleared = false;
    qDebug("checkDataReceived() ready");
    // The lists' own announcements may still wait in the queue (the worker
    // thread sets a list's flag, then its signal travels queued): the end of
    // the load is announced after them.
    QMetaObject::invokeMethod(
        this, [this] { if (m_dataReceived) emit dataLoadFinished(); }, Qt::QueuedConnection);
}

void CstaSession::markDataReceived()
{
    qDebug("%s()", "markDataReceived");
    const char *const name = "markDataReceived";
    {
        QMutexLocker locker(&m_mutex);
        if (!m_agentRolesNotified) {
            qWarning("%s() agent state not received!", name);
            notifyAgentRoles(true);
        }
        if (!m_agentRoleMembersReady) {
            qWarning("%s() agents not received!", name);
            notifyAgentRoleMembers(true);
        }
    }
    const struct
    {
        ItemManager slot;
        const char *warning;
    } managers[] = {
        {ItemManager::Location, "%s() locations not received!"},
        {ItemManager::Kiv, "%s() kivGroups not received!"},
        {ItemManager::Service, "%s() services not received!"},
        {ItemManager::PersonalContact, "%s() personal contacts not received!"},
        {ItemManager::Department, "%s() departments not received!"},
        {ItemManager::User, "%s() address book not received!"},
    };
    for (const auto &entry : managers) {
        AbstractItemManager *manager = itemManager(entry.slot);
        if (manager && manager->readyType() == ReadyType::NotReady) {
            qWarning(entry.warning, name);
            manager->setReadyType(ReadyType::Local);
        }
    }
    {
        QMutexLocker locker(&m_mutex);
        if (!m_callLogNotified) {
            qWarning("%s() call log not received!", name);
            notifyCallLog(true);
            loadKivCallLog();
        }
        if (!m_webChatsNotified) {
            qWarning("%s() extWeb chats not received!", name);
            notifyWebChats(true);
        }
        if (!m_messagesNotified) {
            qWarning("%s() messages not received!", name);
            notifyMessages(true);
        }
    }
    for (const auto &entry : {std::make_pair(ItemManager::VoiceMail, "%s() voice mails not received!"),
                              std::make_pair(ItemManager::Fax, "%s() faxes not received!")}) {
        AbstractItemManager *manager = itemManager(entry.first);
        if (manager && manager->readyType() == ReadyType::NotReady) {
            qWarning(entry.second, name);
            manager->setReadyType(ReadyType::Local);
        }
    }
    {
        QMutexLocker locker(&m_mutex);
        if (!m_callHandlingRulesNotified) {
            qWarning("%s() chr not received!", name);
            notifyCallHandlingRules(true);
        }
        if (!m_notificationRulesNotified) {
            qWarning("%s() ntf not received!", name);
            notifyNotificationRules(true);
        }
    }
    for (int index = 0; index < int(ManagerObject::Count); ++index) {
        CstaManagerObject *manager = m_managerObjects[index];
        if (manager && !manager->ready()) {
            qWarning("%s() %s not ready!", "operator()", managerName(ManagerObject(index)));
            manager->notify(true);
        }
    }
    checkDataReceived();
}

void CstaSession::clearData()
{
    QMutexLocker locker(&m_mutex);
    clearLocalMsgs(); // Instant messages and SMS.
    emit dataLoadFinished();
    setDeviceState(DeviceState::NoDevice);
    m_recentDevice = Device();
    m_softphoneRelease = false;
    m_assignByCallNumber.clear();
    invokeOnItemManagers({ItemManager::Service, ItemManager::Location}, &AbstractItemManager::reset);
    if (!m_loginHandling) {
        ProfileDataStorage::self()->reset();
        m_keyReset = true;
        SecurityManager::instance()->setPhrase(SecurityPhrase());
        m_keyReset = false;
    }
    clearCallsData();
    clearCallLog();
    m_callHandlingRules.clear();
    notifyCallHandlingRules(false);
    clearNotificationRules();
    clearKivMsgs();
    m_messagesNotified = false;
    emit messagesReadyChanged(false);
    clearExtWebChats();
    emit queueMonitorCallsCleared();
    clearAgentState();
    clearScreenSharing();
    foreachManager([](CstaManagerObject *manager) { manager->clear(); });
    invokeOnItemManagers({ItemManager::Department, ItemManager::VoiceMail, ItemManager::Fax, ItemManager::ParkedCall,
                          ItemManager::PersonalContact, ItemManager::Transcription, ItemManager::User},
                         &AbstractItemManager::reset);
    if (m_userProfile)
        m_userProfile->reset();
    if (!m_loginHandling) {
        invokeOnItemManagers({ItemManager::Kiv}, &AbstractItemManager::reset);
        m_apiInfoManager->reset();
    }
    m_dataReceived = false;
    m_dataCleared = true;
}

void CstaSession::clearKivData()
{
    emit dataLoadFinished();
    clearDevice(false);
    clearCallsData();
    {
        QMutexLocker locker(&m_mutex);
        m_callHandlingRules.clear();
        notifyCallHandlingRules(false);
        clearNotificationRules();
        clearKivMsgs();
        clearKivExtWebChats();
    }
    emit queueMonitorCallsCleared();
    clearAgentState();
    clearScreenSharing();
    foreachManager([](CstaManagerObject *manager) { manager->clearKiv(); });
    invokeOnItemManagers({ItemManager::Department, ItemManager::VoiceMail, ItemManager::Fax, ItemManager::Service,
                          ItemManager::Location, ItemManager::ParkedCall, ItemManager::PersonalContact,
                          ItemManager::Transcription, ItemManager::User, ItemManager::Kiv},
                         &AbstractItemManager::resetOnConnectionLost);
    if (m_userProfile)
        m_userProfile->reset();
    // After the clearing has run.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (m_buddyGroupSynchronizer)
                m_buddyGroupSynchronizer->resetData();
        },
        Qt::QueuedConnection);
    m_dataReceived = false;
}

void CstaSession::clearKivMsgs()
{
    clearKivFiles();
    {
        // Instant messages and SMS.
        QMutexLocker pendingLocker(&m_pendingLock);
        m_pendingMessages.clear();
    }
    QMutexLocker locker(&m_mutex);
    m_fullSmsNumbers.clear();
    m_chatHistoryTimestamp = 0;
    m_groupHistoryTimestamps.clear();
    m_agentHistoryTimestamps.clear();
    emit smsNumbersCleared();
}

void CstaSession::clearScreenSharing()
{
    m_screenShares.clear();
    m_pendingScreenShare = ScreenShare();
    changeScreenShareServer(StrongShortUrl(QString(), 0));
    emit screenSharingsCleared();
}

void CstaSession::updateCallHandlingRules()
{
    {
        QMutexLocker locker(&m_mutex);
        m_callHandlingRules.clear();
    }
    // Only a profile that allows the rules has them; without the profile's
    // permission (or without a profile service) the list is complete and
    // empty.
    if (m_userProfile && m_userProfile->isFeatureEnabled(UserProfileService::CallHandlingRules)) {
        loadCallHandlingRules();
        return;
    }
    notifyCallHandlingRules(true);
}

void CstaSession::notifyCallHandlingRules(bool ready)
{
    QMutexLocker locker(&m_mutex);
    m_callHandlingRulesNotified = ready;
    emit callHandlingChanged(m_callHandlingRules, ready);
}

void CstaSession::loadNotificationRules()
{
    qDebug("loadNotificationRules()");
    AsyncResponseCallback callback = answerTo(&CstaSession::loadNotificationRulesAsync);
    m_csta->CstaAsyncGetVmNtfList(callback);
}

// Worker thread.
void CstaSession::loadNotificationRulesAsync(_AsyncResponseParams &answer)
{
    if (handleGeneralResponseError(CategoryErrorType::VoiceMailNotificationRules, answer))
        return;
    const auto *response = dynamic_cast<GetRuleListResponse *>(answer.response);
    if (!response)
        return;
    qDebug("loadNotificationRuleAsync() rules - %zu", response->rules.size());
    {
        QMutexLocker locker(&m_mutex);
        for (const RuleNodePtr &node : response->rules) {
            const NtfRule rule = NtfRule::fromCsta(node);
            qDebug("loadNotificationRuleAsync() id(%s) name(%s) enabled(%i) number(%i)", qPrintable(rule.id),
                   qPrintable(rule.name), int(rule.enabled), int(rule.number));
            if (!rule.isValid()) {
                qWarning("\trule is not valid!");
                continue;
            }
            if (notificationRuleIndex(rule.id) >= 0) {
                qWarning("\trule with id(%s) exists!", qPrintable(rule.id));
                continue;
            }
            m_notificationRules.append(rule);
        }
        notifyNotificationRules(true);
    }
    // The readiness check runs where the load runs.
    QMetaObject::invokeMethod(this, [this] { checkDataReceived(); }, Qt::QueuedConnection);
}

void CstaSession::clearNotificationRules()
{
    QMutexLocker locker(&m_mutex);
    m_notificationRules.clear();
    notifyNotificationRules(false);
}

void CstaSession::notifyNotificationRules(bool ready)
{
    QMutexLocker locker(&m_mutex);
    m_notificationRulesNotified = ready;
    emit notificationChanged(m_notificationRules, ready);
}

void CstaSession::notifyMessages(bool ready)
{
    QMutexLocker locker(&m_mutex);
    m_messagesNotified = ready;
    emit messagesReadyChanged(ready);
}

void CstaSession::notifyWebChats(bool ready)
{
    QMutexLocker locker(&m_mutex);
    m_webChatsNotified = ready;
    emit webChatsChanged(m_webChats, ready);
}


// ---- Rule events (worker thread; the rule lists under the mutex) ----



void CstaSession::callHandlingRulesStatusAsync(const ChrStatusParams &params)
{
    qDebug("callHandlingRulesStatusAsync() present(%i) active(%i)", int(params.chPresent), int(params.chActive));
}

void CstaSession::notificationRuleAddedAsync(const RuleChangedParams &params)
{
    const NtfRule rule = NtfRule::fromCsta(params.rule);
    qDebug("notificationRuleAddedAsync() id(%s) name(%s) enabled(%i) number(%i)", qPrintable(rule.id),
           qPrintable(rule.name), int(rule.enabled), int(rule.number));
    QMutexLocker locker(&m_mutex);
    for (const NtfRule &stored : qAsConst(m_notificationRules)) {
        if (stored.id == rule.id) {
            qWarning("notificationRuleAddedAsync() id(%s) exists!", qPrintable(rule.id));
            return;
        }
    }
    m_notificationRules.append(rule);
    emit notificationRuleAdded(rule.id, rule);
}

void CstaSession::notificationRuleUpdatedAsync(const RuleChangedParams &params)
{
    const NtfRule rule = NtfRule::fromCsta(params.rule);
    qDebug("notificationRuleUpdatedAsync() id(%s) name(%s) enabled(%i) number(%i)", qPrintable(rule.id),
           qPrintable(rule.name), int(rule.enabled), int(rule.number));
    QMutexLocker locker(&m_mutex);
    for (NtfRule &stored : m_notificationRules) {
        if (stored.id != rule.id)
            continue;
        if (stored.name != rule.name) {
            qDebug("\tname changed");
            stored.name = rule.name;
            emit notificationRuleNameChanged(rule.id, rule.name);
        }
        if (stored.enabled != rule.enabled) {
            qDebug("\tenabled changed");
            stored.enabled = rule.enabled;
            emit notificationRuleEnableChanged(rule.id, rule.enabled);
        }
        if (stored.number != rule.number) {
            qDebug("\tnumber changed");
            stored.number = rule.number;
            emit notificationRulesNumbersChanged({{rule.id, unsigned(rule.number)}});
        }
        // The conditions and actions: compared in their document form.
        if (stored.partsText() != rule.partsText()) {
            qDebug("\tproperties changed");
            stored = rule;
            emit notificationRuleChanged(rule.id, stored);
        }
        return;
    }
    qWarning("notificationRuleUpdatedAsync() no rule with id(%s)!", qPrintable(rule.id));
}

void CstaSession::notificationRuleDeletedAsync(const RuleDeletedParams &params)
{
    const QString id = QString::fromStdString(params.ruleId);
    QMutexLocker locker(&m_mutex);
    for (int i = 0; i < m_notificationRules.size(); ++i) {
        if (m_notificationRules.at(i).id == id) {
            qDebug("notificationRuleDeletedAsync(%s)", qPrintable(id));
            m_notificationRules.removeAt(i);
            emit notificationRuleDeleted(id);
            return;
        }
    }
    qWarning("notificationRuleDeletedAsync() no rule with id(%s)!!", qPrintable(id));
}
