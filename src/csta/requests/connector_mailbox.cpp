// Mailbox, fax job, greeting, user picture and voicemail-on-device
// operations of the Connector that move no content: lists, deletes, status,
// notes, transcriptions, fax forwarding and cancelling, fax status, greeting
// management and playback on the telephone.

#include "csta/connector/connector.h"

#include "csta/connector/packet.h"
#include "csta/connector/uploadstate.h"
#include "csta/messages/accountrequests.h"
#include "csta/messages/datarequests.h"
#include "csta/messages/faxrequests.h"
#include "csta/messages/greetingrequests.h"
#include "csta/messages/mailboxlists.h"
#include "csta/messages/mailboxrequests.h"
#include "csta/support/logger.h"

#include <boost/make_shared.hpp>

#include <chrono>
#include <string>

namespace {

std::wstring decimal(int value)
{
    return std::to_wstring(value);
}

std::wstring wide(const wchar_t *text)
{
    return text ? std::wstring(text) : std::wstring();
}

// The typed synchronous form: the request reads the answer into its own
// typed response; the caller's structure gets the outcome and the payload,
// which is empty after a time-out or an error answer.
template <typename Request, typename Response, typename Copy>
int typedSync(Connector *connector, Request &request, Response *response, Copy copyPayload)
{
    if (!response)
        return -1;
    CSTAGeneralResponse local;
    const int result = connector->SendSyncRequest(request, &local);
    response->isError = local.isError;
    response->isValid = local.isValid;
    response->errorText = local.errorText;
    copyPayload(response);
    return result < 0 ? -1 : result;
}

} // namespace

// ---- Mailbox lists, deletes, status and notes ----

int Connector::FaxGetListIncoming(const std::string &userId, MailGetListIncomingResponse *response)
{
    FaxGetListIncomingRequest request(userId);
    return typedSync(this, request, response, [&request](MailGetListIncomingResponse *out) {
        out->incomingList = request.listResponse()->incomingList;
    });
}

int Connector::AsyncFaxGetListIncoming(const std::string &userId, AsyncResponseCallback &callback)
{
    return processAsyncRequest(boost::make_shared<FaxGetListIncomingRequest>(userId), callback);
}

int Connector::MailGetListIncoming(const std::string &userId, MailGetListIncomingResponse *response)
{
    MailGetListIncomingRequest request(userId);
    return typedSync(this, request, response, [&request](MailGetListIncomingResponse *out) {
        out->incomingList = request.listResponse()->incomingList;
    });
}

int Connector::FaxDeleteIncoming(const std::string &userId, const std::string &mailId, CSTAGeneralResponse *response)
{
    if (!response)
        return -1;
    FaxDeleteRequest request(userId, mailId);
    return SendSyncRequest(request, response);
}

int Connector::AsyncFaxDeleteIncoming(const std::string &userId, const std::string &mailId,
                                      AsyncResponseCallback &callback)
{
    return processAsyncRequest(boost::make_shared<FaxDeleteRequest>(userId, mailId), callback);
}

int Connector::MailDeleteIncoming(const std::string &userId, const std::string &mailId, int mediaType,
                                  CSTAGeneralResponse *response)
{
    if (!response)
        return -1;
    MailDeleteRequest request(userId, mailId, MediaType(mediaType));
    return SendSyncRequest(request, response);
}

int Connector::FaxSetStatus(const std::string &userId, const std::string &faxId, bool read,
                            CSTAGeneralResponse *response)
{
    if (!response)
        return -1;
    FaxSetStatusRequest request(userId, faxId, read);
    return SendSyncRequest(request, response);
}

int Connector::MailSetStatus(const std::string &userId, const std::string &mailId, int mediaType, bool read,
                             CSTAGeneralResponse *response)
{
    if (!response)
        return -1;
    MailSetStatusRequest request(userId, mailId, MediaType(mediaType), read);
    return SendSyncRequest(request, response);
}

int Connector::AsyncFaxSentDelete(int faxId, AsyncResponseCallback &callback)
{
    return processAsyncRequest(boost::make_shared<FaxSentDeleteRequest>(decimal(faxId)), callback);
}

int Connector::AsyncFaxForward(const std::string &faxId, const std::string &fileFormat,
                               const std::vector<MailFaxRecipient> &recipients, AsyncResponseCallback &callback)
{
    const FaxForwardRequest request(faxId, fileFormat, recipients);
    return sendExplicitAsync(request.toXml(),
                             boost::make_shared<FaxForwardRequest>(std::string(), std::string(),
                                                                   std::vector<MailFaxRecipient>()),
                             callback);
}

int Connector::AsyncUpdateMailFaxNote(const std::string &mailId, int mediaType, const std::string &note,
                                      AsyncResponseCallback &callback)
{
    const UpdateMailFaxNoteRequest request(mailId, MediaType(mediaType), note);
    return sendExplicitAsync(request.toXml(),
                             boost::make_shared<UpdateMailFaxNoteRequest>(std::string(), MediaUndefined,
                                                                          std::string()),
                             callback);
}

// The request that asks also reads the answer: the response keeps the
// message id and kind asked for.
int Connector::AsyncGetVmTranscription(const std::string &mailId, int mediaType, AsyncResponseCallback &callback)
{
    const auto request = boost::make_shared<MailGetTranscriptionRequest>(mailId, MediaType(mediaType));
    MailGetTranscriptionResponse *response = request->transcriptionResponse();
    response->mailId = mailId;
    response->mediaType = MediaType(mediaType);
    response->state = TranscriptionNoError;
    return processAsyncRequest(request, callback);
}

// The download of a deleted file ends here too, after the answer or the
// time-out.
int Connector::MsgFileDelete(const std::string &fileId, CSTAGeneralResponse *response)
{
    if (!response)
        return -1;
    MsgFileSyncRequest request("MsgFileDelete", fileId);
    const int result = SendSyncRequest(request, response);
    clearMsgFileData(fileId);
    return result;
}

// ---- Fax jobs ----

int Connector::FaxCancelSend(int faxId, CSTAGeneralResponse *response)
{
    if (!response)
        return -1;
    FaxCancelRequest request(decimal(faxId));
    return SendSyncRequest(request, response);
}

// The PBX's job is cancelled by the request; an upload still running under
// that id is marked, and its next answer ends it.
int Connector::AsyncFaxCancel(int faxId, AsyncResponseCallback &callback)
{
    const int result = processAsyncRequest(boost::make_shared<FaxCancelRequest>(decimal(faxId)), callback);
    if (result == 1)
        FaxCancelUpload(faxId, nullptr);
    return result;
}

int Connector::FaxGetStatus(const wchar_t *faxSessionId, FaxGetStatusResponse *response)
{
    FaxGetStatusRequest request(wide(faxSessionId));
    return typedSync(this, request, response,
                     [&request](FaxGetStatusResponse *out) { out->status = request.statusResponse()->status; });
}

int Connector::AsyncFaxGetStatus(const wchar_t *faxSessionId, AsyncResponseCallback &callback)
{
    return processAsyncRequest(boost::make_shared<FaxGetStatusRequest>(wide(faxSessionId)), callback);
}

int Connector::FaxGetQueueStatus(const wchar_t *userId, FaxGetQueueStatusResponse *response)
{
    FaxGetQueueStatusRequest request(wide(userId));
    return typedSync(this, request, response,
                     [&request](FaxGetQueueStatusResponse *out) { out->queue = request.queueResponse()->queue; });
}

int Connector::AsyncFaxGetQueueStatus(const wchar_t *userId, AsyncResponseCallback &callback)
{
    return processAsyncRequest(boost::make_shared<FaxGetQueueStatusRequest>(wide(userId)), callback);
}

// Sends the mode message and waits up to 3 s for any synchronous answer (or
// the stop); its own answer is not read. Returns 0; the response structure
// is not written.
int Connector::SetMode(const wchar_t *id, const wchar_t *address, CSTAGeneralResponse *)
{
    const FaxModeRequest request(wide(id), wide(address));
    const std::string xml = request.toXml();
    if (!sendableDocument(xml))
        return 0;
    WritePacket(xml, GetNextInvokeId(), false, false);
    std::unique_lock<std::mutex> lock(m_waitMutex);
    if (m_stopSignal == 0)
        m_waitCondition.wait_for(lock, std::chrono::seconds(3));
    return 0;
}

// ---- Greetings ----

int Connector::AsyncUpdateGreeting(int index, const std::string &name, const std::string &ownerId, int ownerType,
                                   AsyncResponseCallback &callback)
{
    const GreetUpdateRequest request(index, name, ownerId, eOwnerType(ownerType));
    return sendExplicitAsync(request.toXml(),
                             boost::make_shared<GreetUpdateRequest>(0, std::string(), std::string(), OwnerUser),
                             callback);
}

int Connector::AsyncSetActiveGreeting(int index, const std::string &ownerId, int ownerType,
                                      AsyncResponseCallback &callback)
{
    return processAsyncRequest(GreetActiveRequest(index, ownerId, eOwnerType(ownerType)), callback);
}

int Connector::AsyncDeleteGreeting(int type, int index, const std::string &ownerId, int ownerType,
                                   AsyncResponseCallback &callback)
{
    return processAsyncRequest(GreetDeleteRequest(eGreetType(type), index, ownerId, eOwnerType(ownerType)),
                               callback);
}

// ---- The user's picture ----

int Connector::AsyncUserImageDelete(AsyncResponseCallback &callback)
{
    return processAsyncRequest(boost::make_shared<UserImageDeleteRequest>(), callback);
}

// ---- Voicemail played on the telephone ----

int Connector::AsyncPlayVmOnDevice(const std::string &mailId, int mediaType, int offset,
                                   AsyncResponseCallback &callback)
{
    const PlayVmOnDeviceRequest request(mailId, MediaType(mediaType), offset);
    return sendExplicitAsync(request.toXml(),
                             boost::make_shared<PlayVmOnDeviceRequest>(std::string(), MediaUndefined, 0), callback);
}

int Connector::AsyncStopVmOnDevice(const std::string &mailId, int mediaType, AsyncResponseCallback &callback)
{
    const StopVmOnDeviceRequest request(mailId, MediaType(mediaType));
    return sendExplicitAsync(request.toXml(), boost::make_shared<StopVmOnDeviceRequest>(std::string(), MediaUndefined),
                             callback);
}

int Connector::AsyncPauseVmOnDevice(const std::string &mailId, int mediaType, AsyncResponseCallback &callback)
{
    const PauseVmOnDeviceRequest request(mailId, MediaType(mediaType));
    return sendExplicitAsync(request.toXml(),
                             boost::make_shared<PauseVmOnDeviceRequest>(std::string(), MediaUndefined), callback);
}
