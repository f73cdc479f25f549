#include "csta/messages/accountrequests.h"

#include "csta/xml/xmldocument.h"
#include "csta/xml/xmlwriting.h"

std::string ChangeUserParamsRequest::contentXml() const
{
    std::string out;
    AddTag(out, "firstName", firstName);
    AddTag(out, "lastName", lastName);
    AddTag(out, "homePhone", homePhone);
    AddTag(out, "cellPhone", cellPhone);
    AddTag(out, "email", email);
    return out;
}

GetWebTokenRequest::GetWebTokenRequest()
    : Request(new GetWebTokenResponse)
{
}

std::string GetWebTokenRequest::toXml() const
{
    return requestXml("GetWebToken", std::string(), std::string(), true);
}

bool GetWebTokenRequest::parse(const std::string& answer)
{
    XmlDocument doc;
    if (!openAnswer(doc, answer))
        return false;
    GetWebTokenResponse* r = tokenResponse();
    r->token = doc.value("/GetWebTokenResponse");
    return !r->token.empty();
}

std::string UserImageDeleteRequest::toXml() const
{
    return requestXml("UserImageDelete", std::string(), std::string(), true);
}

bool UserImageDeleteRequest::parse(const std::string& answer)
{
    return checkResponseExist(answer, "/UserImageDeleteResponse");
}
