#include "csta/events/conferenceevents.h"

#include "csta/xml/xmldocument.h"
#include "csta/xml/xmlwriting.h"

bool ConfChangedEventBase::parse(const std::string& xml)
{
    XmlDocument doc;
    if (!openEvent(doc, xml))
        return false;
    XmlNodeSelection conferences = doc.select(std::string("/") + m_root + "/conf");
    if (conferences.empty())
        return false;
    static_cast<ConferenceInfo&>(params) = parseConf(conferences[0]);
    return true;
}

bool ConfDeletedEvent::parse(const std::string& xml)
{
    return generalParse(xml, "/ConfDelEvent/", {{"confId", &params.confId}, {"accessId", &params.accessId}});
}

bool ParticipChangedEvent::parse(const std::string& xml)
{
    // The root element, not a search of the raw text, decides the form: a
    // participant's name may hold any text.
    const std::string root = getRootName(xml);
    if (root != "ConfAddParticipEvent" && root != "ConfUpdParticipEvent")
        return false;
    std::string mute;
    const bool ok = generalParse(xml, "/" + root + "/",
                                 {{"confId", &params.confId},
                                  {"accessId", &params.accessId},
                                  {"callId", &params.callId},
                                  {"participId", &params.participId},
                                  {"name", &params.name},
                                  {"logonId", &params.logonId},
                                  {"id", &params.id},
                                  {"mute", &mute}});
    params.mute = mute == "true";
    return ok;
}

bool ParticipDeletedEvent::parse(const std::string& xml)
{
    return generalParse(xml, "/ConfDelParticipEvent/",
                        {{"confId", &params.confId}, {"accessId", &params.accessId}, {"id", &params.id}});
}

bool ConfAboutToStartEvent::parse(const std::string& xml)
{
    std::string startIn;
    const bool ok = generalParse(xml, "/ConfAboutStartEvent/", {{"confId", &params.confId}, {"startIn", &startIn}});
    params.startIn = CstaNumbers::toInt(startIn);
    return ok;
}

bool ConfStartedEvent::parse(const std::string& xml)
{
    return generalParse(xml, "/ConfStartedEvent/", {{"confId", &params.confId}});
}

bool ConfExpiredEvent::parse(const std::string& xml)
{
    return generalParse(xml, "/ConfExpiredEvent/", {{"confId", &params.confId}});
}

bool ConfServerInfoEvent::parse(const std::string& xml)
{
    return generalParse(xml, eventRootName("ConfServerInfo", true),
                        {{"DID", &params.DID},
                         {"extension", &params.extension},
                         {"inviteBody", &params.inviteBody},
                         {"inviteSubject", &params.inviteSubject},
                         {"inviteKivmeeting", &params.inviteKivmeeting}});
}

GetConfServerInfoRequest::GetConfServerInfoRequest()
    : StandardRequest(new GetConfServerInfoResponse)
{
}

void GetConfServerInfoRequest::parseInfo(_xmlXPathContext* context, ConfServerInfo& info) const
{
    const std::string base = responseBaseName();
    info.DID = getValue(responseFieldName(base, "DID"), context);
    info.extension = getValue(responseFieldName(base, "extension"), context);
    info.inviteBody = getValue(responseFieldName(base, "inviteBody"), context);
    info.inviteSubject = getValue(responseFieldName(base, "inviteSubject"), context);
    info.inviteKivmeeting = getValue(responseFieldName(base, "inviteKivmeeting"), context);
}

bool GetConfServerInfoRequest::parse(const std::string& answer)
{
    XmlDocument doc;
    if (!openAnswer(doc, answer) || !doc.context())
        return false;
    parseInfo(doc.context(), serverInfoResponse()->info);
    return true;
}
