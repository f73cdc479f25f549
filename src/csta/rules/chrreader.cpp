#include "csta/rules/chrreader.h"

#include "csta/xml/xmltools.h"

#include <libxml/tree.h>

#include <cctype>
#include <cstdint>
#include <cstring>

namespace {

xmlNode* firstChild(xmlNode* node)
{
    return node ? node->children : nullptr;
}

xmlNode* childNamed(xmlNode* node, const char* name)
{
    return getNameNode(firstChild(node), name);
}

// The leading decimal integer of a text (blanks and a sign allowed in front);
// 0 when the text does not start with a number. Saturates instead of
// overflowing.
long long leadingInteger(const std::string& text)
{
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    long long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        if (value < 100000000000LL)
            value = value * 10 + (text[i] - '0');
    }
    return negative ? -value : value;
}

unsigned int leadingUnsigned(const std::string& text)
{
    unsigned int value = 0;
    strConverters::fromStr(text, &value);
    return value;
}

// The texts of every child node of `node`, in order.
std::vector<std::string> childTexts(xmlNode* node)
{
    std::vector<std::string> out;
    for (xmlNode* child = firstChild(node); child; child = child->next)
        out.push_back(getNodeContent(child));
    return out;
}

RuleNodePtr readTrigger(xmlNode* child)
{
    if (isElementNamed(child, "Busy"))
        return createTrBusyData(child);
    if (isElementNamed(child, "NoAnswer"))
        return createTrNoAnswerData(child);
    if (isElementNamed(child, "AnyCall"))
        return createTrAnyCallData(child);
    return RuleNodePtr();
}

RuleNodePtr readCondition(xmlNode* child)
{
    if (isElementNamed(child, "Presence"))
        return createCndPresenceData(child);
    if (isElementNamed(child, "CallFrom"))
        return createCndCallFromData(child);
    if (isElementNamed(child, "DateRange"))
        return createCndDateRangeData(child);
    if (isElementNamed(child, "TimeFrame"))
        return createCndTimeDayData(child);
    if (isElementNamed(child, "WeekDays"))
        return createCndDaysWeekData(child);
    if (isElementNamed(child, "Holidays"))
        return createCndHolidaysData(child);
    if (isElementNamed(child, "Location"))
        return createCndLocationData(child);
    return RuleNodePtr();
}

template <typename Reader>
RuleNodeList readEach(xmlNode* part, Reader read)
{
    RuleNodeList out;
    for (xmlNode* child = firstChild(part); child; child = child->next) {
        if (RuleNodePtr node = read(child))
            out.push_back(node);
    }
    return out;
}

}  // namespace

std::string parseSingleValue(_xmlNode* node)
{
    return getNodeContent(node);
}

std::string parseChrRuleId(_xmlNode* rule)
{
    return getNodeContent(childNamed(rule, "ruleId"));
}

std::string parseChrName(_xmlNode* rule)
{
    return getNodeContent(childNamed(rule, "name"));
}

bool parseChrEnabled(_xmlNode* rule)
{
    return getNodeContent(childNamed(rule, "enabled")) == "true";
}

bool parseChrDisplayCid(_xmlNode* rule)
{
    return getNodeContent(childNamed(rule, "displayCid")) == "true";
}

short parseChrNumber(_xmlNode* rule)
{
    return static_cast<short>(static_cast<std::uint16_t>(leadingInteger(getNodeContent(childNamed(rule, "number")))));
}

RuleNodePtr createChr(_xmlNode* rule)
{
    const std::string ruleId = parseChrRuleId(rule);
    const bool enabled = parseChrEnabled(rule);
    const short number = parseChrNumber(rule);
    const std::string name = parseChrName(rule);
    const bool displayCid = parseChrDisplayCid(rule);
    return createChr(ruleId, enabled, static_cast<unsigned short>(number), name, displayCid, createTriggers(rule),
                     createConditions(rule), createActions(rule));
}

RuleNodePtr createTriggers(_xmlNode* rule)
{
    return createTriggers(parseTriggers(childNamed(rule, "Triggers")));
}

RuleNodePtr createConditions(_xmlNode* rule)
{
    return createConditions(parseConditions(childNamed(rule, "Conditions")));
}

RuleNodePtr createActions(_xmlNode* rule)
{
    return createActions(parseActions(childNamed(rule, "Actions")));
}

RuleNodeList parseTriggers(_xmlNode* part)
{
    return readEach(part, readTrigger);
}

RuleNodeList parseConditions(_xmlNode* part)
{
    return readEach(part, readCondition);
}

RuleNodeList parseActions(_xmlNode* part)
{
    if (xmlNode* findMe = childNamed(part, "FindMe"))
        return {createActFindMeData(findMe)};
    if (xmlNode* forward = childNamed(part, "ForwardTo"))
        return {createActFwdToData(forward)};
    if (xmlNode* voicemail = childNamed(part, "ForwardToVM"))
        return {createActFwdVmData(voicemail)};
    if (xmlNode* reject = childNamed(part, "Reject"))
        return {createActFindMeRejected(reject)};
    return RuleNodeList();
}

RuleNodePtr createTrBusyData(_xmlNode*)
{
    return createTrBusyData();
}

RuleNodePtr createTrNoAnswerData(_xmlNode* node)
{
    return createTrNoAnswerData(leadingUnsigned(getNodeContent(firstChild(node))));
}

RuleNodePtr createTrAnyCallData(_xmlNode*)
{
    return createTrAnyCallData();
}

std::vector<eChrPresence> parseCndPresenceData(_xmlNode* node)
{
    std::vector<eChrPresence> out;
    for (const std::string& text : childTexts(node))
        out.push_back(static_cast<eChrPresence>(static_cast<std::int32_t>(leadingInteger(text))));
    return out;
}

std::vector<eWeekDays> parseCndDaysWeekData(_xmlNode* node)
{
    std::vector<eWeekDays> out;
    for (const std::string& text : childTexts(node))
        out.push_back(static_cast<eWeekDays>(static_cast<std::int32_t>(leadingInteger(text))));
    return out;
}

std::vector<CallFromType> parseCndCallFromData(_xmlNode* node)
{
    std::vector<CallFromType> out;
    for (xmlNode* child = firstChild(node); child; child = child->next) {
        CallFromType source;
        source.text = getNodeContent(firstChild(child));
        if (source.text == "Internal")
            source.type = eChrCallType::Internal;
        else if (source.text == "External")
            source.type = eChrCallType::External;
        out.push_back(source);
    }
    return out;
}

void parseCndDateRangeData(_xmlNode* first, std::string* from, std::string* to)
{
    *from = getNodeContent(first);
    *to = getNodeContent(first ? first->next : nullptr);
}

std::vector<std::pair<std::string, std::string>> parseCndTimeDayData(_xmlNode* node)
{
    std::vector<std::pair<std::string, std::string>> out;
    for (xmlNode* child = firstChild(node); child; child = child->next) {
        xmlNode* end = child->next;
        out.emplace_back(getNodeContent(child), getNodeContent(end));
        if (!end)
            break;
        child = end;
    }
    return out;
}

RuleNodePtr createCndPresenceData(_xmlNode* node)
{
    return createCndPresenceData(parseCndPresenceData(node));
}

RuleNodePtr createCndCallFromData(_xmlNode* node)
{
    return createCndCallFromData(parseCndCallFromData(node));
}

RuleNodePtr createCndDateRangeData(_xmlNode* node)
{
    std::string from;
    std::string to;
    parseCndDateRangeData(firstChild(node), &from, &to);
    return createCndDateRangeData(from, to);
}

RuleNodePtr createCndTimeDayData(_xmlNode* node)
{
    return createCndTimeDayData(parseCndTimeDayData(node));
}

RuleNodePtr createCndDaysWeekData(_xmlNode* node)
{
    return createCndDaysWeekData(parseCndDaysWeekData(node));
}

RuleNodePtr createCndHolidaysData(_xmlNode*)
{
    return createCndHolidaysData();
}

RuleNodePtr createCndLocationData(_xmlNode* node)
{
    return createCndLocationData(leadingUnsigned(getNodeContent(firstChild(node))));
}

RuleNodePtr createActFwdToData(_xmlNode* node)
{
    return createActFwdToData(getNodeContent(firstChild(node)));
}

void parseActFwdVmData(_xmlNode* elem, eFwdGreeting* greeting, bool* disconnect)
{
    std::string code = getNodeContent(firstChild(elem));
    const std::size_t dot = code.find('.');
    *disconnect = dot != std::string::npos;
    if (*disconnect)
        code.erase(dot);
    static const struct
    {
        const char* code;
        eFwdGreeting greeting;
    } table[] = {{"-2", SystemGreeting}, {"0", ActiveGreeting}, {"1", Greeting1},
                 {"2", Greeting2},       {"3", Greeting3},      {"4", Greeting4}};
    *greeting = NoGreeting;
    for (const auto& entry : table) {
        if (code == entry.code)
            *greeting = entry.greeting;
    }
}

RuleNodePtr createActFwdVmData(_xmlNode* node)
{
    eFwdGreeting greeting = NoGreeting;
    bool disconnect = false;
    parseActFwdVmData(firstChild(node), &greeting, &disconnect);
    return createActFwdVmData(greeting, disconnect);
}

RuleNodePtr createActFindMeRejected(_xmlNode*)
{
    return createActFindMeRejected();
}

std::vector<std::string> parseFindToExt(_xmlNode* ext)
{
    return childTexts(ext);
}

std::vector<std::string> parseFindToId(_xmlNode* id)
{
    return childTexts(id);
}

std::vector<eChrPredefPhone> parseFindToAssigned(_xmlNode* assigned)
{
    std::vector<eChrPredefPhone> out;
    for (const std::string& text : childTexts(assigned)) {
        for (eChrPredefPhone phone : {BoundPhone, HomePhone, CellPhone, AllAssigned}) {
            if (text == ChrFindExt::predef2Str(phone))
                out.push_back(phone);
        }
    }
    return out;
}

RuleNodePtr createActFindTo(_xmlNode* wrapper)
{
    std::vector<std::string> numbers;
    std::vector<std::string> ids;
    std::vector<eChrPredefPhone> phones;
    bool all = false;
    for (xmlNode* child = firstChild(firstChild(wrapper)); child; child = child->next) {
        if (isElementNamed(child, "elemExt"))
            numbers = parseFindToExt(childNamed(child, "Ext"));
        else if (isElementNamed(child, "elemId"))
            ids = parseFindToId(childNamed(child, "Id"));
        else if (isElementNamed(child, "elemAssigned"))
            phones = parseFindToAssigned(childNamed(child, "Assigned"));
        else if (isElementNamed(child, "elemAll"))
            all = getNodeContent(childNamed(child, "All")) == "true";
    }
    RuleNodeList destinations;
    for (const std::string& number : numbers) {
        if (!number.empty())
            destinations.push_back(createActFindExt(number));
    }
    for (const std::string& id : ids) {
        if (!id.empty())
            destinations.push_back(createActFindId(id));
    }
    for (eChrPredefPhone phone : phones)
        destinations.push_back(createActFindAssigned(phone));
    if (all)
        destinations.push_back(createActFindAll(true));
    return createActFindTo(destinations);
}

RuleNodePtr createActFindFor(_xmlNode* forElement)
{
    return createActFindFor(leadingUnsigned(getNodeContent(firstChild(forElement))));
}

RuleNodePtr createActFindAsk(_xmlNode* askElement)
{
    return createActFindAsk(
        static_cast<eChrConnectType>(static_cast<std::int32_t>(leadingInteger(getNodeContent(firstChild(askElement))))));
}

RuleNodePtr createActFindTryCnt(_xmlNode* tryElement)
{
    xmlNode* toWrapper = firstChild(tryElement);
    xmlNode* forWrapper = toWrapper ? toWrapper->next : nullptr;
    xmlNode* askWrapper = forWrapper ? forWrapper->next : nullptr;
    return createActFindTryCnt(createActFindTo(toWrapper), createActFindFor(firstChild(forWrapper)),
                               createActFindAsk(firstChild(askWrapper)));
}

RuleNodeList parseActFindTryCnt(_xmlNode* findMe)
{
    RuleNodeList tries;
    for (xmlNode* child = firstChild(findMe); child; child = child->next) {
        xmlNode* attempt = childNamed(child, "Try");
        if (!attempt)
            break;
        tries.push_back(createActFindTryCnt(attempt));
    }
    return tries;
}

RuleNodePtr parseFindMeBad(_xmlNode* bad)
{
    xmlNode* wrapper = firstChild(bad);
    if (isElementNamed(wrapper, "elemForwardTo"))
        return createActFwdToData(wrapper);
    if (isElementNamed(wrapper, "elemForwardToVM"))
        return createActFwdVmData(firstChild(wrapper));
    if (isElementNamed(wrapper, "elemReject"))
        return createActFindMeRejected();
    return RuleNodePtr();
}

RuleNodePtr createActFindMeBadData(_xmlNode* bad)
{
    return createActFindMeBadData(parseFindMeBad(bad));
}

RuleNodePtr createActFindMeData(_xmlNode* findMe)
{
    xmlNode* holder = nullptr;
    for (xmlNode* child = firstChild(findMe); child && !holder; child = child->next) {
        if (childNamed(child, "Bad"))
            holder = child;
    }
    const RuleNodePtr bad = createActFindMeBadData(childNamed(holder, "Bad"));
    const bool updates = holder && holder->next && getNodeContent(holder->next) == "Updates";
    return createActFindMeData(parseActFindTryCnt(findMe), bad, updates);
}
