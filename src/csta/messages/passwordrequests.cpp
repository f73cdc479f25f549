#include "csta/messages/passwordrequests.h"

#include "csta/xml/xmldocument.h"
#include "csta/xml/xmlwriting.h"

#include <libxml/xpath.h>

GetPasswordRequirementsRequest::GetPasswordRequirementsRequest()
    : StandardRequest(new PasswordRequirementsResponse)
{
}

GetPasswordRequirementsRequest::GetPasswordRequirementsRequest(CSTAGeneralResponse* response)
    : StandardRequest(response)
{
}

bool GetPasswordRequirementsRequest::parse(const std::string& answer)
{
    XmlDocument doc;
    if (!openAnswer(doc, answer))
        return false;
    return parseResponse(doc.context());
}

std::string GetPasswordRequirementsRequest::contentXml() const
{
    return "<isPin>false</isPin>";
}

bool GetPasswordRequirementsRequest::parseResponse(_xmlXPathContext* context)
{
    if (!context)
        return false;
    auto* r = responseAs<PasswordRequirementsResponse>();
    r->description = getValue(responseFieldName(responseBaseName(), "description"), context);
    return !r->description.empty();
}

ValidatePasswordRequest::ValidatePasswordRequest(const std::string& password)
    : GetPasswordRequirementsRequest(new ValidatePasswordResponse(password))
{
}

ValidatePasswordRequest::ValidatePasswordRequest(ValidatePasswordResponse* response)
    : GetPasswordRequirementsRequest(response)
{
}

std::string ValidatePasswordRequest::contentXml() const
{
    std::string out = "<isPin>false</isPin>";
    AddTag(out, "password", validateResponse()->password);
    return out;
}

bool ValidatePasswordRequest::parseResponse(_xmlXPathContext* context)
{
    if (!context)
        return false;
    const std::string base = responseBaseName();
    const std::string reason = getValue(responseFieldName(base, "reason"), context);
    ValidatePasswordResponse* r = validateResponse();
    r->result = pwdChangeResultFromStr(reason);
    r->reasonValue = getValue(responseFieldName(base, "reasonValue"), context);
    if (!reason.empty())
        return true;
    XmlXPathObjectPtr root = XmlXPathEvalExpression(responseRootName(base), context);
    return root && root->nodesetval && root->nodesetval->nodeNr > 0;
}

PasswordChangeRequest::PasswordChangeRequest(const std::string& oldPassword, const std::string& newPassword)
    : ValidatePasswordRequest(new ChangePasswordResponse(newPassword))
    , oldPassword(oldPassword)
    , newPassword(newPassword)
{
}

std::string PasswordChangeRequest::contentXml() const
{
    std::string out;
    AddTag(out, "old", oldPassword);
    AddTag(out, "new", newPassword);
    return out;
}

bool PasswordChangeRequest::parseResponse(_xmlXPathContext* context)
{
    if (!ValidatePasswordRequest::parseResponse(context))
        return false;
    const std::string success = getValue(responseFieldName(responseBaseName(), "success"), context);
    changeResponse()->success = success == "true";
    return !success.empty();
}
