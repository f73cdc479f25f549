// Address book pages, the user's own entry, agent state, buddies and the
// call log.

#include "pbxcore.h"

#include "framelog.h"
#include "requestdocument.h"

#include "csta/xml/xmlwriting.h"

#include <algorithm>
#include <cstdlib>

namespace {

// A page of the address book holds at most this many entries, whatever the
// client asks.
constexpr int kMaxPage = 100;

long long number(const std::string &text)
{
    return std::atoll(text.c_str());
}

} // namespace

std::string PbxCore::abEntry(const DirectoryUser &user) const
{
    auto it = m_users.find(user.userId);
    std::string attributes;
    AddAttribute(attributes, "jid", user.userId);
    AddAttribute(attributes, "presence", it == m_users.end() ? std::string("Offline") : it->second.presence);
    if (it != m_users.end() && !it->second.presenceNote.empty())
        AddAttribute(attributes, "presenceNote", it->second.presenceNote);
    if (it != m_users.end() && !it->second.agentPresence.empty())
        AddAttribute(attributes, "agentPresence", it->second.agentPresence);
    std::string content;
    AddTag(content, "firstName", user.firstName);
    AddTag(content, "lastName", user.lastName);
    AddTag(content, "businessPhone", user.extension);
    AddTag(content, "cellPhone", user.cellPhone);
    if (!user.homePhone.empty())
        AddTag(content, "homePhone", user.homePhone);
    AddTag(content, "email", user.email);
    AddTag(content, "department", user.department);
    return "<abentry" + attributes + ">" + content + "</abentry>";
}

// Pages come as "ablist" events; the client asks for the next one.
void PbxCore::addressBook(Session &s, const RequestDocument &request)
{
    std::vector<const DirectoryUser *> users;
    for (const DirectoryUser &user : m_directory->users())
        users.push_back(&user);
    const bool byLast = request.attribute("", "sortmode") == "last";
    std::stable_sort(users.begin(), users.end(), [byLast](const DirectoryUser *a, const DirectoryUser *b) {
        return byLast ? std::tie(a->lastName, a->firstName) < std::tie(b->lastName, b->firstName)
                      : std::tie(a->firstName, a->lastName) < std::tie(b->firstName, b->lastName);
    });
    const long long total = (long long)users.size();
    const long long index = std::max(0LL, std::min(number(request.attribute("", "index")), total));
    const long long asked = number(request.attribute("", "chunkSize"));
    const long long count = std::min(std::max(1LL, std::min<long long>(asked, kMaxPage)), total - index);
    std::string entries;
    for (long long i = index; i < index + count; ++i)
        entries += abEntry(*users[std::size_t(i)]);
    std::string attributes;
    AddAttribute(attributes, "size", std::to_string(total));
    AddAttribute(attributes, "index", std::to_string(index));
    AddAttribute(attributes, "chunkSize", std::to_string(std::max(0LL, count)));
    event(s.client, "<ablist" + attributes + ">" + entries + "</ablist>");
}

void PbxCore::agentState(Session &s, int invokeId, const RequestDocument &request)
{
    const DirectoryUser *self = userOf(s);
    const DirectoryUser *user = m_directory->userByExtension(request.text("device"));
    if (!user)
        user = self;
    // Agents see other agents' state; everybody sees their own.
    if (!self || !user || (user->userId != s.userId && !self->agent)) {
        answerError(s.client, invokeId, "Unknown device");
        return;
    }
    const UserState &state = m_users[user->userId];
    const std::string onlyGroup = request.text("group");
    std::string entries;
    int rows = 0;
    for (const std::string &group : user->agentGroups) {
        if (!onlyGroup.empty() && onlyGroup != group)
            continue;
        std::string entry;
        AddTag(entry, "roleId", group);
        AddTag(entry, "roleExt", std::to_string(700 + rows));
        AddTag(entry, "roleName", group);
        AddTag(entry, "loggedOnState", state.agentGroupsOn.count(group) ? "true" : "false");
        AddTag(entry, "loginAvailable", "true");
        AddTag(entry, "roleType", "acd");
        entries += "<agentStateEntry>" + entry + "</agentStateEntry>";
        ++rows;
    }
    const bool ready = !state.agentGroupsOn.empty();
    send(s.client, invokeId,
         "<GetAgentStateResponse><readyState>" + std::string(ready ? "true" : "false") + "</readyState><presence>"
             + escapeSymbols(state.presence) + "</presence><agentStateList rowCount=\"" + std::to_string(rows)
             + "\">" + entries + "</agentStateList></GetAgentStateResponse>");
    // An agent's own state is followed by the members of each of its groups:
    // the client counts its data as loaded once every group's members came.
    if (user->userId != s.userId)
        return;
    for (const std::string &group : user->agentGroups) {
        if (!onlyGroup.empty() && onlyGroup != group)
            continue;
        std::string agents;
        for (const DirectoryUser &member : m_directory->users()) {
            if (!member.agent
                || std::find(member.agentGroups.begin(), member.agentGroups.end(), group) == member.agentGroups.end())
                continue;
            std::string agent;
            AddTag(agent, "userId", member.userId);
            AddTag(agent, "canCall", "true");
            AddTag(agent, "canChat", "true");
            agents += "<Agent>" + agent + "</Agent>";
        }
        std::string body;
        AddTag(body, "groupId", group);
        event(s.client, "<CallGroupMembersAddedEvent>" + body + "<Agents>" + agents
                            + "</Agents></CallGroupMembersAddedEvent>");
    }
}

void PbxCore::setAgentState(Session &s, int invokeId, const RequestDocument &request)
{
    const DirectoryUser *user = userOf(s);
    if (!user || !user->agent) {
        answerError(s.client, invokeId, "Not an agent");
        return;
    }
    const bool on = request.text("requestedAgentState") == "loggedOn";
    std::vector<std::string> groups = request.texts("group");
    if (groups.empty())
        groups = user->agentGroups;
    UserState &state = m_users[s.userId];
    std::string content;
    for (const std::string &group : groups) {
        const bool known = std::find(user->agentGroups.begin(), user->agentGroups.end(), group)
                           != user->agentGroups.end();
        if (known && on)
            state.agentGroupsOn.insert(group);
        else if (known)
            state.agentGroupsOn.erase(group);
        content += "<group success=\"" + std::string(known ? "true" : "false") + "\">" + escapeSymbols(group)
                   + "</group>";
    }
    send(s.client, invokeId, "<SetAgentStateResponse>" + content + "</SetAgentStateResponse>");
}

void PbxCore::buddies(Session &s, const RequestDocument &request)
{
    UserState &state = m_users[s.userId];
    const std::string type = request.attribute("", "type");
    const std::string jid = request.attribute("", "jid");
    if (type == "set" && m_directory->userById(jid))
        state.buddies.insert(jid);
    else if (type == "remove")
        state.buddies.erase(jid);
    if (type == "set" || type == "remove")
        stateChanged();
    std::string content;
    for (const std::string &id : state.buddies) {
        const DirectoryUser *user = m_directory->userById(id);
        if (!user)
            continue;
        const UserState &other = m_users[id];
        std::string attributes;
        AddAttribute(attributes, "jid", id);
        AddAttribute(attributes, "name", user->displayName());
        AddAttribute(attributes, "phone", user->extension);
        AddAttribute(attributes, "presence", other.presence);
        content += "<buddy" + attributes + "><presenceNote>" + escapeSymbols(other.presenceNote)
                   + "</presenceNote></buddy>";
    }
    event(s.client, "<contactList>" + content + "</contactList>");
}

// Records newer than the asked time stamp (seconds), then the end mark.
void PbxCore::callLog(Session &s, const RequestDocument &request)
{
    const long long since = number(request.attribute("", "timestamp"));
    std::string records;
    for (const CallLogEntry &entry : m_callLog) {
        if (entry.userId != s.userId || entry.created <= since)
            continue;
        std::string attributes;
        AddAttribute(attributes, "missed", entry.missed ? "true" : "false");
        AddAttribute(attributes, "direction", entry.outgoing ? "Outgoing" : "Incoming");
        const DirectoryUser *self = userOf(s);
        const std::string own = self ? self->extension : std::string();
        const DirectoryUser *other = m_directory->userByExtension(entry.otherNumber);
        std::string content;
        AddTag(content, "record_id", entry.recordId);
        AddTag(content, "connectTimestamp", std::to_string(entry.connectTime));
        AddTag(content, "disconnectTimestamp", std::to_string(entry.disconnectTime));
        AddTag(content, "callingPartyNo", entry.outgoing ? own : entry.otherNumber);
        AddTag(content, "originalCalledPartyNo", entry.outgoing ? entry.otherNumber : own);
        if (other) {
            AddTag(content, "partyId", other->userId);
            AddTag(content, "firstName", other->firstName);
            AddTag(content, "lastName", other->lastName);
        }
        AddTag(content, "callerName", entry.otherName);
        AddTag(content, "extension", entry.otherNumber);
        records += "<callinfo" + attributes + ">" + content + "</callinfo>";
    }
    event(s.client, "<callloginfo>" + records + "</callloginfo>");
    event(s.client, "<CallLogUpToDateEvent/>");
}

// The user edits the own directory entry; every session that follows the
// directory hears the change.
void PbxCore::updateUserParams(Session &s, int invokeId, const RequestDocument &request)
{
    // The longest value of a field; names may not be empty.
    constexpr std::size_t kMaxField = 128;
    DirectoryUser *user = m_directory->mutableUserById(s.userId);
    const std::string fields[] = {"firstName", "lastName", "homePhone", "cellPhone", "email"};
    for (const std::string &field : fields)
        if (request.text(field).size() > kMaxField)
            return answerError(s.client, invokeId, "The value of " + field + " is too long");
    if (!user || request.text("firstName").empty())
        return answerError(s.client, invokeId, "The first name may not be empty");
    user->firstName = request.text("firstName");
    user->lastName = request.text("lastName");
    user->homePhone = request.text("homePhone");
    user->cellPhone = request.text("cellPhone");
    user->email = request.text("email");
    QString error;
    if (!m_directory->save(m_directoryPath, &error))
        m_log->note("the changed directory entry is kept in memory only: " + error.toStdString());
    answerEmpty(s.client, invokeId, "UpdateUserParamsResponse");
    const std::string document = "<AbUpdateUserEvent>" + abEntry(*user) + "</AbUpdateUserEvent>";
    for (Session *other : loggedInSessions())
        if (other->directoryMonitor)
            event(other->client, document);
}
