// Conference operations of the Connector: access ids, conference records,
// joining, the server's information, calls brought into a conference,
// muting and dropping participants, the conference list fetched in chunks,
// video rooms and the conferences of chat groups.

#include "csta/connector/connector.h"

#include "csta/events/conferenceevents.h"
#include "csta/messages/chatgroupconference.h"
#include "csta/messages/conferencecontrol.h"
#include "csta/messages/conferenceinfo.h"
#include "csta/messages/conferencemanagement.h"
#include "csta/messages/screensharing.h"
#include "csta/support/logger.h"

#include <boost/make_shared.hpp>

namespace {

// A conference list longer than this, or fetched in more chunks, is not a
// real list: the listing ends as a failure.
constexpr std::size_t MaxListedConferences = 100000;
constexpr int MaxConferenceListChunks = 10000;

} // namespace

// ---- Access ids and conference records ----

int Connector::AsyncAllocConfId(AsyncResponseCallback &callback)
{
    return processAsyncRequest(AllocConfIdRequest(), callback);
}

int Connector::AsyncRegisterConfId(const std::wstring &confId, AsyncResponseCallback &callback)
{
    const RegisterConfIdRequest request(confId);
    return sendExplicitAsync(request.toXml(), boost::make_shared<RegisterConfIdRequest>(std::wstring()), callback);
}

int Connector::AsyncReleaseConfId(const std::wstring &confId, AsyncResponseCallback &callback)
{
    const ReleaseConfIdRequest request(confId);
    return sendExplicitAsync(request.toXml(), boost::make_shared<ReleaseConfIdRequest>(std::wstring()), callback);
}

int Connector::AsyncAddConference(const ConferenceInfo &info, AsyncResponseCallback &callback)
{
    const ConfAddRequest request(info);
    return sendExplicitAsync(request.toXml(), boost::make_shared<ConfAddRequest>(ConferenceInfo()), callback);
}

int Connector::AsyncUpdateConference(const ConferenceInfo &info, AsyncResponseCallback &callback)
{
    const ConfUpdateRequest request(info);
    return sendExplicitAsync(request.toXml(), boost::make_shared<ConfUpdateRequest>(ConferenceInfo()), callback);
}

int Connector::AsyncDeleteConference(const std::string &confId, const std::string &accessId,
                                     const std::string &groupId, AsyncResponseCallback &callback)
{
    return processAsyncRequest(DeleteConferenceRequest(confId, accessId, groupId), callback);
}

int Connector::AsyncEndConference(const std::string &confId, const std::string &accessId,
                                  const std::string &groupId, AsyncResponseCallback &callback)
{
    return processAsyncRequest(EndConferenceRequest(confId, accessId, groupId), callback);
}

int Connector::AsyncJoinConference(const std::string &accessId, AsyncResponseCallback &callback)
{
    return processAsyncRequest(JoinConferenceRequest(accessId), callback);
}

int Connector::AsyncGetConfServerInfo(AsyncResponseCallback &callback)
{
    return processAsyncRequest(GetConfServerInfoRequest(), callback);
}

int Connector::AsyncJoinCallsToConf(const std::wstring &accessId, const std::vector<std::wstring> &callIds,
                                    AsyncResponseCallback &callback)
{
    const JoinCallsToConfRequest request(accessId, callIds);
    return sendExplicitAsync(request.toXml(),
                             boost::make_shared<JoinCallsToConfRequest>(std::wstring(), std::vector<std::wstring>()),
                             callback);
}

int Connector::AsyncMuttingConf(const MuttingInfo &info, AsyncResponseCallback &callback)
{
    const MuttingConfRequest request(info);
    return sendExplicitAsync(request.toXml(), boost::make_shared<MuttingConfRequest>(MuttingInfo()), callback);
}

int Connector::AsyncCancelConfParticip(const ParticipantInfo &participant, AsyncResponseCallback &callback)
{
    const CancelConfParticipRequest request(participant);
    return sendExplicitAsync(request.toXml(), boost::make_shared<CancelConfParticipRequest>(ParticipantInfo()),
                             callback);
}

int Connector::AsyncCreateConfFromCalls(const std::string &ownerCallId, const std::string &ownerId,
                                        const std::vector<std::string> &callIds, bool group,
                                        AsyncResponseCallback &callback)
{
    return processAsyncRequest(CreateConfFromCallsRequest(ownerCallId, ownerId, callIds, group), callback);
}

// ---- The conference list in chunks ----

int Connector::AsyncGetConfList(const std::wstring &ownerId, AsyncResponseCallback &callback)
{
    return AsyncGetConfList(ownerId, callback, 0);
}

// Iteration 0 starts a listing and empties what the last one gathered. One
// listing at a time per Connector.
int Connector::AsyncGetConfList(const std::wstring &ownerId, AsyncResponseCallback &callback, int iteration)
{
    if (!m_conferences)
        m_conferences = std::make_shared<std::vector<ConferenceInfo>>();
    if (iteration == 0) {
        m_conferences->clear();
        m_conferenceChunks = 0;
    }
    ++m_conferenceChunks;
    const std::wstring owner = ownerId;
    const AsyncResponseCallback caller = callback;
    AsyncResponseCallback chunkHandler = [this, owner, caller, iteration](_AsyncResponseParams &params) {
        std::wstring boundOwner = owner;
        AsyncResponseCallback boundCallback = caller;
        AsyncGetConfListResponseCb(params, boundOwner, boundCallback, iteration);
    };
    return processAsyncIterRequest(ConfGetListRequest(ownerId), chunkHandler, iteration);
}

int Connector::processAsyncIterRequest(const ConfGetListRequest &request, AsyncResponseCallback &callback,
                                       int iteration)
{
    return sendExplicitAsync(request.toXml(iteration), boost::make_shared<ConfGetListRequest>(std::wstring()),
                             callback);
}

// Worker thread. A chunk that is neither last nor failed is kept and the
// next one asked for; the caller receives the final (or failed) chunk's
// response with every kept conference after its own. An answer that is no
// list, a next iteration that does not advance, or a list beyond the caps
// ends the listing as a failure.
void Connector::AsyncGetConfListResponseCb(_AsyncResponseParams &params, std::wstring &ownerId,
                                           AsyncResponseCallback &callback, int iteration)
{
    auto *chunk = dynamic_cast<GetConfListResponse *>(params.response);
    if (!chunk) {
        if (callback)
            callback(params);
        return;
    }
    const int next = static_cast<int>(chunk->iter);
    if (!chunk->lastChunk && chunk->result == ConfCmgr::Success) {
        const bool advances = next != 0 && next != iteration;
        const bool withinCaps = m_conferenceChunks < MaxConferenceListChunks
                                && m_conferences->size() + chunk->conferences.size() <= MaxListedConferences;
        if (advances && withinCaps) {
            m_conferences->insert(m_conferences->end(), chunk->conferences.begin(), chunk->conferences.end());
            AsyncGetConfList(ownerId, callback, next);
            return;
        }
        MsgBuilder(LOG_ERROR) << "Conference list ended: iteration " << next << " after " << iteration;
        chunk->result = ConfCmgr::WrongIterator;
        chunk->isError = true;
        chunk->errorText = advances ? "The conference list is longer than a list may be"
                                    : "The conference list does not advance";
    }
    chunk->conferences.insert(chunk->conferences.end(), m_conferences->begin(), m_conferences->end());
    if (callback)
        callback(params);
}

// ---- Video rooms and chat-group conferences ----

int Connector::AsyncGetVideoRoom(const std::string &id, int type, AsyncResponseCallback &callback)
{
    return processAsyncRequest(boost::make_shared<GetVideoRoomRequest>(id, ImMsgRecipType(type)), callback);
}

int Connector::AsyncDeleteVideoRoom(const std::string &roomId, AsyncResponseCallback &callback)
{
    return processAsyncRequest(boost::make_shared<DeleteVideoRoomRequest>(roomId), callback);
}

int Connector::AsyncAllocChatGroupConfId(const std::string &groupId, AsyncResponseCallback &callback)
{
    return processAsyncRequest(boost::make_shared<AllocChatGroupConfIdRequest>(groupId), callback);
}

int Connector::AsyncCreateChatGroupConference(const ChatGroupCreateConferenceInfo &info,
                                              AsyncResponseCallback &callback)
{
    return processAsyncRequest(boost::make_shared<CreateChatGroupConferenceRequest>(info), callback);
}

int Connector::AsyncJoinChatGroupConference(const ChatGroupJoinConferenceInfo &info, AsyncResponseCallback &callback)
{
    return processAsyncRequest(boost::make_shared<JoinChatGroupConferenceRequest>(info), callback);
}

int Connector::AsyncGetChatGroupConfParticipants(const ChatGroupConferenceInfo &info,
                                                 AsyncResponseCallback &callback)
{
    return processAsyncRequest(boost::make_shared<GetChatGroupConfParticipRequest>(info), callback);
}
