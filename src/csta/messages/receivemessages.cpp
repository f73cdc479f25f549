#include "csta/messages/receivemessages.h"

#include "csta/xml/xmlwriting.h"

std::string mediaTypeToStr(MediaType value)
{
    switch (value) {
    case MediaUndefined:
        return "Undefined";
    case MediaFax:
        return "Fax";
    case MediaVoiceMail:
        return "VoiceMail";
    case MediaRecording:
        return "Recording";
    }
    return std::string();
}

std::string greetTypeToStr(eGreetType value)
{
    switch (value) {
    case GreetTypeGreeting:
        return "greeting";
    case GreetTypeAutoAttendant:
        return "greetingAA";
    case GreetTypeNameRecorded:
        return "nameRecorded";
    case GreetTypeUnknown:
        break;
    }
    return std::string();
}

std::string ownerTypeToStr(eOwnerType value)
{
    switch (value) {
    case OwnerUser:
        return "user";
    case OwnerGroup:
        return "group";
    }
    return std::string();
}

std::string greetInfoXml(const GreetInfo& greeting)
{
    std::string out;
    AddTag(out, "name", greeting.name);
    AddTag(out, "type", greetTypeToStr(greeting.type));
    AddTag(out, "index", std::to_string(greeting.index));
    AddTag(out, "ownerType", ownerTypeToStr(greeting.ownerType));
    AddTag(out, "ownerId", greeting.ownerId);
    return out;
}

MailReceiveIncomingRequest::MailReceiveIncomingRequest()
    : DataReceiveRequestBase(new MailReceiveIncomingResponse)
{
}

MailReceiveIncomingRequest::MailReceiveIncomingRequest(const std::string& id, MediaType mediaType)
    : DataReceiveRequestBase(new MailReceiveIncomingResponse)
    , id(id)
    , mediaType(mediaType)
{
}

std::string MailReceiveIncomingRequest::contentXml() const
{
    std::string out;
    AddTag(out, "faxSessionID", id);
    AddTag(out, "mediaType", mediaTypeToStr(mediaType));
    return out;
}

GreetReceiveRequest::GreetReceiveRequest()
    : DataReceiveRequestBase(new GreetReceiveResponse)
{
}

GreetReceiveRequest::GreetReceiveRequest(const GreetInfo& greeting)
    : DataReceiveRequestBase(new GreetReceiveResponse)
    , greeting(greeting)
{
}

std::string GreetReceiveRequest::contentXml() const
{
    return greetInfoXml(greeting);
}

MsgFileReceiveRequest::MsgFileReceiveRequest()
    : DataReceiveRequestBase(new MsgFileReceiveResponse)
{
}

MsgFileReceiveRequest::MsgFileReceiveRequest(const std::string& fileId, int chunkSize)
    : DataReceiveRequestBase(new MsgFileReceiveResponse)
    , fileId(fileId)
    , chunkSize(chunkSize)
{
}

std::string MsgFileReceiveRequest::attributesXml() const
{
    std::string out = " chunkSize=\"";
    WriteValue(out, std::to_string(chunkSize).c_str());
    out += '"';
    return out;
}

std::string MsgFileReceiveRequest::contentXml() const
{
    std::string out;
    AddTag(out, "fileId", fileId);
    return out;
}
