#include "csta/messages/conferencecontrol.h"

#include "csta/messages/requesttemplate.h"
#include "csta/xml/xmldocument.h"
#include "csta/xml/xmltools.h"
#include "csta/xml/xmlwriting.h"

namespace {

std::string element(const char* name, const std::wstring& value)
{
    std::string out = "<";
    out += name;
    out += '>';
    out += escapeSymbols(value);
    out += "</";
    out += name;
    out += '>';
    return out;
}

std::string document(const char* root, const std::string& content)
{
    return std::string(RequestTemplate::PlainDeclaration) + "<" + root + ">" + content + "</" + root + ">";
}

}  // namespace

JoinCallsToConfRequest::JoinCallsToConfRequest(const std::wstring& accessId, const std::vector<std::wstring>& callIds)
    : Request(new CSTAGeneralResponse)
    , accessId(accessId)
    , callIds(callIds)
{
}

std::string JoinCallsToConfRequest::toXml() const
{
    std::string content = element("accessId", accessId);
    for (const std::wstring& callId : callIds)
        content += element("callId", callId);
    return document("JoinConf", content);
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
    return document("MuttingConf", info.serialize());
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
    return document("CancelConfParticip", element("participId", participId) + element("groupId", groupId));
}

bool CancelConfParticipRequest::parse(const std::string& answer)
{
    XmlDocument doc;
    if (!openAnswer(doc, answer))
        return false;
    conferenceResponse()->result = toCmgrResult(doc.value("/CancelConfParticipResponse/res"));
    return true;
}
