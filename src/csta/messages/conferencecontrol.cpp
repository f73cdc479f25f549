#include "csta/messages/conferencecontrol.h"

#include "csta/messages/requesttemplate.h"
#include "csta/xml/xmldocument.h"
#include "csta/xml/xmltools.h"
#include "csta/xml/xmlwriting.h"

JoinCallsToConfRequest::JoinCallsToConfRequest(const std::wstring& accessId, const std::vector<std::wstring>& callIds)
    : Request(new CSTAGeneralResponse)
    , accessId(accessId)
    , callIds(callIds)
{
}

std::string JoinCallsToConfRequest::toXml() const
{
    std::string content = escapedElement("accessId", accessId);
    for (const std::wstring& callId : callIds)
        content += escapedElement("callId", callId);
    return RequestTemplate::document("JoinConf", content);
}

bool JoinCallsToConfRequest::parse(const std::string& answer)
{
    return checkResponseExist(answer, "/JoinConfResponse");
}

MuttingConfRequest::MuttingConfRequest(const MuttingInfo& info)
    : Request(new CSTAGeneralResponse)
    , info(info)
{
}

std::string MuttingConfRequest::toXml() const
{
    return RequestTemplate::document("MuttingConf", info.serialize());
}

bool MuttingConfRequest::parse(const std::string& answer)
{
    return checkResponseExist(answer, "/MuttingConfResponse");
}

CancelConfParticipRequest::CancelConfParticipRequest(const ParticipantInfo& info)
    : Request(new ConferenceResponse)
    , participId(info.participId)
    , groupId(info.groupId)
{
}

std::string CancelConfParticipRequest::toXml() const
{
    return RequestTemplate::document("CancelConfParticip", escapedElement("participId", participId) + escapedElement("groupId", groupId));
}

bool CancelConfParticipRequest::parse(const std::string& answer)
{
    XmlDocument doc;
    if (!openAnswer(doc, answer))
        return false;
    conferenceResponse()->result = toCmgrResult(doc.value("/CancelConfParticipResponse/res"));
    return true;
}
