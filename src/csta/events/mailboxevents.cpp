#include "csta/events/mailboxevents.h"

#include "csta/xml/xmltools.h"

std::string mediaTypeToCapabilityStr(MediaType value)
{
    switch (value) {
    case MediaFax: return "Fax";
    case MediaVoiceMail: return "Voicemail";
    case MediaRecording: return "CallRec";
    default: return std::string();
    }
}

MediaType strToMediaType(const std::string& text)
{
    if (text == "Fax")
        return MediaFax;
    if (text == "VoiceMail")
        return MediaVoiceMail;
    if (text == "Recording")
        return MediaRecording;
    return MediaUndefined;
}

eOwnerType strToOwnerType(const std::string& text)
{
    return text == "group" ? OwnerGroup : OwnerUser;
}

namespace {

std::string value(_xmlXPathContext* context, const char* name)
{
    return getValue(std::string("//") + name, context);
}

bool flag(_xmlXPathContext* context, const char* name)
{
    return value(context, name) == "true";
}

} // namespace

bool MailboxEvent::parse(const std::string& xml)
{
    return generalParse(xml, rootPath() + "/", PropertyMap());
}

void MailboxEvent::parseAttributes(_xmlXPathContext* const& context)
{
    m_params->ownerId = getAttribute(rootPath(), "ownerId", context);
    m_params->ownerType = strToOwnerType(getAttribute(rootPath(), "ownerType", context));
}

void MailboxEvent::parseContent(_xmlXPathContext* const& context)
{
    m_params->monitorCrossRefID = value(context, "monitorCrossRefID");
}

void MailEvent::parseContent(_xmlXPathContext* const& context)
{
    MailboxEvent::parseContent(context);
    if (auto* p = as<MailParams>()) {
        p->mailId = value(context, "mailId");
        p->mediaType = strToMediaType(value(context, "mediaType"));
        p->gmId = value(context, "gmId");
    }
}

void FaxIncomingDeleteEvent::parseContent(_xmlXPathContext* const& context)
{
    MailboxEvent::parseContent(context);
    if (auto* p = as<MailParams>()) {
        p->mediaType = MediaFax;
        p->mailId = value(context, "faxSessionID");
    }
}

void MailFaxUpdateEvent::parseContent(_xmlXPathContext* const& context)
{
    MailEvent::parseContent(context);
    if (auto* p = as<MailFaxUpdateParams>()) {
        p->read = flag(context, "read");
        p->seen = flag(context, "seen");
        p->trash = flag(context, "trash");
        p->emergency = flag(context, "emergency");
        p->note = value(context, "note");
        p->noteMadeBy = value(context, "noteMadeBy");
        p->noteTS = CstaNumbers::toLongLong(value(context, "noteTS"));
    }
}

void FaxIncomingUpdateEvent::parseContent(_xmlXPathContext* const& context)
{
    MailFaxUpdateEvent::parseContent(context);
    if (auto* p = as<MailFaxUpdateParams>()) {
        p->mediaType = MediaFax;
        p->mailId = value(context, "faxSessionID");
    }
}

void MailFaxIncomingReadyEvent::parseAttributes(_xmlXPathContext* const& context)
{
    MailFaxUpdateEvent::parseAttributes(context);
    if (auto* p = as<MailFaxIncomingReadyParams>()) {
        p->from = getAttribute(rootPath(), "from", context);
        p->fromName = getAttribute(rootPath(), "fromName", context);
        p->callerName = getAttribute(rootPath(), "callerName", context);
    }
}

void MailFaxIncomingReadyEvent::parseContent(_xmlXPathContext* const& context)
{
    MailFaxUpdateEvent::parseContent(context);
    if (auto* p = as<MailFaxIncomingReadyParams>()) {
        p->received = CstaNumbers::toLongLong(value(context, "received"));
        p->fileFormat = value(context, "fileFormat");
    }
}

void MailIncomingReadyEvent::parseAttributes(_xmlXPathContext* const& context)
{
    MailFaxIncomingReadyEvent::parseAttributes(context);
    if (auto* p = as<MailIncomingReadyParams>()) {
        p->private_ = getAttribute(rootPath(), "private", context) == "Y";
        p->urgent = getAttribute(rootPath(), "urgent", context) == "Y";
    }
}

void MailIncomingReadyEvent::parseContent(_xmlXPathContext* const& context)
{
    MailFaxIncomingReadyEvent::parseContent(context);
    if (auto* p = as<MailIncomingReadyParams>()) {
        if (p->fileFormat.empty())
            p->fileFormat = "wav";
        p->duration = CstaNumbers::toInt(value(context, "duration"));
        p->transcription = flag(context, "transcription");
        if (p->transcription)
            p->transcriptionDetails = value(context, "transcriptionDetails");
    }
}

void FaxIncomingReadyEvent::parseContent(_xmlXPathContext* const& context)
{
    MailFaxIncomingReadyEvent::parseContent(context);
    if (auto* p = as<FaxIncomingReadyParams>()) {
        if (p->fileFormat.empty())
            p->fileFormat = "tif";
        p->mediaType = MediaFax;
        p->mailId = value(context, "faxSessionID");
        p->numberOfPages = CstaNumbers::toInt(value(context, "numberOfPages"));
    }
}

void MailTranscriptionReadyEvent::parseContent(_xmlXPathContext* const& context)
{
    MailEvent::parseContent(context);
    if (auto* p = as<MailTranscriptionParams>())
        p->transcription = value(context, "transcription");
}

void MailboxLimitsEvent::parseContent(_xmlXPathContext* const& context)
{
    MailEvent::parseContent(context);
    if (auto* p = as<MailboxLimitsParams>()) {
        p->limitMsgCount = CstaNumbers::toInt(value(context, "limitMsgCount"));
        p->limitMsgLen = CstaNumbers::toInt(value(context, "limitMsgLen"));
        p->limitMailBoxSize = CstaNumbers::toInt(value(context, "limitMailBoxSize"));
        p->limitGreetingLen = CstaNumbers::toInt(value(context, "limitGreetingLen"));
        p->faxLimit = CstaNumbers::toInt(value(context, "faxLimit"));
        p->maxPagesPerFax = CstaNumbers::toInt(value(context, "maxPagesPerFax"));
        p->maxPagesTotal = CstaNumbers::toInt(value(context, "maxPagesTotal"));
    }
}
