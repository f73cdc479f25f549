// Chat-group operations: one request each through the asynchronous request
// procedure; the answer reaches the callback on the worker thread.

#include "csta/connector/connector.h"

#include "csta/messages/groupactivity.h"
#include "csta/messages/imgrouprequests.h"

int Connector::AsyncAddImGroup(const std::wstring &ownerId, const std::wstring &name, bool isPrivate, int *invokeId,
                               AsyncResponseCallback &callback)
{
    // Written out rather than through processAsyncRequest: the caller learns
    // the invoke id before the request is queued (its answer may come before
    // this returns).
    const AddImGroupRequest request(ownerId, name, isPrivate);
    return sendExplicitAsync(request.toXml(), boost::shared_ptr<Request>(new AddImGroupRequest), callback,
                             std::wstring(), invokeId);
}

int Connector::AsyncUpdateImGroup(int updateType, const std::wstring &groupId, const std::wstring &name,
                                  const std::wstring &ownerId, bool isPrivate, AsyncResponseCallback &callback)
{
    // An unknown update type gives no document: refused, nothing sent.
    return processAsyncRequest(
        UpdateImGroupRequest(static_cast<eGroupUpdateType>(updateType), groupId, name, ownerId, isPrivate),
        callback);
}

int Connector::AsyncRemoveImGroup(const std::wstring &groupId, AsyncResponseCallback &callback)
{
    return processAsyncRequest(RmImGroupRequest(groupId), callback);
}

int Connector::AsyncAddUserImGroup(const std::wstring &groupId, const std::wstring &userId,
                                   AsyncResponseCallback &callback)
{
    return processAsyncRequest(AddUserImGroupRequest(groupId, userId), callback);
}

int Connector::AsyncRemoveUserImGroup(const std::wstring &groupId, const std::wstring &userId,
                                      AsyncResponseCallback &callback)
{
    return processAsyncRequest(RmUserImGroupRequest(groupId, userId), callback);
}

int Connector::AsyncGetImGroups(const std::wstring &userId, AsyncResponseCallback &callback)
{
    return processAsyncRequest(GetImGroupsRequest(userId), callback);
}

int Connector::AsyncGetImGroupUsers(const std::wstring &groupId, AsyncResponseCallback &callback)
{
    return processAsyncRequest(GetImGroupUsersRequest(groupId), callback);
}

int Connector::AsyncChangeImGroupOwner(const std::wstring &groupId, const std::wstring &ownerId,
                                       AsyncResponseCallback &callback)
{
    return processAsyncRequest(ChangeImGroupOwnerRequest(groupId, ownerId), callback);
}

int Connector::AsyncChangeImGroupNtf(const std::wstring &groupId, bool notify, AsyncResponseCallback &callback)
{
    return processAsyncRequest(ChangeImGroupNtfRequest(groupId, notify), callback);
}

int Connector::AsyncSetImGroupBuddy(const std::string &groupId, bool buddy, AsyncResponseCallback &callback)
{
    return processAsyncRequest(SetImGroupBuddyRequest(groupId, buddy), callback);
}

int Connector::AsyncImGroupActivity(const ImGroupActivity &activity, AsyncResponseCallback &callback)
{
    return processAsyncRequest(ImGroupActivityKivRequest(activity), callback);
}
