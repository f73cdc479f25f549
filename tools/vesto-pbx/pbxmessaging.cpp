// Instant messages with their acknowledgements, the message history and
// chat groups.

#include "pbxcore.h"

#include "framelog.h"
#include "requestdocument.h"

#include "csta/xml/xmlwriting.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Messages kept for history; the oldest go first.
constexpr std::size_t kMaxMessages = 100000;
// The largest chunk of history one request gets.
constexpr long long kMaxChunk = 200;

// History time stamps arrive in seconds or milliseconds.
std::int64_t sinceMs(const std::string &text)
{
    const long long value = std::atoll(text.c_str());
    if (value <= 0)
        return 0;
    return value < 100000000000LL ? value * 1000 : value;
}

} // namespace

// Message and acknowledgement times go out in seconds since the epoch; the
// PBX keeps milliseconds.
std::string PbxCore::messageXml(const char *root, const Message &m) const
{
    const DirectoryUser *sender = m_directory->userById(m.from);
    std::string attributes;
    AddAttribute(attributes, "from", m.from);
    AddAttribute(attributes, "name", sender ? sender->displayName() : std::string());
    AddAttribute(attributes, "toRecipId", m.to);
    if (m.toGroup) {
        AddAttribute(attributes, "groupId", m.to);
        auto group = m_groups.find(m.to);
        if (group != m_groups.end())
            AddAttribute(attributes, "toRecipName", group->second.name);
    } else if (const DirectoryUser *recipient = m_directory->userById(m.to)) {
        AddAttribute(attributes, "toRecipName", recipient->displayName());
    }
    AddAttribute(attributes, "msgId", m.clientMsgId);
    AddAttribute(attributes, "persistId", m.persistId);
    AddAttribute(attributes, "recipType", m.toGroup ? "Group" : "User");
    AddAttribute(attributes, "packetType", m.fileId.empty() ? "PTC_TEXT" : "PTC_FILE");
    AddAttribute(attributes, "delivered", m.delivered ? "true" : "false");
    AddAttribute(attributes, "seen", m.seen ? "true" : "false");
    std::string file;
    if (!m.fileId.empty()) {
        std::string fileAttributes;
        AddAttribute(fileAttributes, "fileId", m.fileId);
        AddAttribute(fileAttributes, "docName", m.text);
        AddAttribute(fileAttributes, "contentSize", std::to_string(m.fileSize));
        AddAttribute(fileAttributes, "deleted", m_files.count(m.fileId) ? "false" : "true");
        file = "<file" + fileAttributes + "/>";
    }
    return std::string("<") + root + attributes + "><text timestamp=\"" + std::to_string(m.timestamp / 1000) + "\">"
           + escapeSymbols(m.text) + "</text>" + file + "</" + root + ">";
}

// The sender is the session's user, whatever the document says.
void PbxCore::message(Session &s, const RequestDocument &request)
{
    const std::string msgId = request.attribute("", "msgId");
    const std::string to = request.attribute("", "to");
    const bool toGroup = request.attribute("", "recipType") == "Group";
    const std::string text = request.has("text") ? request.text("text") : request.text("");
    auto refuse = [&](const std::string &why) {
        m_log->note("client " + std::to_string(s.client) + ": message refused: " + why);
        std::string attributes;
        AddAttribute(attributes, "code", "IMS_ERROR");
        AddAttribute(attributes, "msgId", msgId);
        AddAttribute(attributes, "userId", to);
        AddAttribute(attributes, "ackType", toGroup ? "Group" : "User");
        event(s.client, "<messageAck" + attributes + "><text>" + escapeSymbols(why) + "</text></messageAck>");
    };
    if (request.has("binary") || request.has("file")) {
        refuse("Only text messages are supported by the local PBX");
        return;
    }
    ChatGroup *group = toGroup ? findGroup(to) : nullptr;
    if (toGroup ? (!group || !isMember(*group, s.userId)) : !m_directory->userById(to)) {
        refuse("Unknown recipient");
        return;
    }
    Message m;
    m.persistId = std::to_string(m_nextId++);
    m.clientMsgId = msgId;
    m.from = s.userId;
    m.to = to;
    m.toGroup = toGroup;
    m.text = text;
    m.timestamp = nowMs();
    m_messages.push_back(m);
    stateChanged();
    if (m_messages.size() > kMaxMessages)
        m_messages.erase(m_messages.begin(), m_messages.begin() + kMaxMessages / 10);

    // Accepted when a recipient is logged in and hears it now, saved for
    // later otherwise.
    bool reachable = false;
    if (toGroup) {
        for (const std::string &member : group->members)
            reachable = reachable || (member != s.userId && !sessionsOf(member).empty());
    } else {
        reachable = !sessionsOf(to).empty();
    }
    std::string saved;
    AddAttribute(saved, "code", reachable ? "IMS_ACCEPTED" : "IMS_SAVED");
    AddAttribute(saved, "msgId", msgId);
    AddAttribute(saved, "persistId", m.persistId);
    AddAttribute(saved, "userId", to);
    AddAttribute(saved, "ackType", toGroup ? "Group" : "User");
    AddAttribute(saved, "timestamp", std::to_string(m.timestamp / 1000));
    if (toGroup)
        AddAttribute(saved, "groupId", to);
    event(s.client, "<messageAck" + saved + "/>");

    const std::string document = messageXml("message", m);
    if (toGroup) {
        for (const std::string &member : group->members)
            if (member != s.userId)
                for (Session *other : sessionsOf(member))
                    event(other->client, document);
    } else {
        for (Session *other : sessionsOf(to))
            event(other->client, document);
    }
    // The sender's other sessions see what was sent.
    for (Session *own : sessionsOf(s.userId))
        if (own != &s)
            event(own->client, document);
}

// Acknowledgements from a recipient reach the message's sender; typing
// notices reach the conversation's other side.
void PbxCore::messageAck(Session &s, const RequestDocument &request)
{
    const std::string code = request.attribute("", "code");
    const std::string to = request.attribute("", "to");
    const std::string persistId = request.attribute("", "persistId");
    const std::string msgId = request.attribute("", "msgId");
    const bool toGroup = request.attribute("", "recipType") == "Group";
    Message *found = nullptr;
    for (Message &m : m_messages)
        if ((!persistId.empty() && m.persistId == persistId) || (persistId.empty() && !msgId.empty()
                                                                 && m.clientMsgId == msgId && m.to == s.userId))
            found = &m;
    std::set<std::string> targets;
    if (found) {
        const bool recipient = found->toGroup ? (findGroup(found->to) && isMember(*findGroup(found->to), s.userId))
                                              : found->to == s.userId;
        if (!recipient) {
            m_log->note("client " + std::to_string(s.client) + ": acknowledgement of a message not sent to "
                        + s.userId + " ignored");
            return;
        }
        if (code == "IMS_DELIVERED")
            found->delivered = true;
        if (code == "IMS_SEEN")
            found->delivered = found->seen = true;
        stateChanged();
        targets.insert(found->from);
    } else if (code == "IMS_TYPING") {
        if (toGroup) {
            if (ChatGroup *group = findGroup(to))
                if (isMember(*group, s.userId))
                    targets.insert(group->members.begin(), group->members.end());
        } else if (m_directory->userById(to)) {
            targets.insert(to);
        }
    } else {
        m_log->note("client " + std::to_string(s.client) + ": acknowledgement of an unknown message ignored");
        return;
    }
    targets.erase(s.userId);
    const DirectoryUser *acker = userOf(s);
    std::string attributes;
    AddAttribute(attributes, "code", code);
    AddAttribute(attributes, "msgId", found ? found->clientMsgId : msgId);
    AddAttribute(attributes, "persistId", found ? found->persistId : persistId);
    AddAttribute(attributes, "from", s.userId);
    AddAttribute(attributes, "name", acker ? acker->displayName() : std::string());
    AddAttribute(attributes, "userId", s.userId);
    AddAttribute(attributes, "ackType", (found ? found->toGroup : toGroup) ? "Group" : "User");
    if (found ? found->toGroup : toGroup)
        AddAttribute(attributes, "groupId", found ? found->to : to);
    AddAttribute(attributes, "timestamp", std::to_string(nowMs() / 1000));
    std::string content;
    if (code == "IMS_TYPING")
        content = "<typing actionStart=\"" + request.attribute("typing", "actionStart") + "\"/>";
    const std::string document = "<messageAck" + attributes + ">" + content + "</messageAck>";
    for (const std::string &target : targets)
        for (Session *other : sessionsOf(target))
            event(other->client, document);
}

std::vector<const PbxCore::Message *> PbxCore::conversation(const std::string &userId, const std::string &peer,
                                                            bool group, std::int64_t since) const
{
    std::vector<const Message *> out;
    for (const Message &m : m_messages) {
        if (m.timestamp <= since || m.toGroup != group)
            continue;
        // An empty peer asks for every one-to-one chat of the user: they
        // share one history.
        const bool inIt = group ? m.to == peer
            : peer.empty()      ? (m.from == userId || m.to == userId)
                                : ((m.from == userId && m.to == peer) || (m.from == peer && m.to == userId));
        if (inIt)
            out.push_back(&m);
    }
    return out;
}

void PbxCore::history(Session &s, const RequestDocument &request, bool chunks)
{
    const std::string peer = request.text("recipId");
    const bool group = request.text("recipType") == "Group";
    if (group) {
        ChatGroup *g = findGroup(peer);
        if (!g || !isMember(*g, s.userId)) {
            m_log->note("client " + std::to_string(s.client) + ": history of a group it is not in refused");
            event(s.client, "<imHistoryGroupUpToDate/>");
            return;
        }
    }
    const auto messages = conversation(s.userId, peer, group, sinceMs(request.attribute("", "timestamp")));
    if (!chunks) {
        for (const Message *m : messages)
            event(s.client, messageXml("messageHist", *m));
        event(s.client, group ? "<imHistoryGroupUpToDate/>" : "<imHistoryUpToDate/>");
        return;
    }
    const long long total = (long long)messages.size();
    const long long from = std::max(0LL, std::min(std::atoll(request.text("fromIndex").c_str()), total));
    const long long size = std::min(std::max(0LL, std::atoll(request.text("chunkSize").c_str())), kMaxChunk);
    const long long count = std::min(size, total - from);
    std::string content;
    for (long long i = from; i < from + count; ++i)
        content += messageXml("message", *messages[std::size_t(i)]);
    std::string attributes;
    AddAttribute(attributes, "chunkSize", std::to_string(count));
    AddAttribute(attributes, "fromIndex", std::to_string(from));
    AddAttribute(attributes, "totalCount", std::to_string(total));
    AddAttribute(attributes, "recipType", group ? "Group" : "User");
    AddAttribute(attributes, "recipId", peer);
    event(s.client, "<messageHistChunks" + attributes + ">" + content + "</messageHistChunks>");
}

// ---- Chat groups ----

PbxCore::ChatGroup *PbxCore::findGroup(const std::string &groupId)
{
    auto it = m_groups.find(groupId);
    return it == m_groups.end() ? nullptr : &it->second;
}

bool PbxCore::isMember(const ChatGroup &group, const std::string &userId) const
{
    return std::find(group.members.begin(), group.members.end(), userId) != group.members.end();
}

std::string PbxCore::groupXml(const ChatGroup &group) const
{
    std::string content;
    AddTag(content, "groupId", group.id);
    AddTag(content, "ownerId", group.ownerId);
    AddTag(content, "name", group.name);
    AddTag(content, "private", group.isPrivate ? "true" : "false");
    return content;
}

void PbxCore::toGroupMembers(const ChatGroup &group, const std::string &document)
{
    for (const std::string &member : group.members)
        for (Session *s : sessionsOf(member))
            event(s->client, document);
}

void PbxCore::groupRequest(Session &s, int invokeId, const std::string &root, const RequestDocument &request)
{
    const std::string response = root + "Response";
    if (root != "GetImGroups" && root != "GetImGroupUsers")
        stateChanged(); // written after the change, whichever it is
    if (root == "AddImGroup") {
        ChatGroup group;
        group.id = "g" + std::to_string(m_nextId++);
        group.name = request.text("name");
        group.ownerId = s.userId;
        group.isPrivate = request.text("private") == "true";
        group.members.push_back(s.userId);
        if (group.name.empty()) {
            answerError(s.client, invokeId, "A group needs a name");
            return;
        }
        m_groups[group.id] = group;
        send(s.client, invokeId, "<AddImGroupResponse><groupId>" + escapeSymbols(group.id)
                                     + "</groupId></AddImGroupResponse>");
        toGroupMembers(group, "<ImGroupUpdated>" + groupXml(group) + "</ImGroupUpdated>");
        return;
    }
    if (root == "GetImGroups") {
        std::string content;
        int rows = 0;
        for (const auto &entry : m_groups) {
            if (!isMember(entry.second, s.userId))
                continue;
            const UserState &state = m_users[s.userId];
            std::string own;
            AddTag(own, "buddy", state.buddyGroups.count(entry.first) ? "true" : "false");
            AddTag(own, "notify", state.mutedGroups.count(entry.first) ? "false" : "true");
            content += "<ImGroup>" + groupXml(entry.second) + own + "</ImGroup>";
            ++rows;
        }
        answerEmpty(s.client, invokeId, response);
        event(s.client, "<ImGroupsEvent rowCount=\"" + std::to_string(rows) + "\" totalCount=\""
                            + std::to_string(rows) + "\" userId=\"" + escapeSymbols(s.userId) + "\">" + content
                            + "</ImGroupsEvent>");
        event(s.client, "<imGroupsUpToDate/>");
        return;
    }
    ChatGroup *group = findGroup(request.text("groupId"));
    if (!group || (!isMember(*group, s.userId))) {
        answerError(s.client, invokeId, "Unknown group");
        return;
    }
    const bool owner = group->ownerId == s.userId;
    if (root == "ChangeGroupNtf" || root == "SetImGroupBuddy") {
        // The member's own choices for the group: notifications on or off,
        // the group among the favourites. Nobody else hears of them.
        const bool notify = root == "ChangeGroupNtf";
        const char *field = notify ? "notify" : "buddy";
        const bool on = request.text(field) == "true";
        UserState &state = m_users[s.userId];
        std::set<std::string> &marked = notify ? state.mutedGroups : state.buddyGroups;
        if (on != notify)
            marked.insert(group->id);
        else
            marked.erase(group->id);
        std::string content;
        AddTag(content, "groupId", group->id);
        AddTag(content, field, on ? "true" : "false");
        send(s.client, invokeId, "<" + response + ">" + content + "</" + response + ">");
        return;
    }
    if (root == "GetImGroupUsers") {
        std::string content;
        for (const std::string &member : group->members) {
            const DirectoryUser *user = m_directory->userById(member);
            std::string attributes;
            AddAttribute(attributes, "userName", user ? user->displayName() : member);
            AddAttribute(attributes, "userType", "User");
            content += "<userId" + attributes + ">" + escapeSymbols(member) + "</userId>";
        }
        const std::string rows = std::to_string(group->members.size());
        answerEmpty(s.client, invokeId, response);
        event(s.client, "<ImGroupUsersEvent rowCount=\"" + rows + "\" totalCount=\"" + rows + "\" groupId=\""
                            + escapeSymbols(group->id) + "\">" + content + "</ImGroupUsersEvent>");
        event(s.client, "<imGroupUsersUpToDate/>");
        return;
    }
    if (root == "AddUserImGroup") {
        const std::string userId = request.text("userId");
        const DirectoryUser *user = m_directory->userById(userId);
        if (!user || (group->isPrivate && !owner) || isMember(*group, userId)) {
            answerError(s.client, invokeId, !user ? "Unknown user" : "The user cannot be added");
            return;
        }
        group->members.push_back(userId);
        answerEmpty(s.client, invokeId, response);
        std::string content = groupXml(*group);
        AddTag(content, "userId", userId);
        AddTag(content, "userName", user->displayName());
        AddTag(content, "userType", "User");
        toGroupMembers(*group, "<ImGroupUserAdded>" + content + "</ImGroupUserAdded>");
        return;
    }
    if (root == "RemoveUserImGroup") {
        const std::string userId = request.text("userId");
        if (!isMember(*group, userId) || (!owner && userId != s.userId) || userId == group->ownerId) {
            answerError(s.client, invokeId, "The user cannot be removed");
            return;
        }
        const std::string document = "<ImGroupUserRemoved><groupId>" + escapeSymbols(group->id) + "</groupId><userId>"
                                     + escapeSymbols(userId) + "</userId></ImGroupUserRemoved>";
        toGroupMembers(*group, document);
        group->members.erase(std::remove(group->members.begin(), group->members.end(), userId),
                             group->members.end());
        answerEmpty(s.client, invokeId, response);
        return;
    }
    if (!owner) {
        answerError(s.client, invokeId, "Only the group's owner may do that");
        return;
    }
    if (root == "RemoveImGroup") {
        answerEmpty(s.client, invokeId, response);
        toGroupMembers(*group, "<ImGroupRemoved><groupId>" + escapeSymbols(group->id) + "</groupId></ImGroupRemoved>");
        m_groups.erase(group->id);
        return;
    }
    if (root == "ChangeGroupOwner") {
        const std::string ownerId = request.text("ownerId");
        if (!isMember(*group, ownerId)) {
            answerError(s.client, invokeId, "The new owner must be a member");
            return;
        }
        group->ownerId = ownerId;
    } else { // UpdateImGroup
        const std::string type = request.text("updateType");
        if (type == "GroupName" && !request.text("name").empty())
            group->name = request.text("name");
        else if (type == "GroupPrivacy")
            group->isPrivate = request.text("isPrivate") == "true";
        else if (type == "GroupOwner" && isMember(*group, request.text("ownerId")))
            group->ownerId = request.text("ownerId");
        else {
            answerError(s.client, invokeId, "Invalid group update");
            return;
        }
    }
    answerEmpty(s.client, invokeId, response);
    toGroupMembers(*group, "<ImGroupUpdated>" + groupXml(*group) + "</ImGroupUpdated>");
}
