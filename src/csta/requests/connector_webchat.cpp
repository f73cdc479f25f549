// Web chat and external web chat operations of the Connector, the PBX's
// system list and the roaming buddy data.

#include "csta/connector/connector.h"

#include "csta/messages/buddyrequests.h"
#include "csta/messages/kivgrouplistrequest.h"
#include "csta/messages/webchatrequests.h"
#include "csta/messages/webchatrooms.h"

#include <boost/make_shared.hpp>

// ---- Web chats ----

int Connector::AsyncGetWcReplies(const std::string &groupId, AsyncResponseCallback &callback)
{
    const GetWcRepliesRequest request(groupId);
    return sendExplicitAsync(request.toXml(), boost::make_shared<GetWcRepliesRequest>(std::string()), callback);
}

int Connector::AsyncGetWcGroupSessions(const std::string &groupId, unsigned int first, unsigned int count,
                                       AsyncResponseCallback &callback)
{
    return processAsyncRequest(boost::make_shared<GetWcGroupSessionsRequest>(first, count, groupId), callback);
}

int Connector::AsyncGetWcHistory(const std::string &roomId, unsigned int first, unsigned int count,
                                 AsyncResponseCallback &callback)
{
    return processAsyncRequest(boost::make_shared<GetWcHistoryRequest>(roomId, first, count), callback);
}

int Connector::AsyncGetWcUsers(const std::string &roomId, AsyncResponseCallback &callback)
{
    return processAsyncRequest(boost::make_shared<GetWcUsersRequest>(roomId), callback);
}

int Connector::AsyncAddWcUser(const std::string &roomId, const std::string &userId, AsyncResponseCallback &callback)
{
    const AddWcUserRequest request(roomId, userId);
    return sendExplicitAsync(request.toXml(), boost::make_shared<AddWcUserRequest>(std::string(), std::string()),
                             callback);
}

int Connector::AsyncRemoveWcUser(const std::string &roomId, const std::string &userId,
                                 AsyncResponseCallback &callback)
{
    const RemoveWcUserRequest request(roomId, userId);
    return sendExplicitAsync(request.toXml(), boost::make_shared<RemoveWcUserRequest>(std::string(), std::string()),
                             callback);
}

int Connector::AsyncTransferWc(const std::string &roomId, const std::string &id, int type,
                               AsyncResponseCallback &callback)
{
    const TransferWcRequest request(roomId, id, eOwnerType(type));
    return sendExplicitAsync(request.toXml(),
                             boost::make_shared<TransferWcRequest>(std::string(), std::string(), OwnerUser), callback);
}

int Connector::AsyncJoinWc(const std::string &roomId, bool silent, AsyncResponseCallback &callback)
{
    const JoinWcRequest request(roomId, silent);
    return sendExplicitAsync(request.toXml(), boost::make_shared<JoinWcRequest>(std::string(), false), callback);
}

int Connector::AsyncLeaveWc(const std::string &roomId, bool silent, AsyncResponseCallback &callback)
{
    const LeaveWcRequest request(roomId, silent);
    return sendExplicitAsync(request.toXml(), boost::make_shared<LeaveWcRequest>(std::string(), false), callback);
}

// ---- External web chats ----

int Connector::AsyncGetExtWebUrl(const std::string &groupId, AsyncResponseCallback &callback)
{
    return processAsyncRequest(boost::make_shared<GetExtWebUrlRequest>(groupId), callback);
}

int Connector::AsyncGetExtWebSessions(unsigned int first, unsigned int count, AsyncResponseCallback &callback)
{
    return processAsyncRequest(boost::make_shared<GetExtWebSessionsRequest>(first, count), callback);
}

int Connector::AsyncGetExtWebInfo(const std::string &roomId, AsyncResponseCallback &callback)
{
    return processAsyncRequest(boost::make_shared<GetExtWebRoomInfoRequest>(roomId), callback);
}

// ---- The PBX's systems and the roaming buddy data ----

int Connector::AsyncGetKivGroupList(AsyncResponseCallback &callback)
{
    return processAsyncRequest(GetKivGroupListRequest(), callback);
}

int Connector::AsyncGetRoamingData(AsyncResponseCallback &callback)
{
    return processAsyncRequest(GetRoamingDataRequest(), callback);
}

int Connector::AsyncSetRoamingData(const BuddyGroups &groups, long timestamp, AsyncResponseCallback &callback)
{
    return processAsyncRequest(SetRoamingDataRequest(groups, timestamp), callback);
}
