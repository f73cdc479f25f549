#pragma once

#include "session/cstamanagerobject.h"
#include "session/screensharedata.h"

#include "models/party/partyid.h"

#include <QHash>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

struct GroupIdParam;
struct ScreenSharingParams;
struct ImGroupRemovedParams;
struct ImGroupUpdatedParams;
struct ImGroupUserParams;
struct ImGroupUserRemovedParams;
struct ImGroupUsersParams;
struct ImGroupsParams;
struct _AsyncResponseParams;

// The conference behind a conference chat group.
struct ChatGroupConference
{
    QString id;
    QString accessId;
    QString ownerId;
    bool video = false;
};

// One chat group of the user.
struct ChatGroup
{
    enum Type : qint32 { Public = 0, Private = 1, Conference = 2 };

    QString id;
    QString name;
    Type type = Private;
    QString ownerId;
    bool favorited = false;
    bool muteNtf = false;
    bool membersReceived = false;
    int colorIndex = 0;
    ChatGroupConference conference;

    friend bool operator==(const ChatGroup &a, const ChatGroup &b)
    {
        return a.id == b.id && a.name == b.name && a.type == b.type && a.ownerId == b.ownerId
               && a.favorited == b.favorited && a.muteNtf == b.muteNtf;
    }
};

// One member of a chat group; the (id, group id) pair is its key.
struct ChatGroupMember
{
    QString id;
    QString groupId;
    QString name;
    PartyType type = PartyType::User;
    bool owner = false;
    int acceptStatus = 1; // 0 pending, 1 accepted, 2 rejected, 3 joined, 4 left
    int colorIndex = 0;

    bool sameMember(const ChatGroupMember &other) const { return id == other.id && groupId == other.groupId; }
    QString toString() const;
    friend bool operator==(const ChatGroupMember &a, const ChatGroupMember &b)
    {
        return a.sameMember(b) && a.name == b.name && a.type == b.type && a.owner == b.owner
               && a.acceptStatus == b.acceptStatus;
    }
};

using ChatGroups = QList<ChatGroup>;
using ChatGroupMembers = QList<ChatGroupMember>;

// The local chat-group tables. Installed by the chat-group store service;
// without it the groups live in memory only. Called under the session
// mutex: writes are posted to the store's own thread, never waited for.
class ChatGroupStore
{
public:
    virtual ~ChatGroupStore() = default;
    virtual ChatGroups chatGroups() const = 0;
    virtual ChatGroupMembers chatGroupMembers() const = 0;
    virtual void addChatGroups(const ChatGroups &groups) = 0;
    virtual void updateChatGroup(const ChatGroup &group) = 0;
    virtual void removeChatGroup(const QString &id) = 0;
    virtual void addChatGroupMember(const ChatGroupMember &member) = 0;
    virtual void updateChatGroupMember(const ChatGroupMember &member) = 0;
    virtual void removeChatGroupMember(const QString &id, const QString &groupId) = 0;
    virtual void addChatGroupsWithMembers(const ChatGroups &groups, const ChatGroupMembers &members) = 0;
};

// What the chat-group operations need of the services above the session:
// the user directory, the conference manager and the clean-up of a deleted
// group's messages and draft. Installed by the data hub; without it every
// user counts as known and the conference and clean-up steps are skipped.
// Called on the thread of the operation (GUI thread, or the worker thread
// under the session mutex for the clean-up).
class ChatGroupServices
{
public:
    virtual ~ChatGroupServices() = default;
    virtual bool containsUser(const QString &id) const = 0;
    virtual void deleteChatGroupConferenceParticipantByUserId(const QString &userId, const QString &groupId) = 0;
    virtual void removeConferenceMembers(const ChatGroupConference &conference, const QList<PartyId> &remaining,
                                         const QList<PartyId> &removed) = 0;
    // The group is gone: its messages and its draft go too.
    virtual void chatGroupDeleted(const QString &groupId) = 0;
    // The PBX's conference-server service, when it has one.
    virtual bool conferenceServer(QString *id, QString *name) const = 0;
};

// The user's chat groups and their members: the local copy first, then the
// PBX's groups and members in pages, merged once per load, then kept
// current from the PBX's events. Lives on the GUI thread; its event
// handlers run on the protocol worker thread and hold the session mutex,
// which also guards the GUI thread's reads and clearing.
class CstaGroupManager : public CstaManagerObject
{
    Q_OBJECT

public:
    explicit CstaGroupManager(CstaSession *session);
    ~CstaGroupManager() override;

    // Not owned; set before the first login.
    void setStore(ChatGroupStore *store);

    void loadLocal() override;
    void loadKiv() override;
    void clear() override;
    void clearKiv() override;
    void notify(bool ready) override;
    void connectCallbacks(_CSTACallbacks &callbacks) override;

    // Copies under the session mutex; any thread.
    ChatGroups groups() const;
    ChatGroupMembers members() const;
    bool isSynchronized() const;
    bool isMeMember(const QString &groupId) const;

    // ---- The user's operations (GUI thread). Each checks the request
    // against the lists and sends one request; what the PBX does comes back
    // as an event, or for creation, favourite and mute as the answer.
    // Not owned; set before the first login.
    void setServices(ChatGroupServices *services);
    void add(const QString &name, bool isPrivate, const QStringList &members);
    void addMembers(const QString &groupId, const QStringList &memberIds);
    void setName(const QString &groupId, const QString &name);
    void changeOwner(const QString &groupId, const QString &ownerId);
    void changePrivacy(const QString &groupId, bool isPrivate);
    void remove(const QString &groupId);
    void removeMember(const QString &groupId, const QString &memberId);
    void setFavorite(const QString &groupId, bool favorite);
    void muteNotifications(const QString &groupId, bool mute);
    // Creation requests whose answer has not come yet; any thread.
    int pendingCount() const;

signals:
    void synchronized(bool synchronized);
    void changed(const ChatGroups &groups, bool ready);
    void groupAdded(const ChatGroup &group);
    void groupsAdded(const ChatGroups &groups);
    void nameChanged(const QString &groupId, const QString &name);
    void typeChanged(const QString &groupId, int type);
    void deleted(const QString &groupId);
    void membersChanged(const ChatGroupMembers &members, bool ready);
    void memberAdded(const ChatGroupMember &member);
    void memberRemoved(const QString &id, const QString &groupId, PartyType type);
    void memberChanged(const ChatGroupMember &member);
    void ownerChanged(const QString &groupId, const QString &ownerId);
    void favoriteChanged(const QString &groupId, bool favorite);
    void muteChanged(const QString &groupId, bool mute);
    // Members to add to a conference group the user owns: the conference
    // manager adds them through the conference.
    void addConferenceMembers(const ChatGroupConference &conference, const QList<PartyId> &oldMembers,
                              const QList<PartyId> &newMembers);

private:
    // Worker thread, under the session mutex.
    void async(const ImGroupsParams &params);
    void upToDate();
    void membersAsync(const ImGroupUsersParams &params);
    void membersUpToDate(const GroupIdParam &param);
    void updatedAsync(const ImGroupUpdatedParams &params);
    void deletedAsync(const ImGroupRemovedParams &params);
    void memberAddedAsync(const ImGroupUserParams *params);
    void memberRemovedAsync(const ImGroupUserRemovedParams &params);
    void responseAsync(_AsyncResponseParams &answer);
    // Group screen sharing: the events on the worker thread, the session's
    // sharing records on the GUI thread.
    void screenSharingStartedAsync(const ScreenSharingParams *params);
    void screenSharingStoppedAsync(const ScreenSharingParams *params);
    void addScreenSharingImpl(const ScreenShare &share); // GUI thread
    void deleteScreenSharingImpl(const QString &groupId); // GUI thread
    void resolveScreenSharingPresenterName(const QString &groupId, ScreenShare &share) const;

    void loadMembers();
    void membersReceivedImpl(ChatGroup &group);
    void checkReady();
    bool makeLocalKivDiff();
    void makeLocalKivMembersDiff();
    void clearKivData();
    void notifySynchronized(bool synchronized);
    void addMemberImpl(const ChatGroupMember &member);
    void removeMemberImpl(const QString &id, const QString &groupId);
    void updateBaseInfoImpl(ChatGroup &group, const ChatGroup &incoming);
    void deleteImpl(const QString &groupId);
    int groupIndex(const ChatGroups &groups, const QString &id) const;

    // ---- Operations: answers (worker thread) and shared changes (under
    // the session mutex).
    struct PendingChatGroup
    {
        ChatGroup group;
        ChatGroupMembers members;
    };
    void addAsync(_AsyncResponseParams &answer);
    void reportAsync(_AsyncResponseParams &answer);
    void setFavoriteAsync(_AsyncResponseParams &answer);
    void muteNotificationsAsync(_AsyncResponseParams &answer);
    void addGroupImpl(const ChatGroup &group);
    void updateOwnerIdImpl(const QString &groupId, const QString &ownerId);
    void removeMembersImpl(const QString &groupId);
    void notifyDeletedImpl(const QString &groupId);
    void invalidateFavorite(const QString &groupId);
    void setFavoriteImpl(ChatGroup &group, bool favorite);
    void updateMuteImpl(ChatGroup &group, bool mute);
    std::optional<std::reference_wrapper<ChatGroup>> findGroup(const QString &groupId);
    bool hasMember(const QString &groupId, const QString &memberId) const;
    bool isOwnConference(const ChatGroup &group) const;
    QList<PartyId> memberParties(const QString &groupId, const QString &except) const;

    // Guarded by the session mutex.
    ChatGroups m_groups;
    ChatGroupMembers m_members;
    ChatGroups m_receivedGroups;
    ChatGroupMembers m_receivedMembers;
    bool m_memberLoad = false;
    bool m_groupsReceived = false;
    bool m_synchronized = false;
    int m_nextColor = 0;
    ChatGroupStore *m_store = nullptr; // not owned
    // Creation requests under way, by the invoke id of their request.
    QHash<int, PendingChatGroup> m_pendingGroups;
    ChatGroupServices *m_services = nullptr; // not owned
};

Q_DECLARE_METATYPE(ChatGroup)
Q_DECLARE_METATYPE(ChatGroupMember)
Q_DECLARE_METATYPE(ChatGroups)
Q_DECLARE_METATYPE(ChatGroupMembers)
Q_DECLARE_METATYPE(ChatGroupConference)
