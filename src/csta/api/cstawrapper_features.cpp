// Facade members of the feature operations: each hands its call, with the
// connector, to the connector form of its flat function.

#include "csta/api/cstawrapper.h"

#include "csta/api/cstaapi.h"

// -1 without a connector, else the connector form's result.
#define FORWARD(call)                                                                                                  \
    do {                                                                                                               \
        if (!m_connector)                                                                                              \
            return -1;                                                                                                 \
        return call;                                                                                                   \
    } while (false)

int CstaWrapper::CstaAsyncFaxSend(const std::string &path, const std::string &docName, const std::string &sender,
                                  const std::vector<std::string> &recipients, long sendTime, int *transferId,
                                  ProgressCallback &progress, AsyncResponseCallback &callback)
{
    FORWARD(
        CSTA_AsyncFaxSend(m_connector, path, docName, sender, recipients, sendTime, transferId, progress, callback));
}

int CstaWrapper::CstaAsyncMsgFileSend(const std::string &fileId, const std::string &path, const std::string &docName,
                                      const std::vector<std::string> &recipients, ProgressCallback &progress,
                                      AsyncResponseCallback &callback)
{
    FORWARD(CSTA_AsyncMsgFileSend(m_connector, fileId, path, docName, recipients, progress, callback));
}

int CstaWrapper::CstaAsyncUserImageUpload(const std::string &path, ProgressCallback &progress,
                                          AsyncResponseCallback &callback)
{
    FORWARD(CSTA_AsyncUserImageFileUpload(m_connector, path, progress, callback));
}

int CstaWrapper::CstaUserImageCancelUpload()
{
    FORWARD(CSTA_UserImageFileCancelUpload(m_connector));
}

int CstaWrapper::CstaAsyncVmSend(const std::string &path, const std::string &groupId,
                                 const std::vector<MailFaxRecipient> &recipients, const std::string &note,
                                 bool isPrivate, bool urgent, int duration, int *transferId, ProgressCallback &progress,
                                 AsyncResponseCallback &callback)
{
    FORWARD(CSTA_AsyncVmSend(m_connector, path, groupId, recipients, note, isPrivate, urgent, duration, transferId,
                             progress, callback));
}

int CstaWrapper::CstaAsyncVmForward(const std::string &path, const std::string &mailId, MediaType mediaType,
                                    const std::vector<MailFaxRecipient> &recipients, const std::string &note,
                                    bool isPrivate, bool urgent, int duration, int *transferId,
                                    ProgressCallback &progress, AsyncResponseCallback &callback)
{
    FORWARD(CSTA_AsyncVmForward(m_connector, path, mailId, mediaType, recipients, note, isPrivate, urgent, duration,
                                transferId, progress, callback));
}

int CstaWrapper::CstaVmCancelSend(int transferId)
{
    FORWARD(CSTA_VmCancelSend(m_connector, transferId));
}

int CstaWrapper::CstaVmCancelForward(int transferId)
{
    FORWARD(CSTA_VmCancelForward(m_connector, transferId));
}

int CstaWrapper::CstaAsyncSendGreeting(const std::string &path, const std::string &name, eGreetType type, int index,
                                       const std::string &ownerId, eOwnerType ownerType, ProgressCallback &progress,
                                       AsyncResponseCallback &callback)
{
    FORWARD(CSTA_AsyncSendGreeting(m_connector, path, name, type, index, ownerId, ownerType, progress, callback));
}

int CstaWrapper::CstaAsyncCancelSendGreeting(eGreetType type, int index, const std::string &ownerId,
                                             eOwnerType ownerType)
{
    FORWARD(CSTA_GreetingCancelSend(m_connector, type, index, ownerId, ownerType));
}

int CstaWrapper::CstaFaxCancelUpload(int transferId, CSTAGeneralResponse *response)
{
    FORWARD(CSTA_FaxCancelUpload(m_connector, transferId, response));
}

int CstaWrapper::CstaMsgFileCancelSend(const std::string &fileId, CSTAGeneralResponse *response)
{
    FORWARD(CSTA_MsgFileCancelSend(m_connector, fileId, response));
}

int CstaWrapper::CstaAsyncFaxReceive(const std::string &itemId, eMailBox mailbox, ProgressCallback &progress,
                                     AsyncResponseCallback &callback)
{
    FORWARD(CSTA_AsyncFaxReceiveIncoming(m_connector, itemId, mailbox, progress, callback));
}

int CstaWrapper::CstaAsyncVmReceive(const std::string &itemId, MediaType mediaType, ProgressCallback &progress,
                                    AsyncResponseCallback &callback)
{
    FORWARD(CSTA_AsyncVmReceiveIncoming(m_connector, itemId, mediaType, progress, callback));
}

int CstaWrapper::CstaAsyncReceiveGreeting(eGreetType type, int index, const std::string &ownerId, eOwnerType ownerType,
                                          ProgressCallback &progress, AsyncResponseCallback &callback)
{
    FORWARD(CSTA_AsyncReceiveGreeting(m_connector, type, index, ownerId, ownerType, progress, callback));
}

int CstaWrapper::CstaAsyncMsgFileReceive(const std::string &fileId, int fileSize, ProgressCallback &progress,
                                         AsyncResponseCallback &callback)
{
    FORWARD(CSTA_AsyncMsgFileReceive(m_connector, fileId, fileSize, progress, callback));
}

int CstaWrapper::CstaFaxReceiveIncoming(const std::string &itemId, eMailBox mailbox,
                                        MailReceiveIncomingResponse *response)
{
    FORWARD(CSTA_FaxReceiveIncoming(m_connector, itemId, mailbox, response));
}

int CstaWrapper::CstaVmReceiveIncoming(const std::string &itemId, MediaType mediaType,
                                       MailReceiveIncomingResponse *response)
{
    FORWARD(CSTA_VmReceiveIncoming(m_connector, itemId, mediaType, response));
}

int CstaWrapper::CstaFaxCancelReceive(const std::string &itemId, eMailBox mailbox, CSTAGeneralResponse *response)
{
    FORWARD(CSTA_FaxCancelReceive(m_connector, itemId, mailbox, response));
}

int CstaWrapper::CstaVmCancelReceive(const std::string &itemId, MediaType mediaType, CSTAGeneralResponse *response)
{
    FORWARD(CSTA_VmCancelReceive(m_connector, itemId, mediaType, response));
}

int CstaWrapper::CstaAsyncCancelRcvGreeting(eGreetType type, int index, const std::string &ownerId,
                                            eOwnerType ownerType, CSTAGeneralResponse *response)
{
    FORWARD(CSTA_GreetCancelReceive(m_connector, type, index, ownerId, ownerType, response));
}

int CstaWrapper::CstaMsgFileCancelReceive(const std::string &fileId, CSTAGeneralResponse *response)
{
    FORWARD(CSTA_MsgFileCancelReceive(m_connector, fileId, response));
}

int CstaWrapper::CstaFaxGetListIncoming(const std::string &userId, MailGetListIncomingResponse *response)
{
    FORWARD(CSTA_FaxGetListIncoming(m_connector, userId, response));
}

int CstaWrapper::CstaVmGetListIncoming(const std::string &userId, MailGetListIncomingResponse *response)
{
    FORWARD(CSTA_VmGetListIncoming(m_connector, userId, response));
}

int CstaWrapper::CstaFaxDeleteIncoming(const std::string &userId, const std::string &mailId,
                                       CSTAGeneralResponse *response)
{
    FORWARD(CSTA_FaxDeleteIncoming(m_connector, userId, mailId, response));
}

int CstaWrapper::CstaVmDeleteIncoming(const std::string &userId, const std::string &mailId, MediaType mediaType,
                                      CSTAGeneralResponse *response)
{
    FORWARD(CSTA_VmDeleteIncoming(m_connector, userId, mailId, mediaType, response));
}

int CstaWrapper::CstaFaxSetStatus(const std::string &userId, const std::string &faxId, bool read,
                                  CSTAGeneralResponse *response)
{
    FORWARD(CSTA_FaxSetStatus(m_connector, userId, faxId, read, response));
}

int CstaWrapper::CstaVmSetStatus(const std::string &userId, const std::string &mailId, MediaType mediaType, bool read,
                                 CSTAGeneralResponse *response)
{
    FORWARD(CSTA_VmSetStatus(m_connector, userId, mailId, mediaType, read, response));
}

int CstaWrapper::CstaAsyncFaxSentDelete(int faxId, AsyncResponseCallback &callback)
{
    FORWARD(CSTA_AsyncFaxSentDelete(m_connector, faxId, callback));
}

int CstaWrapper::CstaAsyncFaxForward(const std::string &faxId, const std::string &fileFormat,
                                     const std::vector<MailFaxRecipient> &recipients, AsyncResponseCallback &callback)
{
    FORWARD(CSTA_AsyncFaxForward(m_connector, faxId, fileFormat, recipients, callback));
}

int CstaWrapper::CstaAsyncUpdateMailFaxNote(const std::string &mailId, MediaType mediaType, const std::string &note,
                                            AsyncResponseCallback &callback)
{
    FORWARD(CSTA_AsyncUpdateMailFaxNote(m_connector, mailId, mediaType, note, callback));
}

int CstaWrapper::CstaAsyncGetVmTranscription(const std::string &mailId, MediaType mediaType,
                                             AsyncResponseCallback &callback)
{
    FORWARD(CSTA_AsyncGetVmTranscription(m_connector, mailId, mediaType, callback));
}

int CstaWrapper::CstaMsgFileDelete(const std::string &fileId, CSTAGeneralResponse *response)
{
    FORWARD(CSTA_MsgFileDelete(m_connector, fileId, response));
}

int CstaWrapper::CstaFaxCancelSending(int faxId, CSTAGeneralResponse *response)
{
    FORWARD(CSTA_FaxCancelSend(m_connector, faxId, response));
}

int CstaWrapper::CstaAsyncUpdGreeting(int index, const std::string &name, const std::string &ownerId,
                                      eOwnerType ownerType, AsyncResponseCallback &callback)
{
    FORWARD(CSTA_AsyncUpdateGreeting(m_connector, index, name, ownerId, ownerType, callback));
}

int CstaWrapper::CstaAsyncSetActiveGreeting(int index, const std::string &ownerId, eOwnerType ownerType,
                                            AsyncResponseCallback &callback)
{
    FORWARD(CSTA_AsyncSetActiveGreeting(m_connector, index, ownerId, ownerType, callback));
}

int CstaWrapper::CstaAsyncDelGreeting(eGreetType type, int index, const std::string &ownerId, eOwnerType ownerType,
                                      AsyncResponseCallback &callback)
{
    FORWARD(CSTA_AsyncDeleteGreeting(m_connector, type, index, ownerId, ownerType, callback));
}

int CstaWrapper::CstaAsyncUserImageDelete(AsyncResponseCallback &callback)
{
    FORWARD(CSTA_AsyncUserImageDelete(m_connector, callback));
}

int CstaWrapper::CstaAsyncPlayVmOnDevice(const std::string &mailId, MediaType mediaType, int offset,
                                         AsyncResponseCallback &callback)
{
    FORWARD(CSTA_AsyncPlayVmOnDevice(m_connector, mailId, mediaType, offset, callback));
}

int CstaWrapper::CstaAsyncStopVmOnDevice(const std::string &mailId, MediaType mediaType,
                                         AsyncResponseCallback &callback)
{
    FORWARD(CSTA_AsyncStopVmOnDevice(m_connector, mailId, mediaType, callback));
}

int CstaWrapper::CstaAsyncPauseVmOnDevice(const std::string &mailId, MediaType mediaType,
                                          AsyncResponseCallback &callback)
{
    FORWARD(CSTA_AsyncPauseVmOnDevice(m_connector, mailId, mediaType, callback));
}

int CstaWrapper::CstaAsyncAddChr(const boost::shared_ptr<RuleDataInfo> &rule, AsyncResponseCallback &callback)
{
    FORWARD(CSTA_AsyncAddChr(m_connector, rule, callback));
}

int CstaWrapper::CstaAsyncUpdateChr(const std::wstring &ruleId, const boost::shared_ptr<RuleDataInfo> &rule,
                                    AsyncResponseCallback &callback)
{
    FORWARD(CSTA_AsyncUpdateChr(m_connector, ruleId, rule, callback));
}

int CstaWrapper::CstaAsyncDeleteChr(const std::wstring &ruleId, AsyncResponseCallback &callback)
{
    FORWARD(CSTA_AsyncDeleteChr(m_connector, ruleId, callback));
}

int CstaWrapper::CstaAsyncGetChrList(AsyncResponseCallback &callback)
{
    FORWARD(CSTA_AsyncGetChrList(m_connector, callback));
}

int CstaWrapper::CstaAsyncAddVmNtf(const boost::shared_ptr<RuleDataInfo> &rule, AsyncResponseCallback &callback)
{
    FORWARD(CSTA_AsyncAddVmNtf(m_connector, rule, callback));
}

int CstaWrapper::CstaAsyncUpdateVmNtf(const std::wstring &ruleId, const boost::shared_ptr<RuleDataInfo> &rule,
                                      AsyncResponseCallback &callback)
{
    FORWARD(CSTA_AsyncUpdateVmNtf(m_connector, ruleId, rule, callback));
}

int CstaWrapper::CstaAsyncDeleteVmNtf(const std::wstring &ruleId, AsyncResponseCallback &callback)
{
    FORWARD(CSTA_AsyncDeleteVmNtf(m_connector, ruleId, callback));
}

int CstaWrapper::CstaAsyncGetVmNtfList(AsyncResponseCallback &callback)
{
    FORWARD(CSTA_AsyncGetVmNtfList(m_connector, callback));
}

int CstaWrapper::CstaAsyncAllocConfId(AsyncResponseCallback &callback)
{
    FORWARD(CSTA_AsyncAllocConfId(m_connector, callback));
}

int CstaWrapper::CstaAsyncRegisterConfId(const std::wstring &confId, AsyncResponseCallback &callback)
{
    FORWARD(CSTA_AsyncRegisterConfId(m_connector, confId, callback));
}

int CstaWrapper::CstaAsyncReleaseConfId(const std::wstring &confId, AsyncResponseCallback &callback)
{
    FORWARD(CSTA_AsyncReleaseConfId(m_connector, confId, callback));
}

int CstaWrapper::CstaAsyncAddConference(const ConferenceInfo &info, AsyncResponseCallback &callback)
{
    FORWARD(CSTA_AsyncAddConference(m_connector, info, callback));
}

int CstaWrapper::CstaAsyncUpdateConference(const ConferenceInfo &info, AsyncResponseCallback &callback)
{
    FORWARD(CSTA_AsyncUpdateConference(m_connector, info, callback));
}

int CstaWrapper::CstaAsyncDeleteConference(const std::string &confId, const std::string &accessId,
                                           const std::string &groupId, AsyncResponseCallback &callback)
{
    FORWARD(CSTA_AsyncDeleteConference(m_connector, confId, accessId, groupId, callback));
}

int CstaWrapper::CstaAsyncEndConference(const std::string &confId, const std::string &accessId,
                                        const std::string &groupId, AsyncResponseCallback &callback)
{
    FORWARD(CSTA_AsyncEndConference(m_connector, confId, accessId, groupId, callback));
}

int CstaWrapper::CstaAsyncJoinConference(const std::string &accessId, AsyncResponseCallback &callback)
{
    FORWARD(CSTA_AsyncJoinConference(m_connector, accessId, callback));
}

int CstaWrapper::CstaAsyncGetConfList(const std::wstring &ownerId, AsyncResponseCallback &callback)
{
    FORWARD(CSTA_AsyncGetConfList(m_connector, ownerId, callback));
}

int CstaWrapper::CstaAsyncGetConfServerInfo(AsyncResponseCallback &callback)
{
    FORWARD(CSTA_AsyncGetConfServerInfo(m_connector, callback));
}

int CstaWrapper::CstaAsyncJoinCallsToConf(const std::wstring &accessId, const std::vector<std::wstring> &callIds,
                                          AsyncResponseCallback &callback)
{
    FORWARD(CSTA_AsyncJoinCallsToConf(m_connector, accessId, callIds, callback));
}

int CstaWrapper::CstaAsyncMuttingConf(const MuttingInfo &info, AsyncResponseCallback &callback)
{
    FORWARD(CSTA_AsyncMuttingConf(m_connector, info, callback));
}

int CstaWrapper::CstaAsyncCancelConfParticip(const ParticipantInfo &participant, AsyncResponseCallback &callback)
{
    FORWARD(CSTA_AsyncCancelConfParticip(m_connector, participant, callback));
}

int CstaWrapper::CstaAsyncCreateConfFromCalls(const std::string &ownerCallId, const std::string &ownerId,
                                              const std::vector<std::string> &callIds, bool group,
                                              AsyncResponseCallback &callback)
{
    FORWARD(CSTA_AsyncCreateConfFromCalls(m_connector, ownerCallId, ownerId, callIds, group, callback));
}

int CstaWrapper::CstaAsyncGetVideoRoom(const std::string &id, ImMsgRecipType type, AsyncResponseCallback &callback)
{
    FORWARD(CSTA_AsyncGetVideoRoom(m_connector, id, type, callback));
}

int CstaWrapper::CstaAsyncDeleteVideoRoom(const std::string &roomId, AsyncResponseCallback &callback)
{
    FORWARD(CSTA_AsyncDeleteVideoRoom(m_connector, roomId, callback));
}

int CstaWrapper::CstaAsyncAllocChatGroupConfId(const std::string &groupId, AsyncResponseCallback &callback)
{
    FORWARD(CSTA_AsyncAllocChatGroupConfId(m_connector, groupId, callback));
}

int CstaWrapper::CstaAsyncCreateChatGroupConference(const ChatGroupCreateConferenceInfo &info,
                                                    AsyncResponseCallback &callback)
{
    FORWARD(CSTA_AsyncCreateChatGroupConference(m_connector, info, callback));
}

int CstaWrapper::CstaAsyncJoinChatGroupConference(const ChatGroupJoinConferenceInfo &info,
                                                  AsyncResponseCallback &callback)
{
    FORWARD(CSTA_AsyncJoinChatGroupConference(m_connector, info, callback));
}

int CstaWrapper::CstaAsyncGetChatGroupConfParticipants(const ChatGroupConferenceInfo &info,
                                                       AsyncResponseCallback &callback)
{
    FORWARD(CSTA_AsyncGetChatGroupConfParticipants(m_connector, info, callback));
}

int CstaWrapper::CstaAsyncGetWcReplies(const std::string &groupId, AsyncResponseCallback &callback)
{
    FORWARD(CSTA_AsyncGetWcReplies(m_connector, groupId, callback));
}

int CstaWrapper::CstaAsyncGetWcGroupSessions(const std::string &groupId, unsigned int first, unsigned int count,
                                             AsyncResponseCallback &callback)
{
    FORWARD(CSTA_AsyncGetWcGroupSessions(m_connector, groupId, first, count, callback));
}

int CstaWrapper::CstaAsyncGetWcHistory(const std::string &roomId, unsigned int first, unsigned int count,
                                       AsyncResponseCallback &callback)
{
    FORWARD(CSTA_AsyncGetWcHistory(m_connector, roomId, first, count, callback));
}

int CstaWrapper::CstaAsyncGetWcUsers(const std::string &roomId, AsyncResponseCallback &callback)
{
    FORWARD(CSTA_AsyncGetWcUsers(m_connector, roomId, callback));
}

int CstaWrapper::CstaAsyncAddWcUser(const std::string &roomId, const std::string &userId,
                                    AsyncResponseCallback &callback)
{
    FORWARD(CSTA_AsyncAddWcUser(m_connector, roomId, userId, callback));
}

int CstaWrapper::CstaAsyncRemoveWcUser(const std::string &roomId, const std::string &userId,
                                       AsyncResponseCallback &callback)
{
    FORWARD(CSTA_AsyncRemoveWcUser(m_connector, roomId, userId, callback));
}

int CstaWrapper::CstaAsyncTransferWc(const std::string &roomId, const std::string &id, eOwnerType type,
                                     AsyncResponseCallback &callback)
{
    FORWARD(CSTA_AsyncTransferWc(m_connector, roomId, id, type, callback));
}

int CstaWrapper::CstaAsyncJoinWc(const std::string &roomId, bool silent, AsyncResponseCallback &callback)
{
    FORWARD(CSTA_AsyncJoinWc(m_connector, roomId, silent, callback));
}

int CstaWrapper::CstaAsyncLeaveWc(const std::string &roomId, bool silent, AsyncResponseCallback &callback)
{
    FORWARD(CSTA_AsyncLeaveWc(m_connector, roomId, silent, callback));
}

int CstaWrapper::CstaAsyncGetExtWebUrl(const std::string &groupId, AsyncResponseCallback &callback)
{
    FORWARD(CSTA_AsyncGetExtWebUrl(m_connector, groupId, callback));
}

int CstaWrapper::CstaAsyncGetExtWebSessions(unsigned int first, unsigned int count, AsyncResponseCallback &callback)
{
    FORWARD(CSTA_AsyncGetExtWebSessions(m_connector, first, count, callback));
}

int CstaWrapper::CstaAsyncGetExtWebInfo(const std::string &roomId, AsyncResponseCallback &callback)
{
    FORWARD(CSTA_AsyncGetExtWebInfo(m_connector, roomId, callback));
}

int CstaWrapper::CstaAsyncGetKivGroupList(AsyncResponseCallback &callback)
{
    FORWARD(CSTA_AsyncGetKivGroupList(m_connector, callback));
}

int CstaWrapper::CstaAsyncGetRoamingData(AsyncResponseCallback &callback)
{
    FORWARD(CSTA_AsyncGetRoamingData(m_connector, callback));
}

int CstaWrapper::CstaAsyncSetRoamingData(const BuddyGroups &groups, long timestamp, AsyncResponseCallback &callback)
{
    FORWARD(CSTA_AsyncSetRoamingData(m_connector, groups, timestamp, callback));
}
