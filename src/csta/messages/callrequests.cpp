#include "csta/messages/callrequests.h"

#include "csta/xml/xmldocument.h"
#include "csta/xml/xmlwriting.h"

CallRequestBase::CallRequestBase(const CallConnectionInfo& connection, CSTAGeneralResponse* response)
    : StandardRequest(response)
    , callID(connection.callId)
    , deviceID(connection.deviceId)
{
}

std::string CallRequestBase::contentXml() const
{
    return connectionXml();
}

std::string CallRequestBase::connectionXml() const
{
    std::string inner;
    AddTag(inner, "callID", callID);
    AddTag(inner, "deviceID", deviceID);
    std::string out;
    AddTagEscapedStr(out, connectionTag().c_str(), inner);
    return out;
}

RecordingRequestBase::RecordingRequestBase(const CallConnectionInfo& connection, const std::string& groupID)
    : CallRequestBase(connection, new CSTAGeneralResponse)
    , groupID(groupID)
{
}

std::string RecordingRequestBase::contentXml() const
{
    std::string out = connectionXml();
    AddTag(out, "groupID", groupID);
    return out;
}

CadLinkRequestBase::CadLinkRequestBase(const CallConnectionInfo& connection)
    : CallRequestBase(connection, new CadLinkResponse)
{
}

bool CadLinkRequestBase::parse(const std::string& answer)
{
    XmlDocument doc;
    if (!openAnswer(doc, answer))
        return false;
    CadLinkResponse* r = linkResponse();
    r->callId = callID;
    r->success = doc.attribute(responseRootName(responseBaseName()), "result") == "OK";
    return true;
}
