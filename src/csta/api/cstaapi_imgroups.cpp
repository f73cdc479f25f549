// Flat functions of the chat-group operations.

#include "csta/api/cstaapi.h"

#include "csta/api/flatcall.h"
#include "csta/messages/imgrouprequests.h"

using CstaFlat::finish;

namespace {
constexpr CstaResultFamily Accepted = CstaResultFamily::Accepted;
} // namespace

int CSTA_AsyncAddImGroup(Connector *c, const std::wstring &ownerId, const std::wstring &name, bool isPrivate,
                         int *invokeId, AsyncResponseCallback &callback)
{
    return finish(c, Accepted, c->AsyncAddImGroup(ownerId, name, isPrivate, invokeId, callback));
}

int CSTA_AsyncUpdateImGroupName(Connector *c, const std::wstring &groupId, const std::wstring &name,
                                AsyncResponseCallback &callback)
{
    return finish(c, Accepted, c->AsyncUpdateImGroup(GroupName, groupId, name, std::wstring(), false, callback));
}

int CSTA_AsyncUpdateImGroupPrivacy(Connector *c, const std::wstring &groupId, bool isPrivate,
                                   AsyncResponseCallback &callback)
{
    return finish(c, Accepted,
                  c->AsyncUpdateImGroup(GroupPrivacy, groupId, std::wstring(), std::wstring(), isPrivate, callback));
}

int CSTA_AsyncRemoveImGroup(Connector *c, const std::wstring &groupId, AsyncResponseCallback &callback)
{
    return finish(c, Accepted, c->AsyncRemoveImGroup(groupId, callback));
}

int CSTA_AsyncAddUserImGroup(Connector *c, const std::wstring &groupId, const std::wstring &userId,
                             AsyncResponseCallback &callback)
{
    return finish(c, Accepted, c->AsyncAddUserImGroup(groupId, userId, callback));
}

int CSTA_AsyncRemoveUserImGroup(Connector *c, const std::wstring &groupId, const std::wstring &userId,
                                AsyncResponseCallback &callback)
{
    return finish(c, Accepted, c->AsyncRemoveUserImGroup(groupId, userId, callback));
}

int CSTA_AsyncGetImGroups(Connector *c, const std::wstring &userId, AsyncResponseCallback &callback)
{
    return finish(c, Accepted, c->AsyncGetImGroups(userId, callback));
}

int CSTA_AsyncGetImGroupUsers(Connector *c, const std::wstring &groupId, AsyncResponseCallback &callback)
{
    return finish(c, Accepted, c->AsyncGetImGroupUsers(groupId, callback));
}

int CSTA_AsyncChangeImGroupOwner(Connector *c, const std::wstring &groupId, const std::wstring &ownerId,
                                 AsyncResponseCallback &callback)
{
    return finish(c, Accepted, c->AsyncChangeImGroupOwner(groupId, ownerId, callback));
}

int CSTA_AsyncChangeImGroupNtf(Connector *c, const std::wstring &groupId, bool notify,
                               AsyncResponseCallback &callback)
{
    return finish(c, Accepted, c->AsyncChangeImGroupNtf(groupId, notify, callback));
}

int CSTA_AsyncSetImGroupBuddy(Connector *c, const std::string &groupId, bool buddy, AsyncResponseCallback &callback)
{
    return finish(c, Accepted, c->AsyncSetImGroupBuddy(groupId, buddy, callback));
}

int CSTA_AsyncImGroupActivity(Connector *c, const ImGroupActivity &activity, AsyncResponseCallback &callback)
{
    return finish(c, Accepted, c->AsyncImGroupActivity(activity, callback));
}
