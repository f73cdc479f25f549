// The user's operations on chat groups: each request is checked against
// the group and member lists and sent once; the PBX's answer or event
// applies it. Operations run on the GUI thread, answers on the protocol
// worker thread; both read and change the lists under the session mutex.

#include "session/cstagroupmanager.h"

#include "session/cstasession.h"
#include "app/base/user/currentuserinfo.h"

#include "csta/api/cstawrapper.h"
#include "csta/messages/imgrouprequests.h"

#include <QDebug>

namespace {

std::wstring wide(const QString &value)
{
    return value.toStdWString();
}

QString typeText(ChatGroup::Type type)
{
    switch (type) {
    case ChatGroup::Public: return QStringLiteral("public");
    case ChatGroup::Private: return QStringLiteral("private");
    case ChatGroup::Conference: return QStringLiteral("conference");
    }
    return QString();
}

} // namespace

void CstaGroupManager::setServices(ChatGroupServices *services)
{
    QMutexLocker locker(&csta()->m_mutex);
    m_services = services;
}

int CstaGroupManager::pendingCount() const
{
    QMutexLocker locker(&csta()->m_mutex);
    return m_pendingGroups.size();
}

// Under the session mutex.
std::optional<std::reference_wrapper<ChatGroup>> CstaGroupManager::findGroup(const QString &groupId)
{
    if (groupId.isEmpty())
        return std::nullopt;
    const int index = groupIndex(m_groups, groupId);
    if (index < 0)
        return std::nullopt;
    return std::ref(m_groups[index]);
}

bool CstaGroupManager::hasMember(const QString &groupId, const QString &memberId) const
{
    for (const ChatGroupMember &member : m_members)
        if (member.id == memberId && member.groupId == groupId)
            return true;
    return false;
}

bool CstaGroupManager::isOwnConference(const ChatGroup &group) const
{
    return group.type == ChatGroup::Conference && group.ownerId == CurrentUserInfo::id();
}

QList<PartyId> CstaGroupManager::memberParties(const QString &groupId, const QString &except) const
{
    QList<PartyId> parties;
    for (const ChatGroupMember &member : m_members)
        if (member.groupId == groupId && member.id != except)
            parties.append(PartyId(member.id, member.type));
    return parties;
}

void CstaGroupManager::add(const QString &name, bool isPrivate, const QStringList &members)
{
    const QString me = CurrentUserInfo::id();
    PendingChatGroup pending;
    pending.group.name = name;
    pending.group.ownerId = me;
    pending.group.type = isPrivate ? ChatGroup::Private : ChatGroup::Public;
    for (const QString &id : members) {
        ChatGroupMember member;
        member.id = id;
        pending.members.append(member);
    }
    for (int i = 0; i < pending.members.size(); ++i) {
        if (pending.members.at(i).id == me) {
            qWarning("addChatGroup() no need to add myself as member!");
            pending.members.removeAt(i);
            break;
        }
    }
    // The answer may come before the facade returns: the worker's addAsync
    // waits on the session mutex until the pending entry is stored.
    QMutexLocker locker(&csta()->m_mutex);
    int tempId = -1;
    AsyncResponseCallback callback = [this](_AsyncResponseParams &answer) { addAsync(answer); };
    csta()->csta()->CstaAsyncAddImGroup(wide(me), wide(name), isPrivate, &tempId, callback);
    qDebug("addChatGroup() name[%s] private(%i) members[%s] tempId(%i)", qPrintable(name), int(isPrivate),
           qPrintable(members.join(QStringLiteral(", "))), tempId);
    if (tempId < 0) {
        // Nothing went out: nothing is kept under an undefined id.
        qWarning("addChatGroup() request was not sent!");
        return;
    }
    if (m_pendingGroups.contains(tempId)) {
        qWarning("addChatGroup() group request with temp id - %i already exists!", tempId);
        return;
    }
    m_pendingGroups.insert(tempId, pending);
}

// Worker thread. A failed creation drops its pending entry: the invoke id
// comes round again after 9998 and must not meet a stale group.
void CstaGroupManager::addAsync(_AsyncResponseParams &answer)
{
    if (!answer.response)
        return;
    QMutexLocker locker(&csta()->m_mutex);
    const int tempId = answer.response->invokeId;
    if (answer.response->isError) {
        m_pendingGroups.remove(tempId);
        locker.unlock();
        csta()->handleError(CategoryErrorType::ChatGroup, QString::fromStdString(answer.response->errorText));
        return;
    }
    const auto *response = dynamic_cast<const AddImGroupResponse *>(answer.response);
    const QString groupId = response ? QString::fromStdWString(response->groupId) : QString();
    if (!m_pendingGroups.contains(tempId)) {
        qWarning("addChatGroupAsync() no add group request was sent with temp id - %i!", tempId);
        return;
    }
    if (groupId.isEmpty() || findGroup(groupId)) {
        qWarning("addChatGroupAsync(%s) group already exists!", qPrintable(groupId));
        m_pendingGroups.remove(tempId);
        return;
    }
    qDebug("addChatGroupAsync() tempId(%i) groupId(%s)", tempId, qPrintable(groupId));
    PendingChatGroup pending = m_pendingGroups.take(tempId);
    pending.group.id = groupId;
    pending.group.membersReceived = true;
    pending.group.colorIndex = ++m_nextColor;
    addGroupImpl(pending.group);
    QStringList ids;
    for (const ChatGroupMember &member : qAsConst(pending.members))
        ids.append(member.id);
    addMembers(groupId, ids);
}

// Under the session mutex.
void CstaGroupManager::addGroupImpl(const ChatGroup &group)
{
    m_groups.append(group);
    if (m_store)
        m_store->addChatGroups({group});
    qDebug("%s() group added(%s) name(%s) type(%s)", "addGroupImpl", qPrintable(group.id), qPrintable(group.name),
           qPrintable(typeText(group.type)));
    emit groupAdded(group);
}

// GUI thread, or the worker thread from addAsync.
void CstaGroupManager::addMembers(const QString &groupId, const QStringList &memberIds)
{
    QMutexLocker locker(&csta()->m_mutex);
    const auto found = findGroup(groupId);
    if (!found) {
        qWarning("%s() no group with id(%s)!", "addMembers", qPrintable(groupId));
        return;
    }
    const ChatGroup group = found->get();
    QStringList ids;
    for (const QString &id : memberIds) {
        if (hasMember(groupId, id)) {
            qWarning("%s() member(%s) is already in group(%s)!", "operator()", qPrintable(id), qPrintable(groupId));
            continue;
        }
        ids.append(id);
    }
    for (int i = 0; i < ids.size();) {
        if (m_services && !m_services->containsUser(ids.at(i))) {
            qWarning("%s() no such user(%s) in AB!", "operator()", qPrintable(ids.at(i)));
            ids.removeAt(i);
        } else {
            ++i;
        }
    }
    if (isOwnConference(group)) {
        QList<PartyId> newMembers;
        for (const QString &id : qAsConst(ids))
            newMembers.append(PartyId(id, PartyType::User));
        emit addConferenceMembers(group.conference, memberParties(groupId, QString()), newMembers);
        return;
    }
    for (const QString &id : qAsConst(ids)) {
        AsyncResponseCallback callback = [this](_AsyncResponseParams &answer) { reportAsync(answer); };
        csta()->csta()->CstaAsyncAddUserImGroup(wide(groupId), wide(id), callback);
    }
}

void CstaGroupManager::setName(const QString &groupId, const QString &name)
{
    QMutexLocker locker(&csta()->m_mutex);
    const auto found = findGroup(groupId);
    if (!found) {
        qWarning("setChatGroupName() no group with id(%s)!", qPrintable(groupId));
        return;
    }
    if (found->get().name == name) {
        qWarning("setChatGroupName() group id(%s) name is already(%s)!", qPrintable(groupId), qPrintable(name));
        return;
    }
    locker.unlock();
    qDebug("setChatGroupName() id(%s) name(%s)", qPrintable(groupId), qPrintable(name));
    AsyncResponseCallback callback = [this](_AsyncResponseParams &answer) { reportAsync(answer); };
    csta()->csta()->CstaAsyncUpdateImGroupName(wide(groupId), wide(name), callback);
}

void CstaGroupManager::changeOwner(const QString &groupId, const QString &ownerId)
{
    QMutexLocker locker(&csta()->m_mutex);
    const auto found = findGroup(groupId);
    if (!found) {
        qWarning("%s() no group with id(%s)!", "changeOwner", qPrintable(groupId));
        return;
    }
    if (found->get().ownerId == ownerId) {
        qWarning("%s() group id(%s) has owner(%s) already!", "changeOwner", qPrintable(groupId), qPrintable(ownerId));
        return;
    }
    qDebug("%s() id(%s) ownerId(%s)", "changeOwner", qPrintable(groupId), qPrintable(ownerId));
    if (m_services && !m_services->containsUser(ownerId)) {
        qWarning("%s() no such owner(%s)!", "changeOwner", qPrintable(ownerId));
        return;
    }
    locker.unlock();
    AsyncResponseCallback callback = [this](_AsyncResponseParams &answer) { reportAsync(answer); };
    csta()->csta()->CstaAsyncChangeImGroupOwner(wide(groupId), wide(ownerId), callback);
}

void CstaGroupManager::changePrivacy(const QString &groupId, bool isPrivate)
{
    QMutexLocker locker(&csta()->m_mutex);
    const auto found = findGroup(groupId);
    if (!found) {
        qWarning("changeChatGroupPrivacy() no group with id(%s)!", qPrintable(groupId));
        return;
    }
    // A conference group (2) is neither and is always sent.
    const int type = int(found->get().type);
    if (type == int(isPrivate)) {
        qWarning("changeChatGroupPrivacy() group id(%s) privacy is already(%i)!", qPrintable(groupId), type);
        return;
    }
    locker.unlock();
    qDebug("changeChatGroupPrivacy() id(%s) privacy(%i)", qPrintable(groupId), int(isPrivate));
    AsyncResponseCallback callback = [this](_AsyncResponseParams &answer) { reportAsync(answer); };
    csta()->csta()->CstaAsyncUpdateImGroupPrivacy(wide(groupId), isPrivate, callback);
}

void CstaGroupManager::remove(const QString &groupId)
{
    QMutexLocker locker(&csta()->m_mutex);
    if (!findGroup(groupId)) {
        qWarning("deleteChatGroup() no group with id(%s)!", qPrintable(groupId));
        return;
    }
    locker.unlock();
    qDebug("deleteChatGroup(%s)", qPrintable(groupId));
    AsyncResponseCallback callback = [this](_AsyncResponseParams &answer) { reportAsync(answer); };
    csta()->csta()->CstaAsyncRemoveImGroup(wide(groupId), callback);
}

void CstaGroupManager::removeMember(const QString &groupId, const QString &memberId)
{
    QMutexLocker locker(&csta()->m_mutex);
    const auto found = findGroup(groupId);
    if (!found) {
        qWarning("removeMemberFromChatGroup() no group with id(%s)!", qPrintable(groupId));
        return;
    }
    if (!hasMember(groupId, memberId)) {
        qWarning("removeMemberFromChatGroup() member(%s) is not in group(%s)!", qPrintable(memberId),
                 qPrintable(groupId));
        return;
    }
    const ChatGroup group = found->get();
    const QList<PartyId> remaining = memberParties(groupId, memberId);
    PartyType removedType = PartyType::User;
    for (const ChatGroupMember &member : qAsConst(m_members))
        if (member.id == memberId && member.groupId == groupId)
            removedType = member.type;
    ChatGroupServices *services = m_services;
    locker.unlock();
    if (services)
        services->deleteChatGroupConferenceParticipantByUserId(memberId, groupId);
    qDebug("%s() groupId(%s) memberId(%s)", "removeMember", qPrintable(groupId), qPrintable(memberId));
    if (isOwnConference(group)) {
        // The conference manager removes the member through the conference.
        if (services)
            services->removeConferenceMembers(group.conference, remaining, {PartyId(memberId, removedType)});
        return;
    }
    AsyncResponseCallback callback = [this](_AsyncResponseParams &answer) { reportAsync(answer); };
    csta()->csta()->CstaAsyncRemoveUserImGroup(wide(groupId), wide(memberId), callback);
}

void CstaGroupManager::setFavorite(const QString &groupId, bool favorite)
{
    QMutexLocker locker(&csta()->m_mutex);
    const auto found = findGroup(groupId);
    if (!found) {
        qWarning("%s() no group with id(%s)!", "setFavorite", qPrintable(groupId));
        return;
    }
    if (found->get().favorited == favorite) {
        qWarning("%s() group(%s) favorited is already %i!", "setFavorite", qPrintable(groupId), int(favorite));
        return;
    }
    locker.unlock();
    qDebug("%s() group(%s) favorite(%i)", "setFavorite", qPrintable(groupId), int(favorite));
    AsyncResponseCallback callback = [this](_AsyncResponseParams &answer) { setFavoriteAsync(answer); };
    csta()->csta()->CstaAsyncSetImGroupBuddy(groupId.toStdString(), favorite, callback);
}

void CstaGroupManager::muteNotifications(const QString &groupId, bool mute)
{
    QMutexLocker locker(&csta()->m_mutex);
    const auto found = findGroup(groupId);
    if (!found) {
        qWarning("%s() no group with id(%s)!", "muteNotifications", qPrintable(groupId));
        return;
    }
    if (found->get().muteNtf == mute) {
        qWarning("%s() group(%s) mute is already %i!", "muteNotifications", qPrintable(groupId), int(mute));
        return;
    }
    locker.unlock();
    qDebug("%s() id(%s) mute(%i)", "muteNotifications", qPrintable(groupId), int(mute));
    // The request's flag means "notify": muting sends false.
    AsyncResponseCallback callback = [this](_AsyncResponseParams &answer) { muteNotificationsAsync(answer); };
    csta()->csta()->CstaAsyncChangeImGroupNtf(wide(groupId), !mute, callback);
}

// Worker thread: the PBX applies the change and reports it as an event;
// the answer only reports an error.
void CstaGroupManager::reportAsync(_AsyncResponseParams &answer)
{
    if (answer.response && answer.response->isError)
        csta()->handleError(CategoryErrorType::ChatGroup, QString::fromStdString(answer.response->errorText));
}

// Worker thread.
void CstaGroupManager::setFavoriteAsync(_AsyncResponseParams &answer)
{
    if (csta()->handleGeneralResponseError(CategoryErrorType::ChatGroup, answer))
        return;
    const auto *response = dynamic_cast<const SetImGroupBuddyResponse *>(answer.response);
    if (!response)
        return;
    const QString groupId = QString::fromStdString(response->groupId);
    QMutexLocker locker(&csta()->m_mutex);
    const auto found = findGroup(groupId);
    if (!found) {
        qWarning("%s() no group with id(%s)!", "setFavoriteAsync", qPrintable(groupId));
        return;
    }
    setFavoriteImpl(found->get(), response->buddy);
}

// Worker thread.
void CstaGroupManager::muteNotificationsAsync(_AsyncResponseParams &answer)
{
    if (csta()->handleGeneralResponseError(CategoryErrorType::ChatGroup, answer))
        return;
    const auto *response = dynamic_cast<const ChangeImGroupNtfResponse *>(answer.response);
    if (!response)
        return;
    const QString groupId = QString::fromStdWString(response->groupId);
    QMutexLocker locker(&csta()->m_mutex);
    const auto found = findGroup(groupId);
    if (!found) {
        qWarning("%s() no group with id(%s)!", "muteNotificationsAsync", qPrintable(groupId));
        return;
    }
    updateMuteImpl(found->get(), !response->notify);
}

// Under the session mutex.
void CstaGroupManager::setFavoriteImpl(ChatGroup &group, bool favorite)
{
    if (group.favorited == favorite)
        return;
    group.favorited = favorite;
    if (m_store)
        m_store->updateChatGroup(group);
    emit favoriteChanged(group.id, favorite);
}

// Under the session mutex.
void CstaGroupManager::updateMuteImpl(ChatGroup &group, bool mute)
{
    if (group.muteNtf == mute)
        return;
    group.muteNtf = mute;
    if (m_store)
        m_store->updateChatGroup(group);
    emit muteChanged(group.id, mute);
}

// Under the session mutex: the owner mark moves to the new owner; a former
// owner who has left loses nothing, the new owner still gains it.
void CstaGroupManager::updateOwnerIdImpl(const QString &groupId, const QString &ownerId)
{
    qDebug("%s(%s) owner(%s)", "updateOwnerIdImpl", qPrintable(groupId), qPrintable(ownerId));
    bool ownerSeen = false;
    bool newOwnerSeen = false;
    for (ChatGroupMember &member : m_members) {
        if (member.groupId != groupId)
            continue;
        if (member.owner) {
            ownerSeen = true;
            if (member.id != ownerId) {
                member.owner = false;
                if (m_store)
                    m_store->updateChatGroupMember(member);
                emit memberChanged(member);
            }
        }
        if (member.id == ownerId) {
            newOwnerSeen = true;
            if (!member.owner) {
                member.owner = true;
                if (m_store)
                    m_store->updateChatGroupMember(member);
                emit memberChanged(member);
            }
        }
        if (ownerSeen && newOwnerSeen)
            break;
    }
    emit ownerChanged(groupId, ownerId);
}

// Under the session mutex.
void CstaGroupManager::removeMembersImpl(const QString &groupId)
{
    for (int i = 0; i < m_members.size();) {
        if (m_members.at(i).groupId == groupId)
            removeMemberImpl(m_members.at(i).id, groupId);
        else
            ++i;
    }
}

// Under the session mutex, after the group has left the group list.
void CstaGroupManager::notifyDeletedImpl(const QString &groupId)
{
    if (m_store)
        m_store->removeChatGroup(groupId);
    emit deleted(groupId);
    if (m_services)
        m_services->chatGroupDeleted(groupId);
    // The group's calls stay in the call log under the conference server
    // when the PBX has one; otherwise they go with the group.
    QString serviceId;
    QString serviceName;
    if (m_services && m_services->conferenceServer(&serviceId, &serviceName))
        csta()->updateCallLogParty(groupId, serviceId, PartyType::Conference, serviceName);
    else
        csta()->deleteCallLogPartyImpl(groupId);
    QMutexLocker locker(&csta()->m_mutex);
    for (CallInfo &call : csta()->m_calls) {
        if (call.partyId == groupId) {
            csta()->reResolveCall(call, true);
            break;
        }
    }
}

// Under the session mutex.
void CstaGroupManager::invalidateFavorite(const QString &groupId)
{
    const auto found = findGroup(groupId);
    if (!found) {
        qWarning("%s() no group with id(%s)!", "invalidateFavorite", qPrintable(groupId));
        return;
    }
    if (found->get().favorited)
        setFavoriteImpl(found->get(), false);
}
