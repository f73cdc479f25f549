#pragma once

#include <map>
#include <string>

struct _xmlXPathContext;
class XmlDocument;

// Base of every event parser: one object per received unsolicited document.
// The dispatch creates it with an empty parameter structure, calls parse once
// on the connector's worker thread and, when parse returns true, hands the
// structure to the matching callback; false drops the event.
class EventParser
{
public:
    virtual ~EventParser();
    virtual bool parse(const std::string& xml) = 0;
    virtual void parseAttributes(_xmlXPathContext* const& context);
    virtual void parseContent(_xmlXPathContext* const& context);

    using PropertyMap = std::map<std::string, std::string*>;

    // Reads the document, calls parseAttributes and parseContent with its
    // context, then assigns every non-empty value at prefix + key to the
    // property's member, in key order. False only when the text is not XML or
    // no XPath context can be made.
    bool generalParse(const std::string& xml, const std::string& prefix, const PropertyMap& properties);

protected:
    EventParser() = default;
    EventParser(const EventParser&) = default;
    EventParser& operator=(const EventParser&) = default;

    // Opens an event document for value reading; false when the text is not
    // well-formed XML, so that the event is dropped rather than delivered empty.
    static bool openEvent(XmlDocument& doc, const std::string& xml);
};
