#include "csta/rules/vmntfreader.h"

#include "csta/xml/xmltools.h"

#include <libxml/tree.h>

#include <cstring>

namespace {

bool named(const xmlNode* node, const char* name)
{
    return node && node->type == XML_ELEMENT_NODE && std::strcmp(reinterpret_cast<const char*>(node->name), name) == 0;
}

xmlNode* firstChild(xmlNode* node)
{
    return node ? node->children : nullptr;
}

// The first node named `name` among `node` and its following siblings.
xmlNode* nameNode(xmlNode* node, const char* name)
{
    for (; node; node = node->next) {
        if (named(node, name))
            return node;
    }
    return nullptr;
}

// The value of the element's first child node (the "elem", or a bare text).
template <typename T>
T singleValue(xmlNode* element)
{
    T value{};
    strConverters::fromStr(getNodeContent(firstChild(element)), &value);
    return value;
}

// One value per child node, in document order.
template <typename T>
std::vector<T> collectionValue(xmlNode* element)
{
    std::vector<T> out;
    for (xmlNode* child = firstChild(element); child; child = child->next) {
        T value{};
        strConverters::fromStr(getNodeContent(child), &value);
        out.push_back(value);
    }
    return out;
}

RuleNodePtr readPart(xmlNode* child)
{
    if (named(child, "MessageClass"))
        return createMsgClass(child);
    if (named(child, "MessageMedia"))
        return createMsgMedia(child);
    if (named(child, "MessageFrom"))
        return createMsgFrom(child);
    if (named(child, "MessageOlderThan"))
        return createMsgOlderThan(child);
    if (named(child, "WhenTimeOfDay"))
        return createTimeOfDay(child);
    if (named(child, "DaysOfWeek"))
        return createDaysOfWeek(child);
    if (named(child, "IfUnread"))
        return createIfUnread(child);
    if (named(child, "NotifInterval"))
        return createNtfInterval(child);
    if (named(child, "Notify"))
        return createNtfNotify(child);
    if (named(child, "Transport"))
        return createNtfTransport(child);
    return RuleNodePtr();
}

}  // namespace

void parseNtfRule(_xmlNode* first, std::string* ruleId, std::uint16_t* number, bool* enabled, std::string* name,
                  RuleNodeList* parts)
{
    *ruleId = getNodeContent(nameNode(first, "ruleId"));
    unsigned short n = 0;
    strConverters::fromStr(getNodeContent(nameNode(first, "number")), &n);
    *number = n;
    *name = getNodeContent(nameNode(first, "name"));
    *enabled = false;
    for (xmlNode* child = firstChild(nameNode(first, "VmNtf")); child; child = child->next) {
        if (named(child, "Enabled")) {
            strConverters::fromStr(getNodeContent(firstChild(child)), enabled);
        } else if (RuleNodePtr part = readPart(child)) {
            parts->push_back(part);
        }
    }
}

RuleNodePtr createNtfRule(_xmlNode* ruleElement)
{
    std::string ruleId;
    std::uint16_t number = 0;
    bool enabled = false;
    std::string name;
    RuleNodeList parts;
    parseNtfRule(firstChild(ruleElement), &ruleId, &number, &enabled, &name, &parts);
    return createNtfRule(ruleId, number, enabled, name, parts);
}

RuleNodePtr createMsgClass(_xmlNode* element)
{
    return createMsgClass(collectionValue<eMsgClass>(element));
}

RuleNodePtr createMsgMedia(_xmlNode* element)
{
    return createMsgMedia(singleValue<eMsgMedia>(element));
}

RuleNodePtr createMsgFrom(_xmlNode* element)
{
    return createMsgFrom(collectionValue<std::string>(element));
}

RuleNodePtr createMsgOlderThan(_xmlNode* element)
{
    return createMsgOlderThan(singleValue<unsigned int>(element));
}

RuleNodePtr createTimeOfDay(_xmlNode* element)
{
    xmlNode* from = firstChild(element);
    return createTimeOfDay(getNodeContent(from), getNodeContent(from ? from->next : nullptr));
}

RuleNodePtr createDaysOfWeek(_xmlNode* element)
{
    return createDaysOfWeek(collectionValue<eWeekDays>(element));
}

RuleNodePtr createIfUnread(_xmlNode* element)
{
    return createIfUnread(singleValue<eNtfUnread>(element));
}

RuleNodePtr createNtfInterval(_xmlNode* element)
{
    xmlNode* period = firstChild(element);
    xmlNode* start = period ? period->next : nullptr;
    unsigned short hours = 0;
    strConverters::fromStr(getNodeContent(firstChild(period)), &hours);
    return createNtfInterval(hours, getNodeContent(firstChild(start)));
}

RuleNodePtr createNtfTransport(_xmlNode* element)
{
    eNtfTransport transport = eNtfTransport::EMail;
    std::vector<std::string> destinations;
    eNtfCallMethod callMethod = eNtfCallMethod::Simultaneously;
    bool toAttach = false;
    unsigned short attempts = 0;
    unsigned short pause = 0;
    for (xmlNode* child = firstChild(element); child; child = child->next) {
        xmlNode* field = firstChild(child);
        if (!field)
            continue;
        if (named(field, "By"))
            transport = singleValue<eNtfTransport>(field);
        else if (named(field, "Destination"))
            destinations = collectionValue<std::string>(field);
        else if (named(field, "CallMethod"))
            callMethod = singleValue<eNtfCallMethod>(field);
        else if (named(field, "ToAttach"))
            toAttach = singleValue<bool>(field);
        else if (named(field, "Attempts"))
            attempts = singleValue<unsigned short>(field);
        else if (named(field, "Pause"))
            pause = singleValue<unsigned short>(field);
    }
    return createNtfTransport(transport, destinations, callMethod, toAttach, attempts, pause);
}

RuleNodePtr createNtfNotify(_xmlNode* element)
{
    RuleNodeList transports;
    for (xmlNode* child = firstChild(element); child; child = child->next) {
        xmlNode* transport = firstChild(child);
        if (named(transport, "Transport"))
            transports.push_back(createNtfTransport(transport));
    }
    return createNtfNotify(transports);
}
