// The user's agent roles: learned from the agent-state answer after login,
// logged in and out on request.

#include "session/cstasession.h"

#include "session/currentuserinfo.h"
#include "session/kivmonitorhandler.h"

#include "csta/api/cstawrapper.h"
#include "csta/messages/agentstaterequests.h"

#include <QDebug>
#include <QMetaObject>
#include <QStringList>

#include <algorithm>

void CstaSession::loadAgentState()
{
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
    m_agentRoleMembersReady = ready;
    // The readiness check runs on the GUI thread.
    if (ready)
        QMetaObject::invokeMethod(this, [this] { checkDataReceived(); }, Qt::QueuedConnection);
}

void CstaSession::clearAgentState()
{
    QMutexLocker locker(&m_mutex);
    m_agentRoles.clear();
    m_callingRoleId.clear();
    m_agentRoleMembersReady = false;
    notifyAgentRoles(false);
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
