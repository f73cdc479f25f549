#include "csta/messages/kivgrouplistrequest.h"

#include "csta/messages/requesttemplate.h"
#include "csta/xml/xmldocument.h"

GetKivGroupListRequest::GetKivGroupListRequest()
    : Request(new GetKivGroupListResponse)
{
}

std::string GetKivGroupListRequest::toXml() const
{
    return std::string(RequestTemplate::PlainDeclaration) + "<GetKivGroupList></GetKivGroupList>";
}

bool GetKivGroupListRequest::parse(const std::string& answer)
{
    XmlDocument doc;
    if (!openAnswer(doc, answer))
        return false;
    groupsResponse()->data = parseKivGroups(doc.context(), "/GetKivGroupListResponse");
    return true;
}
