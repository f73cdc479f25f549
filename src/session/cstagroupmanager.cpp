#include "session/cstagroupmanager.h"
#include "data/messagestore/messageinfo.h"

#include "session/cstasession.h"
#include "app/base/user/currentuserinfo.h"

#include "csta/api/cstawrapper.h"
#include "csta/events/cstacallbacks.h"
#include "csta/events/groupevents.h"
#include "csta/events/groupnoticeevents.h"

#include <QDebug>
#include <QMetaObject>

namespace {

QString text(const std::string &value)
{
    return QString::fromStdString(value);
}

ChatGroup groupFromCsta(const ImGroupBaseInfo &info)
{
    ChatGroup group;
    group.id = text(info.groupId);
    group.name = text(info.name);
    group.ownerId = text(info.ownerId);
    group.type = info.isConferenceGroup ? ChatGroup::Conference : info.isPrivate ? ChatGroup::Private : ChatGroup::Public;
    return group;
}

} // namespace

QString ChatGroupMember::toString() const
{
    return QStringLiteral("id(") + id + QStringLiteral(") group(") + groupId + QStringLiteral(") name(") + name
           + QStringLiteral(") type(") + partyTypeName(type) + QStringLiteral(") owner(")
           + QString::number(int(owner)) + QStringLiteral(") accept(") + QString::number(acceptStatus)
           + QLatin1Char(')');
}

CstaGroupManager::CstaGroupManager(CstaSession *session)
    : CstaManagerObject(session)
{
}

CstaGroupManager::~CstaGroupManager() = default;

void CstaGroupManager::setStore(ChatGroupStore *store)
{
    QMutexLocker locker(&csta()->m_mutex);
    m_store = store;
}

ChatGroups CstaGroupManager::groups() const
{
    QMutexLocker locker(&csta()->m_mutex);
    return m_groups;
}

ChatGroupMembers CstaGroupManager::members() const
{
    QMutexLocker locker(&csta()->m_mutex);
    return m_members;
}

bool CstaGroupManager::isSynchronized() const
{
    QMutexLocker locker(&csta()->m_mutex);
    return m_synchronized;
}

bool CstaGroupManager::isMeMember(const QString &groupId) const
{
    QMutexLocker locker(&csta()->m_mutex);
    const QString me = CurrentUserInfo::id();
    for (const ChatGroupMember &member : m_members)
        if (member.id == me && member.groupId == groupId)
            return true;
    return false;
}

int CstaGroupManager::groupIndex(const ChatGroups &groups, const QString &id) const
{
    for (int i = 0; i < groups.size(); ++i)
        if (groups.at(i).id == id)
            return i;
    return -1;
}

void CstaGroupManager::connectCallbacks(_CSTACallbacks &callbacks)
{
    // Direct: the facade is destroyed before the manager (the session's
    // destructor), so no handler runs on a destroyed manager.
    callbacks.onImGroups = [this](const ImGroupsParams &p) { async(p); };
    callbacks.onImGroupsUpToDate = [this] { upToDate(); };
    callbacks.onImGroupUsers = [this](const ImGroupUsersParams &p) { membersAsync(p); };
    callbacks.onImGroupUsersUpToDate = [this](const GroupIdParam &p) { membersUpToDate(p); };
    callbacks.onImGroupUpdated = [this](const ImGroupUpdatedParams &p) { updatedAsync(p); };
    callbacks.onImGroupRemoved = [this](const ImGroupRemovedParams &p) { deletedAsync(p); };
    callbacks.onImGroupUserAdded = [this](const ImGroupUserParams *p) { memberAddedAsync(p); };
    callbacks.onImGroupUserRemoved = [this](const ImGroupUserRemovedParams &p) { memberRemovedAsync(p); };
    callbacks.onImGroupScreenSharingStarted = [this](const ScreenSharingParams *p) { screenSharingStartedAsync(p); };
    callbacks.onImGroupScreenSharingStopped = [this](const ScreenSharingParams *p) { screenSharingStoppedAsync(p); };
}

void CstaGroupManager::loadLocal()
{
    QMutexLocker locker(&csta()->m_mutex);
    m_groups = m_store ? m_store->chatGroups() : ChatGroups();
    m_nextColor = m_groups.size();
    qDebug("%s() db groups - %i", "loadLocal", int(m_groups.size()));
    m_members = m_store ? m_store->chatGroupMembers() : ChatGroupMembers();
    for (ChatGroupMember &member : m_members)
        if (member.type == PartyType::WebUser)
            member.acceptStatus = 3;
    qDebug("%s() db members - %i", "loadLocal", int(m_members.size()));
    notify(true);
}

void CstaGroupManager::notify(bool ready)
{
    QMutexLocker locker(&csta()->m_mutex);
    CstaManagerObject::notify(ready);
    emit membersChanged(m_members, ready);
    emit changed(m_groups, ready);
}

void CstaGroupManager::clear()
{
    QMutexLocker locker(&csta()->m_mutex);
    clearKiv();
    m_groups.clear();
    m_members.clear();
    notify(false);
}

void CstaGroupManager::loadKiv()
{
    AsyncResponseCallback callback = [this](_AsyncResponseParams &answer) { responseAsync(answer); };
    csta()->csta()->CstaAsyncGetImGroups(CurrentUserInfo::id().toStdWString(), callback);
}

// Worker thread.
void CstaGroupManager::responseAsync(_AsyncResponseParams &answer)
{
    if (answer.response && answer.response->isError)
        csta()->handleError(CategoryErrorType::ChatGroup, text(answer.response->errorText));
}

// Worker thread.
void CstaGroupManager::async(const ImGroupsParams &params)
{
    QMutexLocker locker(&csta()->m_mutex);
    qDebug("%s() count: [old: %i, current: %i, total: %i] groups(%zu)", "async", int(m_receivedGroups.size()),
           params.rowCount, params.totalCount, params.groups.size());
    if (params.totalCount == 0) {
        m_groupsReceived = true;
        makeLocalKivDiff();
        return;
    }
    if (text(params.userId) != CurrentUserInfo::id()) {
        qWarning("%s() not my notification. For user(%s)!", "async", params.userId.c_str());
        return;
    }
    if (params.rowCount != int(params.groups.size())) {
        qCritical("%s() inconsistent groups(%zu) and row(%i) sizes", "async", params.groups.size(), params.rowCount);
        return;
    }
    int expected = params.totalCount;
    for (const ImGroupInfo &info : params.groups) {
        const ChatGroup group = groupFromCsta(info);
        if (group.id.isEmpty()) {
            qWarning("\tbroken group empty id, skip it!");
            --expected;
            continue;
        }
        if (groupIndex(m_receivedGroups, group.id) >= 0) {
            qWarning("\tgroup with id(%s) already exists!", qPrintable(group.id));
            --expected;
            continue;
        }
        ChatGroup received = group;
        received.muteNtf = !info.notify;
        received.favorited = info.buddy;
        qDebug("\tname(%s) id(%s) owner(%s) private(%i) mute(%i) buddy(%i)", qPrintable(received.name),
               qPrintable(received.id), qPrintable(received.ownerId), int(received.type == ChatGroup::Private),
               int(received.muteNtf), int(received.favorited));
        m_receivedGroups.append(received);
    }
    if (m_receivedGroups.size() > expected) {
        qCritical("%s() local csta groups size(%i) > total(%i)", "async", int(m_receivedGroups.size()), expected);
    } else if (m_receivedGroups.size() == expected) {
        if (expected != 0) {
            loadMembers();
        } else {
            m_groupsReceived = true;
            makeLocalKivDiff();
        }
    }
}

// Worker thread.
void CstaGroupManager::upToDate()
{
    QMutexLocker locker(&csta()->m_mutex);
    loadMembers();
}

void CstaGroupManager::loadMembers()
{
    if (m_memberLoad)
        return;
    m_memberLoad = true;
    qDebug("%s()", "loadMembers");
    for (const ChatGroup &group : qAsConst(m_receivedGroups)) {
        AsyncResponseCallback callback = [this](_AsyncResponseParams &answer) { responseAsync(answer); };
        csta()->csta()->CstaAsyncGetImGroupUsers(group.id.toStdWString(), callback);
    }
    if (m_receivedGroups.isEmpty())
        checkReady();
}

// Worker thread.
void CstaGroupManager::membersAsync(const ImGroupUsersParams &params)
{
    QMutexLocker locker(&csta()->m_mutex);
    const QString groupId = text(params.groupId);
    const int index = groupIndex(m_receivedGroups, groupId);
    if (index < 0) {
        qWarning("%s() no group with id(%s)!", "membersAsync", qPrintable(groupId));
        return;
    }
    if (params.rowCount != int(params.users.size())) {
        qCritical("%s() inconsistent members(%zu) and row(%i) sizes", "membersAsync", params.users.size(),
                  params.rowCount);
        return;
    }
    int old = 0;
    for (const ChatGroupMember &member : qAsConst(m_receivedMembers))
        old += member.groupId == groupId ? 1 : 0;
    qDebug("%s(%s) count: [old: %i, current: %i, total: %i] ", "membersAsync", qPrintable(groupId), old,
           params.rowCount, params.totalCount);
    const QString owner = m_receivedGroups.at(index).ownerId;
    for (const ImGroupUserInfo &user : params.users) {
        ChatGroupMember member;
        member.id = text(user.userId);
        member.groupId = groupId;
        member.name = text(user.userName);
        member.type = partyTypeFromCsta(user.userType);
        member.owner = member.id == owner;
        if (member.type == PartyType::WebUser)
            member.acceptStatus = 3;
        bool duplicated = false;
        for (const ChatGroupMember &known : qAsConst(m_receivedMembers))
            duplicated = duplicated || known.sameMember(member);
        if (duplicated) {
            qDebug("\tduplicated %s!", qPrintable(member.toString()));
            continue;
        }
        qDebug("\t%s", qPrintable(member.toString()));
        m_receivedMembers.append(member);
    }
    if (old > params.totalCount)
        qWarning("%s() local csta members size(%i) > total(%i)", "membersAsync", old, params.totalCount);
    else if (old + params.rowCount == params.totalCount)
        membersReceivedImpl(m_receivedGroups[index]);
}

// Worker thread.
void CstaGroupManager::membersUpToDate(const GroupIdParam &param)
{
    QMutexLocker locker(&csta()->m_mutex);
    const QString groupId = text(param.groupId);
    const int index = groupIndex(m_receivedGroups, groupId);
    if (index >= 0)
        membersReceivedImpl(m_receivedGroups[index]);
    else if (groupIndex(m_groups, groupId) < 0)
        qWarning("%s() no group with id(%s)!", "membersUpToDate", qPrintable(groupId));
}

void CstaGroupManager::membersReceivedImpl(ChatGroup &group)
{
    if (group.membersReceived)
        return;
    group.membersReceived = true;
    qDebug("%s(%s)", "membersReceivedImpl", qPrintable(group.id));
    checkReady();
}

void CstaGroupManager::checkReady()
{
    for (const ChatGroup &group : qAsConst(m_receivedGroups))
        if (!group.membersReceived)
            return;
    qDebug("%s() all groups ready", "checkReady");
    m_groupsReceived = true;
    makeLocalKivDiff();
}

// Under the session mutex. A group of the PBX replaces the local group of
// the same id; it never becomes a second entry.
bool CstaGroupManager::makeLocalKivDiff()
{
    if (m_synchronized || !m_groupsReceived)
        return false;
    ChatGroups added;
    for (ChatGroup incoming : qAsConst(m_receivedGroups)) {
        const int index = groupIndex(m_groups, incoming.id);
        if (index >= 0) {
            incoming.colorIndex = m_groups.at(index).colorIndex;
            updateBaseInfoImpl(m_groups[index], incoming);
        } else {
            incoming.colorIndex = ++m_nextColor;
            added.append(incoming);
        }
    }
    QStringList deletedIds;
    for (const ChatGroup &group : qAsConst(m_groups))
        if (groupIndex(m_receivedGroups, group.id) < 0)
            deletedIds.append(group.id);
    qDebug("%s() total(%i) added(%i) deleted(%i)", "makeLocalKivDiff", int(m_receivedGroups.size()),
           int(added.size()), int(deletedIds.size()));
    for (const QString &id : qAsConst(deletedIds))
        deleteImpl(id);
    if (!added.isEmpty()) {
        m_groups.append(added);
        if (m_store)
            m_store->addChatGroups(added);
        emit groupsAdded(added);
    }
    makeLocalKivMembersDiff();
    clearKivData();
    notifySynchronized(true);
    return true;
}

void CstaGroupManager::makeLocalKivMembersDiff()
{
    for (const ChatGroupMember &incoming : qAsConst(m_receivedMembers)) {
        int index = -1;
        for (int i = 0; i < m_members.size() && index < 0; ++i)
            if (m_members.at(i).sameMember(incoming))
                index = i;
        if (index < 0) {
            qDebug("%s() add member(%s)", "makeLocalKivMembersDiff", qPrintable(incoming.toString()));
            addMemberImpl(incoming);
        } else if (!(m_members.at(index) == incoming)) {
            qDebug("%s() update member(%s)", "makeLocalKivMembersDiff", qPrintable(incoming.toString()));
            ChatGroupMember updated = incoming;
            updated.colorIndex = m_members.at(index).colorIndex;
            m_members[index] = updated;
            if (m_store)
                m_store->updateChatGroupMember(updated);
            emit memberChanged(updated);
        }
    }
    for (int i = 0; i < m_members.size();) {
        bool kept = false;
        for (const ChatGroupMember &incoming : qAsConst(m_receivedMembers))
            kept = kept || incoming.sameMember(m_members.at(i));
        if (kept) {
            ++i;
            continue;
        }
        const ChatGroupMember gone = m_members.at(i);
        qDebug("%s() remove member(%s, %s)", "makeLocalKivMembersDiff", qPrintable(gone.id), qPrintable(gone.groupId));
        removeMemberImpl(gone.id, gone.groupId);
    }
}

void CstaGroupManager::addMemberImpl(const ChatGroupMember &member)
{
    for (const ChatGroupMember &known : qAsConst(m_members)) {
        if (known.sameMember(member)) {
            qWarning("%s() member(%s) exists!", "addMemberImpl", qPrintable(member.toString()));
            return;
        }
    }
    m_members.append(member);
    if (m_store)
        m_store->addChatGroupMember(member);
    emit memberAdded(member);
}

void CstaGroupManager::removeMemberImpl(const QString &id, const QString &groupId)
{
    for (int i = 0; i < m_members.size(); ++i) {
        if (m_members.at(i).id != id || m_members.at(i).groupId != groupId)
            continue;
        const PartyType type = m_members.at(i).type;
        m_members.removeAt(i);
        if (m_store)
            m_store->removeChatGroupMember(id, groupId);
        emit memberRemoved(id, groupId, type);
        return;
    }
}

void CstaGroupManager::updateBaseInfoImpl(ChatGroup &group, const ChatGroup &incoming)
{
    bool stored = false;
    if (group.name != incoming.name) {
        group.name = incoming.name;
        emit nameChanged(group.id, group.name);
        csta()->updateCallLogPartyNameImpl(PartyId(group.id, PartyType::ChatGroup), group.name);
        stored = true;
    }
    if (group.type != incoming.type) {
        group.type = incoming.type;
        emit typeChanged(group.id, int(group.type));
        stored = true;
    }
    if (group.ownerId != incoming.ownerId) {
        group.ownerId = incoming.ownerId;
        stored = true;
    }
    if (group.muteNtf != incoming.muteNtf || group.favorited != incoming.favorited) {
        group.muteNtf = incoming.muteNtf;
        group.favorited = incoming.favorited;
        stored = true;
    }
    if (stored && m_store)
        m_store->updateChatGroup(group);
}

void CstaGroupManager::deleteImpl(const QString &groupId)
{
    const int index = groupIndex(m_groups, groupId);
    if (index < 0)
        return;
    m_groups.removeAt(index);
    // Every member of the group goes with it.
    for (int i = m_members.size() - 1; i >= 0; --i)
        if (m_members.at(i).groupId == groupId)
            m_members.removeAt(i);
    notifyDeletedImpl(groupId);
}

// Worker thread.
void CstaGroupManager::updatedAsync(const ImGroupUpdatedParams &params)
{
    QMutexLocker locker(&csta()->m_mutex);
    const ChatGroup incoming = groupFromCsta(params);
    qDebug("%s() id(%s) name(%s)", "updatedAsync", qPrintable(incoming.id), qPrintable(incoming.name));
    const int index = groupIndex(m_groups, incoming.id);
    if (index >= 0) {
        ChatGroup merged = incoming;
        merged.muteNtf = m_groups.at(index).muteNtf;
        merged.favorited = m_groups.at(index).favorited;
        const bool ownerMoved = m_groups.at(index).ownerId != merged.ownerId;
        updateBaseInfoImpl(m_groups[index], merged);
        if (ownerMoved)
            updateOwnerIdImpl(merged.id, merged.ownerId);
        return;
    }
    ChatGroup added = incoming;
    added.colorIndex = ++m_nextColor;
    m_groups.append(added);
    if (m_store)
        m_store->addChatGroups({added});
    emit groupAdded(added);
}

// Worker thread.
void CstaGroupManager::deletedAsync(const ImGroupRemovedParams &params)
{
    QMutexLocker locker(&csta()->m_mutex);
    const QString id = text(params.groupId);
    qDebug("%s() id(%s)", "deletedAsync", qPrintable(id));
    if (groupIndex(m_groups, id) < 0) {
        qWarning("%s() no group with id(%s)!", "deletedAsync", qPrintable(id));
        return;
    }
    deleteImpl(id);
}

// Worker thread.
void CstaGroupManager::memberAddedAsync(const ImGroupUserParams *params)
{
    const auto *user = dynamic_cast<const ImGroupUserUpdatedParams *>(params);
    if (!user)
        return;
    QMutexLocker locker(&csta()->m_mutex);
    ChatGroupMember member;
    member.id = text(user->userId);
    member.groupId = text(user->groupId);
    member.name = text(user->userName);
    member.type = partyTypeFromCsta(user->userType);
    const int index = groupIndex(m_groups, member.groupId);
    if (index < 0) {
        qWarning("%s() no group with id(%s)!", "memberAddedAsync", qPrintable(member.groupId));
        return;
    }
    member.owner = m_groups.at(index).ownerId == member.id;
    addMemberImpl(member);
}

// Worker thread.
void CstaGroupManager::memberRemovedAsync(const ImGroupUserRemovedParams &params)
{
    QMutexLocker locker(&csta()->m_mutex);
    const QString id = text(params.userId);
    const QString groupId = text(params.groupId);
    qDebug("%s() id(%s) group(%s)", "memberRemovedAsync", qPrintable(id), qPrintable(groupId));
    if (id == CurrentUserInfo::id()) {
        // The user left the group: it is gone for the user.
        deleteImpl(groupId);
        return;
    }
    removeMemberImpl(id, groupId);
}

void CstaGroupManager::clearKivData()
{
    m_receivedGroups.clear();
    m_receivedMembers.clear();
    m_memberLoad = false;
}

void CstaGroupManager::clearKiv()
{
    QMutexLocker locker(&csta()->m_mutex);
    if (m_groups.isEmpty() && !m_receivedGroups.isEmpty()) {
        qDebug("%s() save partially received groups(%i) members(%i)", "clearKiv", int(m_receivedGroups.size()),
               int(m_receivedMembers.size()));
        if (m_store)
            m_store->addChatGroupsWithMembers(m_receivedGroups, m_receivedMembers);
    }
    clearKivData();
    m_pendingGroups.clear();
    m_groupsReceived = false;
    notifySynchronized(false);
}

void CstaGroupManager::notifySynchronized(bool value)
{
    m_synchronized = value;
    emit synchronized(value);
}
