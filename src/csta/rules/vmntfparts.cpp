#include "csta/rules/vmntfparts.h"

#include <boost/make_shared.hpp>

namespace {

std::string wrap(const std::string& tag, const std::string& value)
{
    return RuleDataInfo::addVal2Tag(tag, value);
}

// An inner part written for the moment and wrapped in "elem" + its name.
template <typename Part>
std::string inner(Part&& part)
{
    return wrap("elem" + part.name, part.serialize());
}

std::string flagText(bool value)
{
    return value ? "true" : "false";
}

}  // namespace

VmNtfRule::VmNtfRule(const std::string& name, const std::string& ruleId, std::uint16_t number, bool enabled,
                     const std::string& ruleName, const RuleNodeList& parts)
    : RuleDataInfo(name)
    , ruleId(ruleId)
    , number(number)
    , enabled(enabled)
    , ruleName(ruleName)
    , parts(parts)
{
}

std::string VmNtfRule::serialize()
{
    std::string out = RuleSingleValue<std::string>("Enabled", flagText(enabled)).serialize();
    for (const RuleNodePtr& part : parts) {
        if (part)
            out += part->serialize();
    }
    return wrap(name, out);
}

std::string VmNtfMsgTimeOfDay::serialize()
{
    return wrap(name, wrap("elem", strConverters::toStr(from)) + wrap("elem", strConverters::toStr(to)));
}

std::string VmNtfInterval::serialize()
{
    return wrap(name, inner(RuleSingleValue<unsigned short>("Period", period)) +
                          inner(RuleSingleValue<std::string>("StartFrom", startFrom)));
}

std::string VmNtfTransport::serialize()
{
    return wrap(name, inner(RuleSingleValue<eNtfTransport>("By", transport)) +
                          inner(RuleCollection<std::string>("Destination", destinations)) +
                          inner(RuleSingleValue<eNtfCallMethod>("CallMethod", callMethod)) +
                          inner(RuleSingleValue<std::string>("ToAttach", flagText(toAttach))) +
                          inner(RuleSingleValue<unsigned short>("Attempts", attempts)) +
                          inner(RuleSingleValue<unsigned short>("Pause", pause)));
}

RuleNodePtr createMsgClass(const std::vector<eMsgClass>& classes)
{
    return boost::make_shared<RuleCollection<eMsgClass>>("MessageClass", classes);
}

RuleNodePtr createMsgMedia(eMsgMedia media)
{
    return boost::make_shared<RuleSingleValue<eMsgMedia>>("MessageMedia", media);
}

RuleNodePtr createMsgFrom(const std::vector<std::string>& senders)
{
    return boost::make_shared<RuleCollection<std::string>>("MessageFrom", senders);
}

RuleNodePtr createMsgOlderThan(unsigned int seconds)
{
    return boost::make_shared<RuleSingleValue<unsigned int>>("MessageOlderThan", seconds);
}

RuleNodePtr createTimeOfDay(const std::string& from, const std::string& to)
{
    return boost::make_shared<VmNtfMsgTimeOfDay>("WhenTimeOfDay", from, to);
}

RuleNodePtr createDaysOfWeek(const std::vector<eWeekDays>& days)
{
    return boost::make_shared<RuleCollection<eWeekDays>>("DaysOfWeek", days);
}

RuleNodePtr createIfUnread(eNtfUnread action)
{
    return boost::make_shared<RuleSingleValue<eNtfUnread>>("IfUnread", action);
}

RuleNodePtr createNtfInterval(std::uint16_t period, const std::string& startFrom)
{
    return boost::make_shared<VmNtfInterval>("NotifInterval", period, startFrom);
}

RuleNodePtr createNtfTransport(eNtfTransport transport, const std::vector<std::string>& destinations,
                               eNtfCallMethod callMethod, bool toAttach, std::uint16_t attempts, std::uint16_t pause)
{
    return boost::make_shared<VmNtfTransport>("Transport", transport, destinations, callMethod, toAttach, attempts,
                                              pause);
}

RuleNodePtr createNtfNotify(const RuleNodeList& transports)
{
    return boost::make_shared<RuleCollection<RuleNodePtr>>("Notify", transports);
}

RuleNodePtr createNtfRule(const std::string& ruleId, std::uint16_t number, bool enabled, const std::string& name,
                          const RuleNodeList& parts)
{
    return boost::make_shared<VmNtfRule>("VmNtf", ruleId, number, enabled, name, parts);
}
