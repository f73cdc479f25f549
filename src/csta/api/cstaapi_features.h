#pragma once

// The plain-function interface of the feature operations: uploads and
// downloads in chunks with their cancels, mailbox and fax jobs, greetings,
// playback on the telephone, rules, conferences, video rooms, chat-group
// conferences, web chats, external web chats, the PBX's systems and the
// roaming buddy data. Connector forms, and held forms for the fax and
// voicemail operations; results as told in cstaapi.h (the comment after
// each gives its result family).

#include "csta/api/featuretypes.h"

class Connector;

int CSTA_AsyncFaxSend(Connector *connector, const std::string &path, const std::string &docName,
                      const std::string &sender, const std::vector<std::string> &recipients, long sendTime,
                      int *transferId, ProgressCallback &progress, AsyncResponseCallback &callback); // accepted
int CSTA_AsyncMsgFileSend(Connector *connector, const std::string &fileId, const std::string &path,
                          const std::string &docName, const std::vector<std::string> &recipients,
                          ProgressCallback &progress, AsyncResponseCallback &callback); // accepted
int CSTA_AsyncUserImageFileUpload(Connector *connector, const std::string &path, ProgressCallback &progress,
                                  AsyncResponseCallback &callback); // accepted
int CSTA_UserImageFileCancelUpload(Connector *connector);           // accepted
int CSTA_AsyncVmSend(Connector *connector, const std::string &path, const std::string &groupId,
                     const std::vector<MailFaxRecipient> &recipients, const std::string &note, bool isPrivate,
                     bool urgent, int duration, int *transferId, ProgressCallback &progress,
                     AsyncResponseCallback &callback); // accepted
int CSTA_AsyncVmForward(Connector *connector, const std::string &path, const std::string &mailId, MediaType mediaType,
                        const std::vector<MailFaxRecipient> &recipients, const std::string &note, bool isPrivate,
                        bool urgent, int duration, int *transferId, ProgressCallback &progress,
                        AsyncResponseCallback &callback);       // accepted
int CSTA_VmCancelSend(Connector *connector, int transferId);    // accepted
int CSTA_VmCancelForward(Connector *connector, int transferId); // accepted
int CSTA_AsyncSendGreeting(Connector *connector, const std::string &path, const std::string &name, eGreetType type,
                           int index, const std::string &ownerId, eOwnerType ownerType, ProgressCallback &progress,
                           AsyncResponseCallback &callback); // accepted
int CSTA_GreetingCancelSend(Connector *connector, eGreetType type, int index, const std::string &ownerId,
                            eOwnerType ownerType);                                                          // accepted
int CSTA_FaxCancelUpload(Connector *connector, int transferId, CSTAGeneralResponse *response);              // answered
int CSTA_MsgFileCancelSend(Connector *connector, const std::string &fileId, CSTAGeneralResponse *response); // answered
int CSTA_AsyncFaxReceiveIncoming(Connector *connector, const std::string &itemId, eMailBox mailbox,
                                 ProgressCallback &progress, AsyncResponseCallback &callback); // accepted
int CSTA_AsyncVmReceiveIncoming(Connector *connector, const std::string &itemId, MediaType mediaType,
                                ProgressCallback &progress, AsyncResponseCallback &callback); // accepted
int CSTA_AsyncReceiveGreeting(Connector *connector, eGreetType type, int index, const std::string &ownerId,
                              eOwnerType ownerType, ProgressCallback &progress,
                              AsyncResponseCallback &callback); // accepted
int CSTA_AsyncMsgFileReceive(Connector *connector, const std::string &fileId, int fileSize, ProgressCallback &progress,
                             AsyncResponseCallback &callback); // accepted
int CSTA_FaxReceiveIncoming(Connector *connector, const std::string &itemId, eMailBox mailbox,
                            MailReceiveIncomingResponse *response); // answered
int CSTA_VmReceiveIncoming(Connector *connector, const std::string &itemId, MediaType mediaType,
                           MailReceiveIncomingResponse *response); // answered
int CSTA_FaxCancelReceive(Connector *connector, const std::string &itemId, eMailBox mailbox,
                          CSTAGeneralResponse *response); // answered
int CSTA_VmCancelReceive(Connector *connector, const std::string &itemId, MediaType mediaType,
                         CSTAGeneralResponse *response); // answered
int CSTA_GreetCancelReceive(Connector *connector, eGreetType type, int index, const std::string &ownerId,
                            eOwnerType ownerType, CSTAGeneralResponse *response); // answered
int CSTA_MsgFileCancelReceive(Connector *connector, const std::string &fileId,
                              CSTAGeneralResponse *response); // answered
int CSTA_FaxGetListIncoming(Connector *connector, const std::string &userId,
                            MailGetListIncomingResponse *response); // answered
int CSTA_AsyncFaxGetListIncoming(Connector *connector, const std::string &userId,
                                 AsyncResponseCallback &callback); // accepted
int CSTA_VmGetListIncoming(Connector *connector, const std::string &userId,
                           MailGetListIncomingResponse *response); // answered
int CSTA_FaxDeleteIncoming(Connector *connector, const std::string &userId, const std::string &mailId,
                           CSTAGeneralResponse *response); // answered
int CSTA_AsyncFaxDeleteIncoming(Connector *connector, const std::string &userId, const std::string &mailId,
                                AsyncResponseCallback &callback); // accepted
int CSTA_VmDeleteIncoming(Connector *connector, const std::string &userId, const std::string &mailId,
                          MediaType mediaType, CSTAGeneralResponse *response); // answered
int CSTA_FaxSetStatus(Connector *connector, const std::string &userId, const std::string &faxId, bool read,
                      CSTAGeneralResponse *response); // answered
int CSTA_VmSetStatus(Connector *connector, const std::string &userId, const std::string &mailId, MediaType mediaType,
                     bool read, CSTAGeneralResponse *response);                                // answered
int CSTA_AsyncFaxSentDelete(Connector *connector, int faxId, AsyncResponseCallback &callback); // accepted
int CSTA_AsyncFaxForward(Connector *connector, const std::string &faxId, const std::string &fileFormat,
                         const std::vector<MailFaxRecipient> &recipients, AsyncResponseCallback &callback); // accepted
int CSTA_AsyncUpdateMailFaxNote(Connector *connector, const std::string &mailId, MediaType mediaType,
                                const std::string &note, AsyncResponseCallback &callback); // accepted
int CSTA_AsyncGetVmTranscription(Connector *connector, const std::string &mailId, MediaType mediaType,
                                 AsyncResponseCallback &callback);                                        // accepted
int CSTA_MsgFileDelete(Connector *connector, const std::string &fileId, CSTAGeneralResponse *response);   // answered
int CSTA_FaxCancelSend(Connector *connector, int faxId, CSTAGeneralResponse *response);                   // answered
int CSTA_AsyncFaxCancel(Connector *connector, int faxId, AsyncResponseCallback &callback);                // accepted
int CSTA_FaxGetStatus(Connector *connector, const wchar_t *faxSessionId, FaxGetStatusResponse *response); // answered
int CSTA_AsyncFaxGetStatus(Connector *connector, const wchar_t *faxSessionId,
                           AsyncResponseCallback &callback); // accepted
int CSTA_FaxGetQueueStatus(Connector *connector, const wchar_t *userId,
                           FaxGetQueueStatusResponse *response); // answered
int CSTA_AsyncFaxGetQueueStatus(Connector *connector, const wchar_t *userId,
                                AsyncResponseCallback &callback); // accepted
int CSTA_SetMode(Connector *connector, const wchar_t *id, const wchar_t *address,
                 CSTAGeneralResponse *response); // answered
int CSTA_AsyncUpdateGreeting(Connector *connector, int index, const std::string &name, const std::string &ownerId,
                             eOwnerType ownerType, AsyncResponseCallback &callback); // accepted
int CSTA_AsyncSetActiveGreeting(Connector *connector, int index, const std::string &ownerId, eOwnerType ownerType,
                                AsyncResponseCallback &callback); // accepted
int CSTA_AsyncDeleteGreeting(Connector *connector, eGreetType type, int index, const std::string &ownerId,
                             eOwnerType ownerType, AsyncResponseCallback &callback);  // accepted
int CSTA_AsyncUserImageDelete(Connector *connector, AsyncResponseCallback &callback); // accepted
int CSTA_AsyncPlayVmOnDevice(Connector *connector, const std::string &mailId, MediaType mediaType, int offset,
                             AsyncResponseCallback &callback); // accepted
int CSTA_AsyncStopVmOnDevice(Connector *connector, const std::string &mailId, MediaType mediaType,
                             AsyncResponseCallback &callback); // accepted
int CSTA_AsyncPauseVmOnDevice(Connector *connector, const std::string &mailId, MediaType mediaType,
                              AsyncResponseCallback &callback); // accepted
int CSTA_AsyncAddChr(Connector *connector, const boost::shared_ptr<RuleDataInfo> &rule,
                     AsyncResponseCallback &callback); // accepted
int CSTA_AsyncUpdateChr(Connector *connector, const std::wstring &ruleId, const boost::shared_ptr<RuleDataInfo> &rule,
                        AsyncResponseCallback &callback);                                                   // accepted
int CSTA_AsyncDeleteChr(Connector *connector, const std::wstring &ruleId, AsyncResponseCallback &callback); // accepted
int CSTA_AsyncGetChrList(Connector *connector, AsyncResponseCallback &callback);                            // accepted
int CSTA_AsyncAddVmNtf(Connector *connector, const boost::shared_ptr<RuleDataInfo> &rule,
                       AsyncResponseCallback &callback); // accepted
int CSTA_AsyncUpdateVmNtf(Connector *connector, const std::wstring &ruleId, const boost::shared_ptr<RuleDataInfo> &rule,
                          AsyncResponseCallback &callback); // accepted
int CSTA_AsyncDeleteVmNtf(Connector *connector, const std::wstring &ruleId,
                          AsyncResponseCallback &callback);                        // accepted
int CSTA_AsyncGetVmNtfList(Connector *connector, AsyncResponseCallback &callback); // accepted
int CSTA_AsyncAllocConfId(Connector *connector, AsyncResponseCallback &callback);  // accepted
int CSTA_AsyncRegisterConfId(Connector *connector, const std::wstring &confId,
                             AsyncResponseCallback &callback); // accepted
int CSTA_AsyncReleaseConfId(Connector *connector, const std::wstring &confId,
                            AsyncResponseCallback &callback); // accepted
int CSTA_AsyncAddConference(Connector *connector, const ConferenceInfo &info,
                            AsyncResponseCallback &callback); // accepted
int CSTA_AsyncUpdateConference(Connector *connector, const ConferenceInfo &info,
                               AsyncResponseCallback &callback); // accepted
int CSTA_AsyncDeleteConference(Connector *connector, const std::string &confId, const std::string &accessId,
                               const std::string &groupId, AsyncResponseCallback &callback); // accepted
int CSTA_AsyncEndConference(Connector *connector, const std::string &confId, const std::string &accessId,
                            const std::string &groupId, AsyncResponseCallback &callback); // accepted
int CSTA_AsyncJoinConference(Connector *connector, const std::string &accessId,
                             AsyncResponseCallback &callback); // accepted
int CSTA_AsyncGetConfList(Connector *connector, const std::wstring &ownerId,
                          AsyncResponseCallback &callback);                             // accepted
int CSTA_AsyncGetConfServerInfo(Connector *connector, AsyncResponseCallback &callback); // accepted
int CSTA_AsyncJoinCallsToConf(Connector *connector, const std::wstring &accessId,
                              const std::vector<std::wstring> &callIds, AsyncResponseCallback &callback);  // accepted
int CSTA_AsyncMuttingConf(Connector *connector, const MuttingInfo &info, AsyncResponseCallback &callback); // accepted
int CSTA_AsyncCancelConfParticip(Connector *connector, const ParticipantInfo &participant,
                                 AsyncResponseCallback &callback); // accepted
int CSTA_AsyncCreateConfFromCalls(Connector *connector, const std::string &ownerCallId, const std::string &ownerId,
                                  const std::vector<std::string> &callIds, bool group,
                                  AsyncResponseCallback &callback); // accepted
int CSTA_AsyncGetVideoRoom(Connector *connector, const std::string &id, ImMsgRecipType type,
                           AsyncResponseCallback &callback); // accepted
int CSTA_AsyncDeleteVideoRoom(Connector *connector, const std::string &roomId,
                              AsyncResponseCallback &callback); // accepted
int CSTA_AsyncAllocChatGroupConfId(Connector *connector, const std::string &groupId,
                                   AsyncResponseCallback &callback); // accepted
int CSTA_AsyncCreateChatGroupConference(Connector *connector, const ChatGroupCreateConferenceInfo &info,
                                        AsyncResponseCallback &callback); // accepted
int CSTA_AsyncJoinChatGroupConference(Connector *connector, const ChatGroupJoinConferenceInfo &info,
                                      AsyncResponseCallback &callback); // accepted
int CSTA_AsyncGetChatGroupConfParticipants(Connector *connector, const ChatGroupConferenceInfo &info,
                                           AsyncResponseCallback &callback); // accepted
int CSTA_AsyncGetWcReplies(Connector *connector, const std::string &groupId,
                           AsyncResponseCallback &callback); // accepted
int CSTA_AsyncGetWcGroupSessions(Connector *connector, const std::string &groupId, unsigned int first,
                                 unsigned int count, AsyncResponseCallback &callback); // accepted
int CSTA_AsyncGetWcHistory(Connector *connector, const std::string &roomId, unsigned int first, unsigned int count,
                           AsyncResponseCallback &callback);                                                // accepted
int CSTA_AsyncGetWcUsers(Connector *connector, const std::string &roomId, AsyncResponseCallback &callback); // accepted
int CSTA_AsyncAddWcUser(Connector *connector, const std::string &roomId, const std::string &userId,
                        AsyncResponseCallback &callback); // accepted
int CSTA_AsyncRemoveWcUser(Connector *connector, const std::string &roomId, const std::string &userId,
                           AsyncResponseCallback &callback); // accepted
int CSTA_AsyncTransferWc(Connector *connector, const std::string &roomId, const std::string &id, eOwnerType type,
                         AsyncResponseCallback &callback); // accepted
int CSTA_AsyncJoinWc(Connector *connector, const std::string &roomId, bool silent,
                     AsyncResponseCallback &callback); // accepted
int CSTA_AsyncLeaveWc(Connector *connector, const std::string &roomId, bool silent,
                      AsyncResponseCallback &callback); // accepted
int CSTA_AsyncGetExtWebUrl(Connector *connector, const std::string &groupId,
                           AsyncResponseCallback &callback); // accepted
int CSTA_AsyncGetExtWebSessions(Connector *connector, unsigned int first, unsigned int count,
                                AsyncResponseCallback &callback); // accepted
int CSTA_AsyncGetExtWebInfo(Connector *connector, const std::string &roomId,
                            AsyncResponseCallback &callback);                         // accepted
int CSTA_AsyncGetKivGroupList(Connector *connector, AsyncResponseCallback &callback); // accepted
int CSTA_AsyncGetRoamingData(Connector *connector, AsyncResponseCallback &callback);  // accepted
int CSTA_AsyncSetRoamingData(Connector *connector, const BuddyGroups &groups, long timestamp,
                             AsyncResponseCallback &callback); // accepted

// Held forms: the held connector ("Not Initialized" without one).
extern "C" int CSTA_AsyncFaxSend(const std::string &path, const std::string &docName, const std::string &sender,
                                 const std::vector<std::string> &recipients, long sendTime, int *transferId,
                                 ProgressCallback &progress, AsyncResponseCallback &callback);
extern "C" int CSTA_FaxCancelUpload(int transferId, CSTAGeneralResponse *response);
extern "C" int CSTA_AsyncFaxReceiveIncoming(const std::string &itemId, eMailBox mailbox, ProgressCallback &progress,
                                            AsyncResponseCallback &callback);
extern "C" int CSTA_AsyncVmReceiveIncoming(const std::string &itemId, MediaType mediaType, ProgressCallback &progress,
                                           AsyncResponseCallback &callback);
extern "C" int CSTA_FaxReceiveIncoming(const std::string &itemId, eMailBox mailbox,
                                       MailReceiveIncomingResponse *response);
extern "C" int CSTA_VmReceiveIncoming(const std::string &itemId, MediaType mediaType,
                                      MailReceiveIncomingResponse *response);
extern "C" int CSTA_FaxGetListIncoming(const std::string &userId, MailGetListIncomingResponse *response);
extern "C" int CSTA_AsyncFaxGetListIncoming(const std::string &userId, AsyncResponseCallback &callback);
extern "C" int CSTA_VmGetListIncoming(const std::string &userId, MailGetListIncomingResponse *response);
extern "C" int CSTA_FaxDeleteIncoming(const std::string &userId, const std::string &mailId,
                                      CSTAGeneralResponse *response);
extern "C" int CSTA_AsyncFaxDeleteIncoming(const std::string &userId, const std::string &mailId,
                                           AsyncResponseCallback &callback);
extern "C" int CSTA_VmDeleteIncoming(const std::string &userId, const std::string &mailId, MediaType mediaType,
                                     CSTAGeneralResponse *response);
extern "C" int CSTA_FaxSetStatus(const std::string &userId, const std::string &faxId, bool read,
                                 CSTAGeneralResponse *response);
extern "C" int CSTA_VmSetStatus(const std::string &userId, const std::string &mailId, MediaType mediaType, bool read,
                                CSTAGeneralResponse *response);
extern "C" int CSTA_AsyncFaxSentDelete(int faxId, AsyncResponseCallback &callback);
extern "C" int CSTA_FaxCancelSend(int faxId, CSTAGeneralResponse *response);
extern "C" int CSTA_AsyncFaxCancel(int faxId, AsyncResponseCallback &callback);
extern "C" int CSTA_FaxGetStatus(const wchar_t *faxSessionId, FaxGetStatusResponse *response);
extern "C" int CSTA_AsyncFaxGetStatus(const wchar_t *faxSessionId, AsyncResponseCallback &callback);
extern "C" int CSTA_FaxGetQueueStatus(const wchar_t *userId, FaxGetQueueStatusResponse *response);
extern "C" int CSTA_AsyncFaxGetQueueStatus(const wchar_t *userId, AsyncResponseCallback &callback);
extern "C" int CSTA_SetMode(const wchar_t *id, const wchar_t *address, CSTAGeneralResponse *response);
