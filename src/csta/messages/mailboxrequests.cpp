#include "csta/messages/mailboxrequests.h"

#include "csta/messages/requesttemplate.h"
#include "csta/xml/xmldocument.h"
#include "csta/xml/xmltools.h"
#include "csta/xml/xmlwriting.h"

TranscriptionState errorStrToTranscriptionState(const std::string& text)
{
    if (text == "notConfigured")
        return TranscriptionNotConfigured;
    if (text == "notAvailable")
        return TranscriptionNotAvailable;
    if (text == "pending")
        return TranscriptionPending;
    if (text == "noVoice")
        return TranscriptionNoVoice;
    return TranscriptionNoError;
}

MailFaxDeleteRequestBase::MailFaxDeleteRequestBase(const std::string& userId, const std::string& mailId)
    : StandardRequest(new CSTAGeneralResponse)
    , userId(userId)
    , mailId(mailId)
{
}

std::string MailFaxDeleteRequestBase::contentXml() const
{
    std::string out;
    AddTag(out, "userId", userId);
    AddTag(out, "mailId", mailId);
    return out;
}

MailDeleteRequest::MailDeleteRequest(const std::string& userId, const std::string& mailId, MediaType mediaType)
    : MailFaxDeleteRequestBase(userId, mailId)
    , mediaType(mediaType)
{
}

std::string MailDeleteRequest::contentXml() const
{
    std::string out = MailFaxDeleteRequestBase::contentXml();
    AddTag(out, "mediaType", mediaTypeToStr(mediaType));
    return out;
}

FaxDeleteRequest::FaxDeleteRequest(const std::string& userId, const std::string& mailId)
    : MailFaxDeleteRequestBase(userId, mailId)
{
}

MailFaxSetStatusRequestBase::MailFaxSetStatusRequestBase(const std::string& userId, const std::string& id, bool read)
    : StandardRequest(new CSTAGeneralResponse)
    , userId(userId)
    , id(id)
    , read(read)
{
}

std::string MailFaxSetStatusRequestBase::contentXml() const
{
    std::string out;
    AddTag(out, "userId", userId);
    AddTag(out, "read", read ? "true" : "false");
    return out;
}

FaxSetStatusRequest::FaxSetStatusRequest(const std::string& userId, const std::string& faxSessionId, bool read)
    : MailFaxSetStatusRequestBase(userId, faxSessionId, read)
{
}

std::string FaxSetStatusRequest::contentXml() const
{
    std::string out = MailFaxSetStatusRequestBase::contentXml();
    AddTag(out, "faxSessionID", id);
    return out;
}

MailSetStatusRequest::MailSetStatusRequest(const std::string& userId, const std::string& id, MediaType mediaType,
                                           bool read)
    : MailFaxSetStatusRequestBase(userId, id, read)
    , mediaType(mediaType)
{
}

std::string MailSetStatusRequest::contentXml() const
{
    std::string out = MailFaxSetStatusRequestBase::contentXml();
    AddTag(out, "mailId", id);
    AddTag(out, "mediaType", mediaTypeToStr(mediaType));
    return out;
}

UpdateMailFaxNoteRequest::UpdateMailFaxNoteRequest(const std::string& mailId, MediaType mediaType,
                                                   const std::string& note)
    : StandardRequest(new CSTAGeneralResponse)
    , mailId(mailId)
    , mediaType(mediaType)
    , note(note)
{
}

std::string UpdateMailFaxNoteRequest::contentXml() const
{
    std::string out;
    AddTag(out, "mailId", mailId);
    AddTag(out, "mediaType", mediaTypeToStr(mediaType));
    AddTag(out, "note", note);
    return out;
}

MailGetTranscriptionRequest::MailGetTranscriptionRequest(const std::string& mailId, MediaType mediaType)
    : StandardRequest(new MailGetTranscriptionResponse)
    , mailId(mailId)
    , mediaType(mediaType)
{
}

std::string MailGetTranscriptionRequest::contentXml() const
{
    std::string out;
    AddTag(out, "mailId", mailId);
    AddTag(out, "mediaType", mediaTypeToStr(mediaType));
    return out;
}

bool MailGetTranscriptionRequest::parse(const std::string& answer)
{
    XmlDocument doc;
    if (!openAnswer(doc, answer) || !doc.context())
        return false;
    MailGetTranscriptionResponse* r = transcriptionResponse();
    r->mailId = mailId;
    r->mediaType = mediaType;
    r->text = doc.value("/MailGetTranscriptionResponse/text");
    const std::string error = doc.value("/MailGetTranscriptionResponse/errorCode");
    r->state = errorStrToTranscriptionState(error);
    return !r->text.empty() || !error.empty();
}

VmOnDeviceRequestBase::VmOnDeviceRequestBase(const std::string& mailId, MediaType mediaType)
    : StandardRequest(new CSTAGeneralResponse)
    , mailId(mailId)
    , mediaType(mediaType)
{
}

std::string VmOnDeviceRequestBase::contentXml() const
{
    std::string out;
    AddTag(out, "mailId", mailId);
    AddTag(out, "mediaType", mediaTypeToStr(mediaType));
    return out;
}

PlayVmOnDeviceRequest::PlayVmOnDeviceRequest(const std::string& mailId, MediaType mediaType, std::int32_t offset)
    : VmOnDeviceRequestBase(mailId, mediaType)
    , offset(offset)
{
}

std::string PlayVmOnDeviceRequest::contentXml() const
{
    std::string out = VmOnDeviceRequestBase::contentXml();
    AddTag(out, "offset", std::to_string(offset));
    return out;
}

MailCancelRequest::MailCancelRequest(const std::string& mailId, MediaType mediaType, eMailBox box)
    : Request(new CSTAGeneralResponse)
    , mailId(mailId)
    , mediaType(mediaType)
    , box(box)
{
}

std::string MailCancelRequest::toXml() const
{
    return std::string(RequestTemplate::PlainDeclaration) + "<MailCancelReceive><mailId>" + escapeSymbols(mailId) +
           "</mailId><mediaType>" + mediaTypeToStr(mediaType) + "</mediaType><box>" + mailBox2Str(box) +
           "</box></MailCancelReceive>";
}

bool MailCancelRequest::parse(const std::string& answer)
{
    return checkResponseExist(answer, "/MailCancelReceiveResponse");
}
