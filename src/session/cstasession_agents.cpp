// The user's agent roles: learned from the agent-state answer after login,
// logged in and out on request.

#include "session/cstasession.h"

#include "app/base/user/currentuserinfo.h"
#include "connection/monitor/kivmonitorhandler.h"

#include "csta/api/cstawrapper.h"
#include "csta/events/agentevents.h"
#include "csta/events/callgroupevents.h"
#include "csta/messages/agentstaterequests.h"

#include "app/base/settings/settings.h"

#include <QDebug>
#include <QMetaObject>
#include <QStringList>

#include <algorithm>

namespace {

const QString AgentLoginHistoryKey = QStringLiteral("AgentLogin/history");

} // namespace

void CstaSession::loadAgentState()
{
    {
        // The worker thread keeps the login history current; the settings
        // themselves are read and written on the GUI thread.
        const Settings settings(Settings::ProfileScope);
        QMutexLocker locker(&m_mutex);
        m_agentLoginHistory = settings.value(AgentLoginHistoryKey, QStringList()).toStringList();
    }
    AsyncResponseCallback callback = answerTo(&CstaSession::getAgentStateAsync);
    m_csta->CstaAsyncGetAgentState(L"", L"", callback);
}

// Worker thread.
void CstaSession::getAgentStateAsync(_AsyncResponseParams &answer)
{
    if (handleGeneralResponseError(CategoryErrorType::Agent, answer))
        return;
    const auto *response = dynamic_cast<GetAgentStateResponse *>(answer.response);
    if (!response)
        return;
    qDebug("%s() presence(%s) ready(%i)", "getAgentStateAsync", response->presence.c_str(),
           int(response->readyState));
    {
        QMutexLocker locker(&m_mutex);
        m_agentRoles.clear();
        m_agentRoleMembers.clear();
        for (const Role &protocolRole : response->roles) {
            const AgentRole role = AgentRole::fromCsta(protocolRole);
            qDebug("\trole: id(%s) name(%s) ext(%s) type(%d) login: available(%i) on(%i)", qPrintable(role.id),
                   qPrintable(role.name), qPrintable(role.ext), role.type,
                   int(role.login.testFlag(AgentLogin::Available)), int(role.login.testFlag(AgentLogin::On)));
            m_agentRoles.append(role);
        }
        notifyAgentRoles(true);
        if (m_agentRoles.isEmpty())
            notifyAgentRoleMembers(true);
    }
    loadLocalAgentChats();
    loadLocalData();
    // The monitor handler lives on the GUI thread.
    QMetaObject::invokeMethod(
        m_monitorHandler, [monitor = m_monitorHandler] { monitor->startMonitor(CurrentUserInfo::extension()); },
        Qt::QueuedConnection);
}

void CstaSession::notifyAgentRoles(bool ready)
{
    QMutexLocker locker(&m_mutex);
    m_agentRolesNotified = ready;
    emit agentRolesChanged(m_agentRoles, ready);
}

void CstaSession::notifyAgentRoleMembers(bool ready)
{
    QMutexLocker locker(&m_mutex);
    if (m_agentRoleMembersReady == ready)
        return;
    m_agentRoleMembersReady = ready;
    emit agentRoleMembersReadyChanged(m_agentRoleMembers.values(), ready);
    // The readiness check runs on the GUI thread.
    if (ready)
        QMetaObject::invokeMethod(this, [this] { checkDataReceived(); }, Qt::QueuedConnection);
}

void CstaSession::clearAgentState()
{
    QMutexLocker locker(&m_mutex);
    clearAgentChats();
    clearAgentChatReplies();
    m_agentRoles.clear();
    m_agentRoleMembers.clear();
    m_agentRoleMemberships.clear();
    m_callingRoleId.clear();
    notifyAgentRoles(false);
    notifyAgentRoleMembers(false);
}

int CstaSession::agentRoleIndexById(const QString &id) const
{
    QMutexLocker locker(&m_mutex);
    for (int i = 0; i < m_agentRoles.size(); ++i)
        if (m_agentRoles.at(i).id == id)
            return i;
    return -1;
}

int CstaSession::agentRoleIndexByExt(const QString &ext) const
{
    QMutexLocker locker(&m_mutex);
    for (int i = 0; i < m_agentRoles.size(); ++i)
        if (m_agentRoles.at(i).ext == ext)
            return i;
    return -1;
}

void CstaSession::agentLogin(const QSet<QString> &agentRoles)
{
    QSet<QString> logIn = agentRoles;
    QSet<QString> logOut;
    {
        QMutexLocker locker(&m_mutex);
        for (AgentRole &role : m_agentRoles) {
            if (role.login.testFlag(AgentLogin::On)) {
                if (logIn.contains(role.id))
                    logIn.remove(role.id);
                else
                    logOut.insert(role.id);
            }
            if (!role.membersReady && !agentRoles.contains(role.id))
                role.membersReady = true;
        }
    }
    setAgentState(logIn, true);
    setAgentState(logOut, false);
    checkAgentRoleMembersReady();
}

bool CstaSession::setAgentState(const QSet<QString> &ids, bool on)
{
    if (ids.isEmpty())
        return false;
    QStringList sorted = ids.values();
    std::sort(sorted.begin(), sorted.end());
    qDebug("setAgentState() ids(%s) on(%i)", qPrintable(sorted.join(QStringLiteral(", "))), int(on));
    std::vector<std::wstring> groups;
    {
        QMutexLocker locker(&m_mutex);
        for (const QString &id : sorted) {
            const int index = agentRoleIndexById(id);
            if (index < 0)
                qWarning("setAgentState() no role with id(%s)!", qPrintable(id));
            else
                groups.push_back(m_agentRoles.at(index).ext.toStdWString());
        }
    }
    if (groups.empty()) {
        qWarning("setAgentState() nothing to send!");
        return false;
    }
    AsyncResponseCallback callback = answerTo(&CstaSession::setAgentStateAsync);
    m_csta->CstaAsyncSetAgentState(on ? AgentRoleLoggedOn : AgentRoleLoggedOff, groups, callback);
    return true;
}

// Worker thread.
void CstaSession::setAgentStateAsync(_AsyncResponseParams &answer)
{
    if (handleGeneralResponseError(CategoryErrorType::Agent, answer))
        return;
    const auto *response = dynamic_cast<SetAgentStateResponse *>(answer.response);
    if (!response)
        return;
    qDebug("setAgentStateAsync() roles(%zu)", response->groups.size());
    QMutexLocker locker(&m_mutex);
    for (const auto &entry : response->groups) {
        const int index = agentRoleIndexByExt(QString::fromStdString(entry.first));
        if (index < 0)
            qWarning("\tno role with ext(%s)!", entry.first.c_str());
        else if (!entry.second)
            qWarning("\tset login state for role(%s) failed!", qPrintable(m_agentRoles.at(index).name));
    }
}

int CstaSession::agentRoleIndexByName(const QString &name) const
{
    QMutexLocker locker(&m_mutex);
    for (int i = 0; i < m_agentRoles.size(); ++i)
        if (m_agentRoles.at(i).name == name)
            return i;
    return -1;
}

// Worker thread.
void CstaSession::agentLoginChangedAsync(const AgentLoginChangeParams &params)
{
    qDebug("%s() roles(%zu)", "agentLoginChangedAsync", params.roles.size());
    AgentLoginStates changed;
    QStringList history;
    bool historyChanged = false;
    {
        QMutexLocker locker(&m_mutex);
        history = m_agentLoginHistory;
        for (const Role &protocolRole : params.roles) {
            const AgentRole role = AgentRole::fromCsta(protocolRole);
            const int index = agentRoleIndexById(role.id);
            if (index < 0) {
                qWarning("\tno role with id(%s)!", qPrintable(role.id));
                continue;
            }
            AgentRole &stored = m_agentRoles[index];
            if (stored.login == role.login)
                continue;
            const bool on = role.login.testFlag(AgentLogin::On);
            qDebug("\trole: id(%s) name(%s) ext(%s) type(%d) login state changed to: available(%i) on(%i)",
                   qPrintable(role.id), qPrintable(role.name), qPrintable(role.ext), role.type,
                   int(role.login.testFlag(AgentLogin::Available)), int(on));
            if (history.contains(role.id)) {
                if (!on)
                    history.removeAll(role.id);
            } else if (on) {
                history.append(role.id);
            }
            stored.login = role.login;
            changed.insert(role.id, role.login);
            if (!on)
                meLoggedOutFromGroup(role.id);
        }
        historyChanged = history != m_agentLoginHistory;
        if (historyChanged)
            m_agentLoginHistory = history;
    }
    if (historyChanged)
        m_guard.posted(this, &CstaSession::writeAgentLoginHistory, Qt::AutoConnection)(history);
    emit agentRolesLoginStateChanged(changed);
}

// GUI thread.
void CstaSession::writeAgentLoginHistory(const QStringList &history)
{
    Settings settings(Settings::ProfileScope);
    settings.setValue(AgentLoginHistoryKey, history);
}

// Worker thread.
void CstaSession::agentRoleAddedAsync(const AgentRoleAddedParams &params)
{
    AgentRole role = AgentRole::fromCsta(params.role);
    const AgentInfo &info = params.agentInfo;
    role.voiceMailAvailable = info.mailboxAccess;
    role.recordingOnDemandAvailable = info.recordingAccess;
    role.autoRecordingFlags = int(info.autoRecordingAccess);
    qDebug("%s() for current user: id(%s) name(%s) type(%d) ext(%s), login state: available(%i) on(%i) \n\tinfo: "
           "isSupervisor(%i) priority(%i) canCall(%i) canChat(%i)",
           "agentRoleAddedAsync", qPrintable(role.id), qPrintable(role.name), role.type, qPrintable(role.ext),
           int(role.login.testFlag(AgentLogin::Available)), int(role.login.testFlag(AgentLogin::On)),
           int(info.isSupervisor), info.priority, int(info.canCall), int(info.canChat));
    QMutexLocker locker(&m_mutex);
    if (agentRoleIndexById(role.id) >= 0) {
        qWarning("\trole with id(%s) exist!", qPrintable(role.id));
        return;
    }
    m_agentRoles.append(role);
    emit agentRoleAdded(role);
    if (info.canChat)
        loadAgentRoleChatsInfo(role.id);
}

// Worker thread.
void CstaSession::agentRoleDeletedAsync(const AgentRoleDeletedParams &params)
{
    const QString roleId = QString::fromStdString(params.roleId);
    qDebug("agentRoleDeletedAsync() roleId(%s)", qPrintable(roleId));
    QMutexLocker locker(&m_mutex);
    const int index = agentRoleIndexById(roleId);
    if (index < 0) {
        qWarning("\tno role with id(%s)!", qPrintable(roleId));
        return;
    }
    m_agentRoles.removeAt(index);
    emit agentRoleDeleted(roleId);
    agentRoleChatsInvalidated(roleId);
    for (auto it = m_agentRoleMembers.begin(); it != m_agentRoleMembers.end();)
        it = it.key().groupId == roleId ? m_agentRoleMembers.erase(it) : std::next(it);
    resetCallParty(roleId);
}

// Worker thread.
void CstaSession::agentForceLogoutAsync(const AgentForceLogoutParams &params)
{
    qDebug("%s() groupNames(%s) reason(%s)", "agentForceLogoutAsync", params.groupNames.c_str(),
           agentForcedLogoutReasonToStr(params.reason).c_str());
    if (params.reason == AgentForcedLogoutNone || params.groupNames.empty()) {
        qWarning("%s() invalid params!", "agentForceLogoutAsync");
        return;
    }
    QMutexLocker locker(&m_mutex);
    for (const QString &name : QString::fromStdString(params.groupNames).split(QLatin1Char(','))) {
        const int index = agentRoleIndexByName(name);
        if (index < 0) {
            qWarning("%s() no role with name(%s)!", "agentForceLogoutAsync", qPrintable(name));
            return;
        }
        emit agentRoleForcedLogout(m_agentRoles.at(index).id, int(params.reason));
    }
}

// Under the session mutex.
bool CstaSession::checkCallIsAgent(CallInfo &call) const
{
    QMutexLocker locker(&m_mutex);
    int index = -1;
    if (call.groupExtension.isEmpty()) {
        if (call.groupName.isEmpty() || call.partyName == CurrentUserInfo::name())
            return false;
        index = agentRoleIndexByName(call.groupName);
    } else {
        index = agentRoleIndexByExt(call.groupExtension);
    }
    if (index < 0)
        return false;
    const AgentRole &role = m_agentRoles.at(index);
    call.groupId = role.id;
    if (call.groupName.isEmpty())
        call.groupName = role.name;
    call.setParty(PartyType::Agent, role.id);
    return true;
}

// ---- Agent group members ----

AgentRoleMembers CstaSession::agentRoleMembers() const
{
    QMutexLocker locker(&m_mutex);
    return m_agentRoleMembers.values();
}

bool CstaSession::isKnownAgentRoleId(const QString &id) const
{
    if (!id.isEmpty() && agentRoleIndexById(id) >= 0)
        return true;
    qWarning("\tno role with id(%s)!", qPrintable(id));
    return false;
}

// Worker thread.
void CstaSession::agentGroupMembersAddedAsync(const CallGroupMembersEventData<CallGroupMember> &data)
{
    qDebug("%s: roleId(%s) %zu agent(s) received", "agentGroupMembersAddedAsync", data.groupId.c_str(),
           data.members.size());
    mergeAgentGroupMembers(data, false);
}

// Worker thread.
void CstaSession::agentGroupMembersUpdatedAsync(const CallGroupMembersEventData<CallGroupMember> &data)
{
    qDebug("%s: roleId(%s) %zu agent(s) received", "agentGroupMembersUpdatedAsync", data.groupId.c_str(),
           data.members.size());
    mergeAgentGroupMembers(data, true);
}

void CstaSession::mergeAgentGroupMembers(const CallGroupMembersEventData<CallGroupMember> &data, bool update)
{
    QMutexLocker locker(&m_mutex);
    const QString roleId = QString::fromStdString(data.groupId);
    AgentRoleMembers members;
    for (const CallGroupMember &member : data.members)
        members.append(AgentRoleMember::fromCstaAgentMember(roleId, member));
    mergeAgentGroupMembersImpl(roleId, members, update);
    const int index = agentRoleIndexById(roleId);
    if (!m_agentRoleMembersReady && index >= 0 && !m_agentRoles.at(index).membersReady) {
        m_agentRoles[index].membersReady = true;
        checkAgentRoleMembersReady();
    }
}

void CstaSession::mergeAgentGroupMembersImpl(const QString &roleId, const AgentRoleMembers &members, bool update)
{
    QMutexLocker locker(&m_mutex);
    if (!isKnownAgentRoleId(roleId))
        return;
    qDebug("%s: roleId(%s) merge %i agent(s)", "mergeAgentGroupMembersImpl", qPrintable(roleId), int(members.size()));
    const QString me = CurrentUserInfo::id();
    AgentRoleMembers added;
    AgentRoleMembers changed;
    for (const AgentRoleMember &member : members) {
        const char *action = "  skip";
        auto it = m_agentRoleMembers.find(member.id);
        if (it == m_agentRoleMembers.end()) {
            m_agentRoleMembers.insert(member.id, member);
            added.append(member);
            action = "   add";
        } else if (update && it->merge(member)) {
            changed.append(*it);
            action = "update";
        }
        qDebug("\t%s id(%s) isSupervisor(%i) priority(%i) vm(%i) recordingOnDemand(%i) autoRecording(%d) canCall(%i) "
               "canChat(%i) %s",
               action, qPrintable(member.id.agentId), int(member.isSupervisor), member.priority, member.vm,
               member.recordingOnDemand, member.autoRecording, int(member.canCall), int(member.canChat),
               member.id.agentId == me ? "(current user)" : "");
    }
    if (!added.isEmpty())
        emit agentRoleMembersAdded(added);
    if (!changed.isEmpty())
        emit agentRoleMembersChanged(changed);
}

// Worker thread.
void CstaSession::agentGroupMembersDeletedAsync(const CallGroupMembersEventData<std::string> &data)
{
    const QString roleId = QString::fromStdString(data.groupId);
    qDebug("%s roleId(%s)", "agentGroupMembersDeletedAsync", qPrintable(roleId));
    QMutexLocker locker(&m_mutex);
    if (!isKnownAgentRoleId(roleId))
        return;
    AgentIds ids;
    for (const std::string &agent : data.members) {
        const AgentId id(roleId, QString::fromStdString(agent));
        if (m_agentRoleMembers.contains(id))
            ids.append(id);
        else
            qWarning("\tno member(%s) in role(%s)!", agent.c_str(), qPrintable(roleId));
    }
    if (ids.isEmpty())
        return;
    for (const AgentId &id : qAsConst(ids))
        m_agentRoleMembers.remove(id);
    emit agentRoleMembersDeleted(ids);
}

// Worker thread.
void CstaSession::agentGroupMembersLoginStatusAsync(const CallGroupMembersEventData<CallGroupMemberStatus> &data)
{
    const QString roleId = QString::fromStdString(data.groupId);
    qDebug("%s roleId(%s)", "agentGroupMembersLoginStatusAsync", qPrintable(roleId));
    QMutexLocker locker(&m_mutex);
    for (const CallGroupMemberStatus &status : data.members)
        updateAgentLoginStatus(AgentId(roleId, QString::fromStdString(status.userId)), status.loggedIn);
}

void CstaSession::updateAgentLoginStatus(const AgentId &id, bool loggedIn)
{
    QMutexLocker locker(&m_mutex);
    auto it = m_agentRoleMembers.find(id);
    if (it == m_agentRoleMembers.end()) {
        qDebug("\t no member(%s) in role(%s)", qPrintable(id.agentId), qPrintable(id.groupId));
        return;
    }
    const bool me = id.agentId == CurrentUserInfo::id();
    const char *mark = me ? "(current user)" : "";
    if (it->loggedIn == loggedIn) {
        qDebug("\t member(%s), role(%s): login status is already (%i) %s", qPrintable(id.agentId),
               qPrintable(id.groupId), int(loggedIn), mark);
        return;
    }
    qDebug("\t member(%s), role(%s): login status changed to (%i) %s", qPrintable(id.agentId),
           qPrintable(id.groupId), int(loggedIn), mark);
    it->loggedIn = loggedIn;
    emit agentLoginStatusChanged(id, loggedIn);
    if (me && !loggedIn)
        meLoggedOutFromGroup(id.groupId);
}

void CstaSession::meLoggedOutFromGroup(const QString &roleId)
{
    QMutexLocker locker(&m_mutex);
    const QString me = CurrentUserInfo::id();
    AgentIds others;
    for (auto it = m_agentRoleMembers.begin(); it != m_agentRoleMembers.end(); ++it) {
        if (it.key().groupId != roleId)
            continue;
        if (it.key().agentId == me) {
            it->loggedIn = false;
            emit agentLoginStatusChanged(it.key(), false);
        } else {
            others.append(it.key());
        }
    }
    if (others.isEmpty())
        return;
    for (const AgentId &id : qAsConst(others))
        m_agentRoleMembers.remove(id);
    emit agentRoleMembersDeleted(others);
}

// Any thread.
void CstaSession::checkAgentRoleMembersReady()
{
    QMutexLocker locker(&m_mutex);
    if (m_agentRoleMembersReady)
        return;
    for (const AgentRole &role : qAsConst(m_agentRoles))
        if (!role.membersReady)
            return;
    qDebug("%s() all roles ready", "checkAgentRoleMembersReady");
    notifyAgentRoleMembers(true);
}
