#include "csta/messages/fullsmsnumberrequest.h"

#include "csta/xml/xmldocument.h"
#include "csta/xml/xmlwriting.h"

FullSmsNumberRequest::FullSmsNumberRequest(const std::string& number)
    : StandardRequest(new FullSmsNumberResponse)
    , number(number)
{
}

std::string FullSmsNumberRequest::contentXml() const
{
    return escapeSymbols(number);
}

bool FullSmsNumberRequest::parse(const std::string& answer)
{
    XmlDocument doc;
    if (!openAnswer(doc, answer))
        return false;
    const std::string root = responseRootName(requestName());
    if (doc.select(root).empty())
        return false;
    FullSmsNumberResponse* r = numberResponse();
    r->fullNumber = doc.value(root);
    r->number = number;
    return true;
}
