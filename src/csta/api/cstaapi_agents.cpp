// Flat functions of agents, locations, presence and the user's details.

#include "csta/api/cstaapi.h"

#include "csta/api/flatcall.h"

using CstaFlat::finish;
using CstaFlat::held;

namespace {
constexpr CstaResultFamily Accepted = CstaResultFamily::Accepted;
constexpr CstaResultFamily Answered = CstaResultFamily::Answered;
constexpr CstaResultFamily Done = CstaResultFamily::Done;
} // namespace

int CSTA_SetAgentPresence(Connector *c, const std::string &status)
{
    return finish(c, Done, c->SetAgentPresence(status));
}

int CSTA_AsyncSetAgentState(Connector *c, AgentRoleState state, const std::vector<std::wstring> &groups,
                            AsyncResponseCallback &callback)
{
    return finish(c, Accepted, c->AsyncSetAgentState(state, groups, callback));
}

int CSTA_SetAgentState(Connector *c, AgentRoleState state, const std::vector<std::wstring> &groups,
                       SetAgentStateResponse *response)
{
    return finish(c, Answered, c->SetAgentState(state, groups, response), response);
}

int CSTA_AsyncGetAgentState(Connector *c, const wchar_t *device, const wchar_t *group,
                            AsyncResponseCallback &callback)
{
    return finish(c, Accepted, c->AsyncGetAgentState(device, group, callback));
}

int CSTA_GetAgentState(Connector *c, const wchar_t *device, const wchar_t *group, GetAgentStateResponse *response)
{
    return finish(c, Answered, c->GetAgentState(device, group, response), response);
}

int CSTA_AsyncGetLocations(Connector *c, AsyncResponseCallback callback)
{
    return finish(c, Accepted, c->AsyncGetLocations(callback));
}

int CSTA_AsyncSetLocation(Connector *c, const std::string &id, const std::string &name,
                          AsyncResponseCallback callback)
{
    return finish(c, Accepted, c->AsyncSetLocation(id, name, callback));
}

int CSTA_SetStatus(Connector *c, const std::string &status, bool automatic)
{
    return finish(c, Done, c->SetStatus(status, automatic));
}

int CSTA_SetStatusNote(Connector *c, const std::string &note)
{
    return finish(c, Done, c->SetStatusNote(note));
}

int CSTA_ChangeUserParams(Connector *c, const std::string &firstName, const std::string &lastName,
                          const std::string &homePhone, const std::string &cellPhone, const std::string &email,
                          AsyncResponseCallback &callback)
{
    return finish(c, Accepted, c->ChangeUserParams(firstName, lastName, homePhone, cellPhone, email, callback));
}

int CSTA_LogUsageStats(Connector *c, const std::wstring &stats)
{
    return finish(c, Accepted, c->LogUsageStats(stats));
}

int CSTA_AsyncSetAgentState(AgentRoleState state, const std::vector<std::wstring> &groups,
                            AsyncResponseCallback &callback)
{
    return held([&](Connector *c) { return CSTA_AsyncSetAgentState(c, state, groups, callback); });
}

int CSTA_SetAgentState(AgentRoleState state, const std::vector<std::wstring> &groups,
                       SetAgentStateResponse *response)
{
    return held([&](Connector *c) { return CSTA_SetAgentState(c, state, groups, response); });
}

int CSTA_AsyncGetAgentState(const wchar_t *device, const wchar_t *group, AsyncResponseCallback &callback)
{
    return held([&](Connector *c) { return CSTA_AsyncGetAgentState(c, device, group, callback); });
}

int CSTA_GetAgentState(const wchar_t *device, const wchar_t *group, GetAgentStateResponse *response)
{
    return held([&](Connector *c) { return CSTA_GetAgentState(c, device, group, response); });
}

int CSTA_SetStatus(const std::string &status, bool automatic)
{
    return held([&](Connector *c) { return CSTA_SetStatus(c, status, automatic); });
}

int CSTA_SetStatusNote(const std::string &note)
{
    return held([&](Connector *c) { return CSTA_SetStatusNote(c, note); });
}
