// Flat functions of the feature operations.

#include "csta/api/cstaapi_features.h"

#include "csta/api/flatcall.h"
#include "csta/messages/faxrequests.h"
#include "csta/messages/mailboxlists.h"

using CstaFlat::finish;

namespace
{
constexpr CstaResultFamily Accepted = CstaResultFamily::Accepted;
constexpr CstaResultFamily Answered = CstaResultFamily::Answered;
} // namespace

int CSTA_AsyncFaxSend(Connector *c, const std::string &path, const std::string &docName, const std::string &sender,
                      const std::vector<std::string> &recipients, long sendTime, int *transferId,
                      ProgressCallback &progress, AsyncResponseCallback &callback)
{
    return finish(c, Accepted,
                  c->AsyncFaxSend(path, docName, sender, recipients, sendTime, transferId, progress, callback));
}

extern "C" int CSTA_AsyncFaxSend(const std::string &path, const std::string &docName, const std::string &sender,
                                 const std::vector<std::string> &recipients, long sendTime, int *transferId,
                                 ProgressCallback &progress, AsyncResponseCallback &callback)
{
    return CstaFlat::held([&](Connector *c) {
        return CSTA_AsyncFaxSend(c, path, docName, sender, recipients, sendTime, transferId, progress, callback);
    });
}

int CSTA_AsyncMsgFileSend(Connector *c, const std::string &fileId, const std::string &path, const std::string &docName,
                          const std::vector<std::string> &recipients, ProgressCallback &progress,
                          AsyncResponseCallback &callback)
{
    return finish(c, Accepted, c->AsyncMsgFileSend(fileId, path, docName, recipients, progress, callback));
}

int CSTA_AsyncUserImageFileUpload(Connector *c, const std::string &path, ProgressCallback &progress,
                                  AsyncResponseCallback &callback)
{
    return finish(c, Accepted, c->AsyncUserImageFileUpload(path, progress, callback));
}

int CSTA_UserImageFileCancelUpload(Connector *c)
{
    return finish(c, Accepted, c->UserImageFileCancelUpload());
}

int CSTA_AsyncVmSend(Connector *c, const std::string &path, const std::string &groupId,
                     const std::vector<MailFaxRecipient> &recipients, const std::string &note, bool isPrivate,
                     bool urgent, int duration, int *transferId, ProgressCallback &progress,
                     AsyncResponseCallback &callback)
{
    return finish(
        c, Accepted,
        c->AsyncVmSend(path, groupId, recipients, note, isPrivate, urgent, duration, transferId, progress, callback));
}

int CSTA_AsyncVmForward(Connector *c, const std::string &path, const std::string &mailId, MediaType mediaType,
                        const std::vector<MailFaxRecipient> &recipients, const std::string &note, bool isPrivate,
                        bool urgent, int duration, int *transferId, ProgressCallback &progress,
                        AsyncResponseCallback &callback)
{
    return finish(c, Accepted,
                  c->AsyncVmForward(path, mailId, mediaType, recipients, note, isPrivate, urgent, duration, transferId,
                                    progress, callback));
}

int CSTA_VmCancelSend(Connector *c, int transferId)
{
    return finish(c, Accepted, c->VmCancelSend(transferId));
}

int CSTA_VmCancelForward(Connector *c, int transferId)
{
    return finish(c, Accepted, c->VmCancelForward(transferId));
}

int CSTA_AsyncSendGreeting(Connector *c, const std::string &path, const std::string &name, eGreetType type, int index,
                           const std::string &ownerId, eOwnerType ownerType, ProgressCallback &progress,
                           AsyncResponseCallback &callback)
{
    return finish(c, Accepted, c->AsyncSendGreeting(path, name, type, index, ownerId, ownerType, progress, callback));
}

int CSTA_GreetingCancelSend(Connector *c, eGreetType type, int index, const std::string &ownerId, eOwnerType ownerType)
{
    return finish(c, Accepted, c->GreetingCancelSend(type, index, ownerId, ownerType));
}

int CSTA_FaxCancelUpload(Connector *c, int transferId, CSTAGeneralResponse *response)
{
    return finish(c, Answered, c->FaxCancelUpload(transferId, response), response);
}

extern "C" int CSTA_FaxCancelUpload(int transferId, CSTAGeneralResponse *response)
{
    return CstaFlat::held([&](Connector *c) { return CSTA_FaxCancelUpload(c, transferId, response); });
}

int CSTA_MsgFileCancelSend(Connector *c, const std::string &fileId, CSTAGeneralResponse *response)
{
    return finish(c, Answered, c->MsgFileCancelSend(fileId, response), response);
}

int CSTA_AsyncFaxReceiveIncoming(Connector *c, const std::string &itemId, eMailBox mailbox, ProgressCallback &progress,
                                 AsyncResponseCallback &callback)
{
    return finish(c, Accepted, c->AsyncFaxReceiveIncoming(itemId, mailbox, progress, callback));
}

extern "C" int CSTA_AsyncFaxReceiveIncoming(const std::string &itemId, eMailBox mailbox, ProgressCallback &progress,
                                            AsyncResponseCallback &callback)
{
    return CstaFlat::held(
        [&](Connector *c) { return CSTA_AsyncFaxReceiveIncoming(c, itemId, mailbox, progress, callback); });
}

int CSTA_AsyncVmReceiveIncoming(Connector *c, const std::string &itemId, MediaType mediaType,
                                ProgressCallback &progress, AsyncResponseCallback &callback)
{
    return finish(c, Accepted, c->AsyncMailReceiveIncoming(itemId, mediaType, progress, callback));
}

extern "C" int CSTA_AsyncVmReceiveIncoming(const std::string &itemId, MediaType mediaType, ProgressCallback &progress,
                                           AsyncResponseCallback &callback)
{
    return CstaFlat::held(
        [&](Connector *c) { return CSTA_AsyncVmReceiveIncoming(c, itemId, mediaType, progress, callback); });
}

int CSTA_AsyncReceiveGreeting(Connector *c, eGreetType type, int index, const std::string &ownerId,
                              eOwnerType ownerType, ProgressCallback &progress, AsyncResponseCallback &callback)
{
    return finish(c, Accepted, c->AsyncReceiveGreeting(type, index, ownerId, ownerType, progress, callback));
}

int CSTA_AsyncMsgFileReceive(Connector *c, const std::string &fileId, int fileSize, ProgressCallback &progress,
                             AsyncResponseCallback &callback)
{
    return finish(c, Accepted, c->AsyncMsgFileReceive(fileId, fileSize, progress, callback));
}

int CSTA_FaxReceiveIncoming(Connector *c, const std::string &itemId, eMailBox mailbox,
                            MailReceiveIncomingResponse *response)
{
    return finish(c, Answered, c->FaxReceiveIncoming(itemId, mailbox, response), response);
}

extern "C" int CSTA_FaxReceiveIncoming(const std::string &itemId, eMailBox mailbox,
                                       MailReceiveIncomingResponse *response)
{
    return CstaFlat::held([&](Connector *c) { return CSTA_FaxReceiveIncoming(c, itemId, mailbox, response); });
}

int CSTA_VmReceiveIncoming(Connector *c, const std::string &itemId, MediaType mediaType,
                           MailReceiveIncomingResponse *response)
{
    return finish(c, Answered, c->MailReceiveIncoming(itemId, mediaType, response), response);
}

extern "C" int CSTA_VmReceiveIncoming(const std::string &itemId, MediaType mediaType,
                                      MailReceiveIncomingResponse *response)
{
    return CstaFlat::held([&](Connector *c) { return CSTA_VmReceiveIncoming(c, itemId, mediaType, response); });
}

int CSTA_FaxCancelReceive(Connector *c, const std::string &itemId, eMailBox mailbox, CSTAGeneralResponse *response)
{
    return finish(c, Answered, c->FaxCancelReceive(itemId, mailbox, response), response);
}

int CSTA_VmCancelReceive(Connector *c, const std::string &itemId, MediaType mediaType, CSTAGeneralResponse *response)
{
    return finish(c, Answered, c->VmCancelReceive(itemId, mediaType, response), response);
}

int CSTA_GreetCancelReceive(Connector *c, eGreetType type, int index, const std::string &ownerId, eOwnerType ownerType,
                            CSTAGeneralResponse *response)
{
    return finish(c, Answered, c->GreetingCancelReceive(type, index, ownerId, ownerType, response), response);
}

int CSTA_MsgFileCancelReceive(Connector *c, const std::string &fileId, CSTAGeneralResponse *response)
{
    return finish(c, Answered, c->MsgFileCancelReceive(fileId, response), response);
}

int CSTA_FaxGetListIncoming(Connector *c, const std::string &userId, MailGetListIncomingResponse *response)
{
    return finish(c, Answered, c->FaxGetListIncoming(userId, response), response);
}

extern "C" int CSTA_FaxGetListIncoming(const std::string &userId, MailGetListIncomingResponse *response)
{
    return CstaFlat::held([&](Connector *c) { return CSTA_FaxGetListIncoming(c, userId, response); });
}

int CSTA_AsyncFaxGetListIncoming(Connector *c, const std::string &userId, AsyncResponseCallback &callback)
{
    return finish(c, Accepted, c->AsyncFaxGetListIncoming(userId, callback));
}

extern "C" int CSTA_AsyncFaxGetListIncoming(const std::string &userId, AsyncResponseCallback &callback)
{
    return CstaFlat::held([&](Connector *c) { return CSTA_AsyncFaxGetListIncoming(c, userId, callback); });
}

int CSTA_VmGetListIncoming(Connector *c, const std::string &userId, MailGetListIncomingResponse *response)
{
    return finish(c, Answered, c->MailGetListIncoming(userId, response), response);
}

extern "C" int CSTA_VmGetListIncoming(const std::string &userId, MailGetListIncomingResponse *response)
{
    return CstaFlat::held([&](Connector *c) { return CSTA_VmGetListIncoming(c, userId, response); });
}

int CSTA_FaxDeleteIncoming(Connector *c, const std::string &userId, const std::string &mailId,
                           CSTAGeneralResponse *response)
{
    return finish(c, Answered, c->FaxDeleteIncoming(userId, mailId, response), response);
}

extern "C" int CSTA_FaxDeleteIncoming(const std::string &userId, const std::string &mailId,
                                      CSTAGeneralResponse *response)
{
    return CstaFlat::held([&](Connector *c) { return CSTA_FaxDeleteIncoming(c, userId, mailId, response); });
}

int CSTA_AsyncFaxDeleteIncoming(Connector *c, const std::string &userId, const std::string &mailId,
                                AsyncResponseCallback &callback)
{
    return finish(c, Accepted, c->AsyncFaxDeleteIncoming(userId, mailId, callback));
}

extern "C" int CSTA_AsyncFaxDeleteIncoming(const std::string &userId, const std::string &mailId,
                                           AsyncResponseCallback &callback)
{
    return CstaFlat::held([&](Connector *c) { return CSTA_AsyncFaxDeleteIncoming(c, userId, mailId, callback); });
}

int CSTA_VmDeleteIncoming(Connector *c, const std::string &userId, const std::string &mailId, MediaType mediaType,
                          CSTAGeneralResponse *response)
{
    return finish(c, Answered, c->MailDeleteIncoming(userId, mailId, mediaType, response), response);
}

extern "C" int CSTA_VmDeleteIncoming(const std::string &userId, const std::string &mailId, MediaType mediaType,
                                     CSTAGeneralResponse *response)
{
    return CstaFlat::held([&](Connector *c) { return CSTA_VmDeleteIncoming(c, userId, mailId, mediaType, response); });
}

int CSTA_FaxSetStatus(Connector *c, const std::string &userId, const std::string &faxId, bool read,
                      CSTAGeneralResponse *response)
{
    return finish(c, Answered, c->FaxSetStatus(userId, faxId, read, response), response);
}

extern "C" int CSTA_FaxSetStatus(const std::string &userId, const std::string &faxId, bool read,
                                 CSTAGeneralResponse *response)
{
    return CstaFlat::held([&](Connector *c) { return CSTA_FaxSetStatus(c, userId, faxId, read, response); });
}

int CSTA_VmSetStatus(Connector *c, const std::string &userId, const std::string &mailId, MediaType mediaType, bool read,
                     CSTAGeneralResponse *response)
{
    return finish(c, Answered, c->MailSetStatus(userId, mailId, mediaType, read, response), response);
}

extern "C" int CSTA_VmSetStatus(const std::string &userId, const std::string &mailId, MediaType mediaType, bool read,
                                CSTAGeneralResponse *response)
{
    return CstaFlat::held([&](Connector *c) { return CSTA_VmSetStatus(c, userId, mailId, mediaType, read, response); });
}

int CSTA_AsyncFaxSentDelete(Connector *c, int faxId, AsyncResponseCallback &callback)
{
    return finish(c, Accepted, c->AsyncFaxSentDelete(faxId, callback));
}

extern "C" int CSTA_AsyncFaxSentDelete(int faxId, AsyncResponseCallback &callback)
{
    return CstaFlat::held([&](Connector *c) { return CSTA_AsyncFaxSentDelete(c, faxId, callback); });
}

int CSTA_AsyncFaxForward(Connector *c, const std::string &faxId, const std::string &fileFormat,
                         const std::vector<MailFaxRecipient> &recipients, AsyncResponseCallback &callback)
{
    return finish(c, Accepted, c->AsyncFaxForward(faxId, fileFormat, recipients, callback));
}

int CSTA_AsyncUpdateMailFaxNote(Connector *c, const std::string &mailId, MediaType mediaType, const std::string &note,
                                AsyncResponseCallback &callback)
{
    return finish(c, Accepted, c->AsyncUpdateMailFaxNote(mailId, mediaType, note, callback));
}

int CSTA_AsyncGetVmTranscription(Connector *c, const std::string &mailId, MediaType mediaType,
                                 AsyncResponseCallback &callback)
{
    return finish(c, Accepted, c->AsyncGetVmTranscription(mailId, mediaType, callback));
}

int CSTA_MsgFileDelete(Connector *c, const std::string &fileId, CSTAGeneralResponse *response)
{
    return finish(c, Answered, c->MsgFileDelete(fileId, response), response);
}

int CSTA_FaxCancelSend(Connector *c, int faxId, CSTAGeneralResponse *response)
{
    return finish(c, Answered, c->FaxCancelSend(faxId, response), response);
}

extern "C" int CSTA_FaxCancelSend(int faxId, CSTAGeneralResponse *response)
{
    return CstaFlat::held([&](Connector *c) { return CSTA_FaxCancelSend(c, faxId, response); });
}

int CSTA_AsyncFaxCancel(Connector *c, int faxId, AsyncResponseCallback &callback)
{
    return finish(c, Accepted, c->AsyncFaxCancel(faxId, callback));
}

extern "C" int CSTA_AsyncFaxCancel(int faxId, AsyncResponseCallback &callback)
{
    return CstaFlat::held([&](Connector *c) { return CSTA_AsyncFaxCancel(c, faxId, callback); });
}

int CSTA_FaxGetStatus(Connector *c, const wchar_t *faxSessionId, FaxGetStatusResponse *response)
{
    return finish(c, Answered, c->FaxGetStatus(faxSessionId, response), response);
}

extern "C" int CSTA_FaxGetStatus(const wchar_t *faxSessionId, FaxGetStatusResponse *response)
{
    return CstaFlat::held([&](Connector *c) { return CSTA_FaxGetStatus(c, faxSessionId, response); });
}

int CSTA_AsyncFaxGetStatus(Connector *c, const wchar_t *faxSessionId, AsyncResponseCallback &callback)
{
    return finish(c, Accepted, c->AsyncFaxGetStatus(faxSessionId, callback));
}

extern "C" int CSTA_AsyncFaxGetStatus(const wchar_t *faxSessionId, AsyncResponseCallback &callback)
{
    return CstaFlat::held([&](Connector *c) { return CSTA_AsyncFaxGetStatus(c, faxSessionId, callback); });
}

int CSTA_FaxGetQueueStatus(Connector *c, const wchar_t *userId, FaxGetQueueStatusResponse *response)
{
    return finish(c, Answered, c->FaxGetQueueStatus(userId, response), response);
}

extern "C" int CSTA_FaxGetQueueStatus(const wchar_t *userId, FaxGetQueueStatusResponse *response)
{
    return CstaFlat::held([&](Connector *c) { return CSTA_FaxGetQueueStatus(c, userId, response); });
}

int CSTA_AsyncFaxGetQueueStatus(Connector *c, const wchar_t *userId, AsyncResponseCallback &callback)
{
    return finish(c, Accepted, c->AsyncFaxGetQueueStatus(userId, callback));
}

extern "C" int CSTA_AsyncFaxGetQueueStatus(const wchar_t *userId, AsyncResponseCallback &callback)
{
    return CstaFlat::held([&](Connector *c) { return CSTA_AsyncFaxGetQueueStatus(c, userId, callback); });
}

int CSTA_SetMode(Connector *c, const wchar_t *id, const wchar_t *address, CSTAGeneralResponse *response)
{
    return finish(c, Answered, c->SetMode(id, address, response), response);
}

extern "C" int CSTA_SetMode(const wchar_t *id, const wchar_t *address, CSTAGeneralResponse *response)
{
    return CstaFlat::held([&](Connector *c) { return CSTA_SetMode(c, id, address, response); });
}

int CSTA_AsyncUpdateGreeting(Connector *c, int index, const std::string &name, const std::string &ownerId,
                             eOwnerType ownerType, AsyncResponseCallback &callback)
{
    return finish(c, Accepted, c->AsyncUpdateGreeting(index, name, ownerId, ownerType, callback));
}

int CSTA_AsyncSetActiveGreeting(Connector *c, int index, const std::string &ownerId, eOwnerType ownerType,
                                AsyncResponseCallback &callback)
{
    return finish(c, Accepted, c->AsyncSetActiveGreeting(index, ownerId, ownerType, callback));
}

int CSTA_AsyncDeleteGreeting(Connector *c, eGreetType type, int index, const std::string &ownerId, eOwnerType ownerType,
                             AsyncResponseCallback &callback)
{
    return finish(c, Accepted, c->AsyncDeleteGreeting(type, index, ownerId, ownerType, callback));
}

int CSTA_AsyncUserImageDelete(Connector *c, AsyncResponseCallback &callback)
{
    return finish(c, Accepted, c->AsyncUserImageDelete(callback));
}

int CSTA_AsyncPlayVmOnDevice(Connector *c, const std::string &mailId, MediaType mediaType, int offset,
                             AsyncResponseCallback &callback)
{
    return finish(c, Accepted, c->AsyncPlayVmOnDevice(mailId, mediaType, offset, callback));
}

int CSTA_AsyncStopVmOnDevice(Connector *c, const std::string &mailId, MediaType mediaType,
                             AsyncResponseCallback &callback)
{
    return finish(c, Accepted, c->AsyncStopVmOnDevice(mailId, mediaType, callback));
}

int CSTA_AsyncPauseVmOnDevice(Connector *c, const std::string &mailId, MediaType mediaType,
                              AsyncResponseCallback &callback)
{
    return finish(c, Accepted, c->AsyncPauseVmOnDevice(mailId, mediaType, callback));
}

int CSTA_AsyncAddChr(Connector *c, const boost::shared_ptr<RuleDataInfo> &rule, AsyncResponseCallback &callback)
{
    return finish(c, Accepted, c->AsyncAddChr(rule, callback));
}

int CSTA_AsyncUpdateChr(Connector *c, const std::wstring &ruleId, const boost::shared_ptr<RuleDataInfo> &rule,
                        AsyncResponseCallback &callback)
{
    return finish(c, Accepted, c->AsyncUpdateChr(ruleId, rule, callback));
}

int CSTA_AsyncDeleteChr(Connector *c, const std::wstring &ruleId, AsyncResponseCallback &callback)
{
    return finish(c, Accepted, c->AsyncDeleteChr(ruleId, callback));
}

int CSTA_AsyncGetChrList(Connector *c, AsyncResponseCallback &callback)
{
    return finish(c, Accepted, c->AsyncGetChrList(callback));
}

int CSTA_AsyncAddVmNtf(Connector *c, const boost::shared_ptr<RuleDataInfo> &rule, AsyncResponseCallback &callback)
{
    return finish(c, Accepted, c->AsyncAddVmNtf(rule, callback));
}

int CSTA_AsyncUpdateVmNtf(Connector *c, const std::wstring &ruleId, const boost::shared_ptr<RuleDataInfo> &rule,
                          AsyncResponseCallback &callback)
{
    return finish(c, Accepted, c->AsyncUpdateVmNtf(ruleId, rule, callback));
}

int CSTA_AsyncDeleteVmNtf(Connector *c, const std::wstring &ruleId, AsyncResponseCallback &callback)
{
    return finish(c, Accepted, c->AsyncDeleteVmNtf(ruleId, callback));
}

int CSTA_AsyncGetVmNtfList(Connector *c, AsyncResponseCallback &callback)
{
    return finish(c, Accepted, c->AsyncGetVmNtfList(callback));
}

int CSTA_AsyncAllocConfId(Connector *c, AsyncResponseCallback &callback)
{
    return finish(c, Accepted, c->AsyncAllocConfId(callback));
}

int CSTA_AsyncRegisterConfId(Connector *c, const std::wstring &confId, AsyncResponseCallback &callback)
{
    return finish(c, Accepted, c->AsyncRegisterConfId(confId, callback));
}

int CSTA_AsyncReleaseConfId(Connector *c, const std::wstring &confId, AsyncResponseCallback &callback)
{
    return finish(c, Accepted, c->AsyncReleaseConfId(confId, callback));
}

int CSTA_AsyncAddConference(Connector *c, const ConferenceInfo &info, AsyncResponseCallback &callback)
{
    return finish(c, Accepted, c->AsyncAddConference(info, callback));
}

int CSTA_AsyncUpdateConference(Connector *c, const ConferenceInfo &info, AsyncResponseCallback &callback)
{
    return finish(c, Accepted, c->AsyncUpdateConference(info, callback));
}

int CSTA_AsyncDeleteConference(Connector *c, const std::string &confId, const std::string &accessId,
                               const std::string &groupId, AsyncResponseCallback &callback)
{
    return finish(c, Accepted, c->AsyncDeleteConference(confId, accessId, groupId, callback));
}

int CSTA_AsyncEndConference(Connector *c, const std::string &confId, const std::string &accessId,
                            const std::string &groupId, AsyncResponseCallback &callback)
{
    return finish(c, Accepted, c->AsyncEndConference(confId, accessId, groupId, callback));
}

int CSTA_AsyncJoinConference(Connector *c, const std::string &accessId, AsyncResponseCallback &callback)
{
    return finish(c, Accepted, c->AsyncJoinConference(accessId, callback));
}

int CSTA_AsyncGetConfList(Connector *c, const std::wstring &ownerId, AsyncResponseCallback &callback)
{
    return finish(c, Accepted, c->AsyncGetConfList(ownerId, callback));
}

int CSTA_AsyncGetConfServerInfo(Connector *c, AsyncResponseCallback &callback)
{
    return finish(c, Accepted, c->AsyncGetConfServerInfo(callback));
}

int CSTA_AsyncJoinCallsToConf(Connector *c, const std::wstring &accessId, const std::vector<std::wstring> &callIds,
                              AsyncResponseCallback &callback)
{
    return finish(c, Accepted, c->AsyncJoinCallsToConf(accessId, callIds, callback));
}

int CSTA_AsyncMuttingConf(Connector *c, const MuttingInfo &info, AsyncResponseCallback &callback)
{
    return finish(c, Accepted, c->AsyncMuttingConf(info, callback));
}

int CSTA_AsyncCancelConfParticip(Connector *c, const ParticipantInfo &participant, AsyncResponseCallback &callback)
{
    return finish(c, Accepted, c->AsyncCancelConfParticip(participant, callback));
}

int CSTA_AsyncCreateConfFromCalls(Connector *c, const std::string &ownerCallId, const std::string &ownerId,
                                  const std::vector<std::string> &callIds, bool group, AsyncResponseCallback &callback)
{
    return finish(c, Accepted, c->AsyncCreateConfFromCalls(ownerCallId, ownerId, callIds, group, callback));
}

int CSTA_AsyncGetVideoRoom(Connector *c, const std::string &id, ImMsgRecipType type, AsyncResponseCallback &callback)
{
    return finish(c, Accepted, c->AsyncGetVideoRoom(id, type, callback));
}

int CSTA_AsyncDeleteVideoRoom(Connector *c, const std::string &roomId, AsyncResponseCallback &callback)
{
    return finish(c, Accepted, c->AsyncDeleteVideoRoom(roomId, callback));
}

int CSTA_AsyncAllocChatGroupConfId(Connector *c, const std::string &groupId, AsyncResponseCallback &callback)
{
    return finish(c, Accepted, c->AsyncAllocChatGroupConfId(groupId, callback));
}

int CSTA_AsyncCreateChatGroupConference(Connector *c, const ChatGroupCreateConferenceInfo &info,
                                        AsyncResponseCallback &callback)
{
    return finish(c, Accepted, c->AsyncCreateChatGroupConference(info, callback));
}

int CSTA_AsyncJoinChatGroupConference(Connector *c, const ChatGroupJoinConferenceInfo &info,
                                      AsyncResponseCallback &callback)
{
    return finish(c, Accepted, c->AsyncJoinChatGroupConference(info, callback));
}

int CSTA_AsyncGetChatGroupConfParticipants(Connector *c, const ChatGroupConferenceInfo &info,
                                           AsyncResponseCallback &callback)
{
    return finish(c, Accepted, c->AsyncGetChatGroupConfParticipants(info, callback));
}

int CSTA_AsyncGetWcReplies(Connector *c, const std::string &groupId, AsyncResponseCallback &callback)
{
    return finish(c, Accepted, c->AsyncGetWcReplies(groupId, callback));
}

int CSTA_AsyncGetWcGroupSessions(Connector *c, const std::string &groupId, unsigned int first, unsigned int count,
                                 AsyncResponseCallback &callback)
{
    return finish(c, Accepted, c->AsyncGetWcGroupSessions(groupId, first, count, callback));
}

int CSTA_AsyncGetWcHistory(Connector *c, const std::string &roomId, unsigned int first, unsigned int count,
                           AsyncResponseCallback &callback)
{
    return finish(c, Accepted, c->AsyncGetWcHistory(roomId, first, count, callback));
}

int CSTA_AsyncGetWcUsers(Connector *c, const std::string &roomId, AsyncResponseCallback &callback)
{
    return finish(c, Accepted, c->AsyncGetWcUsers(roomId, callback));
}

int CSTA_AsyncAddWcUser(Connector *c, const std::string &roomId, const std::string &userId,
                        AsyncResponseCallback &callback)
{
    return finish(c, Accepted, c->AsyncAddWcUser(roomId, userId, callback));
}

int CSTA_AsyncRemoveWcUser(Connector *c, const std::string &roomId, const std::string &userId,
                           AsyncResponseCallback &callback)
{
    return finish(c, Accepted, c->AsyncRemoveWcUser(roomId, userId, callback));
}

int CSTA_AsyncTransferWc(Connector *c, const std::string &roomId, const std::string &id, eOwnerType type,
                         AsyncResponseCallback &callback)
{
    return finish(c, Accepted, c->AsyncTransferWc(roomId, id, type, callback));
}

int CSTA_AsyncJoinWc(Connector *c, const std::string &roomId, bool silent, AsyncResponseCallback &callback)
{
    return finish(c, Accepted, c->AsyncJoinWc(roomId, silent, callback));
}

int CSTA_AsyncLeaveWc(Connector *c, const std::string &roomId, bool silent, AsyncResponseCallback &callback)
{
    return finish(c, Accepted, c->AsyncLeaveWc(roomId, silent, callback));
}

int CSTA_AsyncGetExtWebUrl(Connector *c, const std::string &groupId, AsyncResponseCallback &callback)
{
    return finish(c, Accepted, c->AsyncGetExtWebUrl(groupId, callback));
}

int CSTA_AsyncGetExtWebSessions(Connector *c, unsigned int first, unsigned int count, AsyncResponseCallback &callback)
{
    return finish(c, Accepted, c->AsyncGetExtWebSessions(first, count, callback));
}

int CSTA_AsyncGetExtWebInfo(Connector *c, const std::string &roomId, AsyncResponseCallback &callback)
{
    return finish(c, Accepted, c->AsyncGetExtWebInfo(roomId, callback));
}

int CSTA_AsyncGetKivGroupList(Connector *c, AsyncResponseCallback &callback)
{
    return finish(c, Accepted, c->AsyncGetKivGroupList(callback));
}

int CSTA_AsyncGetRoamingData(Connector *c, AsyncResponseCallback &callback)
{
    return finish(c, Accepted, c->AsyncGetRoamingData(callback));
}

int CSTA_AsyncSetRoamingData(Connector *c, const BuddyGroups &groups, long timestamp, AsyncResponseCallback &callback)
{
    return finish(c, Accepted, c->AsyncSetRoamingData(groups, timestamp, callback));
}
