#include "csta/events/eventparser.h"

#include "csta/xml/xmldocument.h"

EventParser::~EventParser() = default;

void EventParser::parseAttributes(_xmlXPathContext* const&)
{
}

void EventParser::parseContent(_xmlXPathContext* const&)
{
}

bool EventParser::generalParse(const std::string& xml, const std::string& prefix, const PropertyMap& properties)
{
    XmlDocument doc;
    if (!doc.load(xml) || !doc.context())
        return false;
    _xmlXPathContext* context = doc.context();
    parseAttributes(context);
    parseContent(context);
    for (const auto& entry : properties) {
        if (!entry.second)
            continue;
        std::string value = getValue(prefix + entry.first, context);
        if (!value.empty())
            *entry.second = std::move(value);
    }
    return true;
}

bool EventParser::openEvent(XmlDocument& doc, const std::string& xml)
{
    return doc.load(xml);
}
