#include "csta/rules/vmntfreader.h"

#include "csta/xml/xmltools.h"

#include <libxml/tree.h>

#include <cstring>

namespace {

xmlNode* firstChild(xmlNode* node)
{
    return node ? node->children : nullptr;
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
    if (isElementNamed(child, "MessageClass"))
        return createMsgClass(child);
    if (isElementNamed(child, "MessageMedia"))
        return createMsgMedia(child);
    if (isElementNamed(child, "MessageFrom"))
        return createMsgFrom(child);
    if (isElementNamed(child, "MessageOlderThan"))
        return createMsgOlderThan(child);
    if (isElementNamed(child, "WhenTimeOfDay"))
        return createTimeOfDay(child);
    if (isElementNamed(child, "DaysOfWeek"))
        return createDaysOfWeek(child);
    if (isElementNamed(child, "IfUnread"))
        return createIfUnread(child);
    if (isElementNamed(child, "NotifInterval"))
        return createNtfInterval(child);
    if (isElementNamed(child, "Notify"))
        return createNtfNotify(child);
    if (isElementNamed(child, "Transport"))
        return createNtfTransport(child);
    return RuleNodePtr();
}

}  // namespace

void parseNtfRule(_xmlNode* first, std::string* ruleId, std::uint16_t* number, bool* enabled, std::string* name,
                  RuleNodeList* parts)
{
    *ruleId = getNodeContent(getNameNode(first, "ruleId"));
    unsigned short n = 0;
    strConverters::fromStr(getNodeContent(getNameNode(first, "number")), &n);
    *number = n;
    *name = getNodeContent(getNameNode(first, "name"));
    *enabled = false;
    for (xmlNode* child = firstChild(getNameNode(first, "VmNtf")); child; child = child->next) {
        if (isElementNamed(child, "Enabled")) {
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
        if (isElementNamed(field, "By"))
            transport = singleValue<eNtfTransport>(field);
        else if (isElementNamed(field, "Destination"))
            destinations = collectionValue<std::string>(field);
        else if (isElementNamed(field, "CallMethod"))
            callMethod = singleValue<eNtfCallMethod>(field);
        else if (isElementNamed(field, "ToAttach"))
            toAttach = singleValue<bool>(field);
        else if (isElementNamed(field, "Attempts"))
            attempts = singleValue<unsigned short>(field);
        else if (isElementNamed(field, "Pause"))
            pause = singleValue<unsigned short>(field);
    }
    return createNtfTransport(transport, destinations, callMethod, toAttach, attempts, pause);
}

RuleNodePtr createNtfNotify(_xmlNode* element)
{
    RuleNodeList transports;
    for (xmlNode* child = firstChild(element); child; child = child->next) {
        xmlNode* transport = firstChild(child);
        if (isElementNamed(transport, "Transport"))
            transports.push_back(createNtfTransport(transport));
    }
    return createNtfNotify(transports);
}
