#include "csta/messages/responseparser.h"

#include "csta/xml/xmldocument.h"

#include <libxml/parser.h>

#include <mutex>

std::atomic<bool> ResponseParser::GInitLibXML{false};

ResponseParser::ResponseParser(CSTAGeneralResponse* ownedResponse)
    : response(ownedResponse ? ownedResponse : new CSTAGeneralResponse)
{
}

ResponseParser::~ResponseParser() = default;

void ResponseParser::init()
{
    static std::once_flag once;
    std::call_once(once, [] {
        xmlInitParser();
        GInitLibXML = true;
    });
}

bool ResponseParser::openAnswer(XmlDocument& doc, const std::string& xml)
{
    if (!doc.load(xml))
        return false;
    return doc.rootName() != "CSTAErrorCode";
}
