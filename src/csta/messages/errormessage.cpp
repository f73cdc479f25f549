#include "csta/messages/errormessage.h"

#include "csta/xml/xmldocument.h"

namespace {
CSTAGeneralResponse* makeErrorResponse()
{
    auto* r = new CSTAGeneralResponse;
    r->isError = true;
    return r;
}
} // namespace

ErrorMessage::ErrorMessage()
    : ResponseParser(makeErrorResponse())
{
}

bool ErrorMessage::parse(const std::string& xml)
{
    XmlDocument doc;
    if (!doc.load(xml))
        return true;
    const std::string privateCode = doc.value("/CSTAErrorCode/privateErrorCode");
    const std::string operation = doc.value("/CSTAErrorCode/operation");
    if (!privateCode.empty()) {
        response->errorText = privateCode;
        return true;
    }
    if (!operation.empty()) {
        response->errorText = operation;
        return true;
    }
    return false;
}
