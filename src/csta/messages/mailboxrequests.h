#pragma once

// Requests on one voicemail or fax in the PBX mailbox: delete it, mark it read
// or unread, set its note, fetch its transcription, and play, pause or stop
// its playback on the user's desk phone.

#include "csta/messages/receivemessages.h"
#include "csta/messages/standardrequest.h"

#include <cstdint>
#include <string>

// Outcome of a transcription request.
enum TranscriptionState
{
    TranscriptionNotConfigured = 0,
    TranscriptionNotAvailable = 1,
    TranscriptionPending = 2,
    TranscriptionNoVoice = 3,
    TranscriptionNoError = 4
};

// "notConfigured", "notAvailable", "pending", "noVoice"; anything else is NoError.
TranscriptionState errorStrToTranscriptionState(const std::string& text);

class MailFaxDeleteRequestBase : public StandardRequest
{
public:
    std::string contentXml() const override;  // userId, mailId

    std::string userId;
    std::string mailId;

protected:
    MailFaxDeleteRequestBase(const std::string& userId, const std::string& mailId);
};

class MailDeleteRequest : public MailFaxDeleteRequestBase
{
public:
    MailDeleteRequest(const std::string& userId, const std::string& mailId, MediaType mediaType);
    std::string requestName() const override { return "MailDeleteIncoming"; }
    std::string contentXml() const override;

    MediaType mediaType;
};

class FaxDeleteRequest : public MailFaxDeleteRequestBase
{
public:
    FaxDeleteRequest(const std::string& userId, const std::string& mailId);
    std::string requestName() const override { return "FaxDeleteIncoming"; }
};

class MailFaxSetStatusRequestBase : public StandardRequest
{
public:
    std::string contentXml() const override;  // userId, read

    std::string userId;
    std::string id;
    bool read;

protected:
    MailFaxSetStatusRequestBase(const std::string& userId, const std::string& id, bool read);
};

class FaxSetStatusRequest : public MailFaxSetStatusRequestBase
{
public:
    FaxSetStatusRequest(const std::string& userId, const std::string& faxSessionId, bool read);
    std::string requestName() const override { return "FaxSetStatus"; }
    std::string contentXml() const override;
};

class MailSetStatusRequest : public MailFaxSetStatusRequestBase
{
public:
    MailSetStatusRequest(const std::string& userId, const std::string& id, MediaType mediaType, bool read);
    std::string requestName() const override { return "MailSetStatus"; }
    std::string contentXml() const override;

    MediaType mediaType;
};

// Sent as "UpdateVmNote" for voicemails and faxes alike.
class UpdateMailFaxNoteRequest : public StandardRequest
{
public:
    UpdateMailFaxNoteRequest(const std::string& mailId, MediaType mediaType, const std::string& note);
    std::string requestName() const override { return "UpdateVmNote"; }
    std::string contentXml() const override;

    std::string mailId;
    MediaType mediaType;
    std::string note;
};

struct MailGetTranscriptionResponse : CSTAGeneralResponse
{
    std::string mailId;
    MediaType mediaType = MediaUndefined;
    std::string text;
    TranscriptionState state = TranscriptionNoError;
};

class MailGetTranscriptionRequest : public StandardRequest
{
public:
    MailGetTranscriptionRequest(const std::string& mailId, MediaType mediaType);
    std::string requestName() const override { return "MailGetTranscription"; }
    std::string contentXml() const override;
    // True when the answer holds the transcription or an error code; false
    // for a text that is not XML and for the CSTA error answer.
    bool parse(const std::string& answer) override;
    MailGetTranscriptionResponse* transcriptionResponse() const
    {
        return responseAs<MailGetTranscriptionResponse>();
    }

    std::string mailId;
    MediaType mediaType;
};

class VmOnDeviceRequestBase : public StandardRequest
{
public:
    std::string contentXml() const override;  // mailId, mediaType

    std::string mailId;
    MediaType mediaType;

protected:
    VmOnDeviceRequestBase(const std::string& mailId, MediaType mediaType);
};

class PlayVmOnDeviceRequest : public VmOnDeviceRequestBase
{
public:
    PlayVmOnDeviceRequest(const std::string& mailId, MediaType mediaType, std::int32_t offset);
    std::string requestName() const override { return "PlayVmOnDevice"; }
    std::string contentXml() const override;

    std::int32_t offset;  // start position in milliseconds
};

class StopVmOnDeviceRequest : public VmOnDeviceRequestBase
{
public:
    StopVmOnDeviceRequest(const std::string& mailId, MediaType mediaType) : VmOnDeviceRequestBase(mailId, mediaType) {}
    std::string requestName() const override { return "StopVmOnDevice"; }
};

class PauseVmOnDeviceRequest : public VmOnDeviceRequestBase
{
public:
    PauseVmOnDeviceRequest(const std::string& mailId, MediaType mediaType) : VmOnDeviceRequestBase(mailId, mediaType) {}
    std::string requestName() const override { return "PauseVmOnDevice"; }
};

// Root "MailCancelReceive": stops a voicemail or fax download.
class MailCancelRequest : public Request
{
public:
    MailCancelRequest(const std::string& mailId, MediaType mediaType, eMailBox box);
    std::string toXml() const override;
    bool parse(const std::string& answer) override;

    std::string mailId;
    MediaType mediaType;
    eMailBox box;
};

// "CancelSend": stops the voicemail upload in progress.
class CancelSendMediaRequest : public StandardRequest
{
public:
    CancelSendMediaRequest() : StandardRequest(new CSTAGeneralResponse) {}
    std::string requestName() const override { return "CancelSend"; }
};
