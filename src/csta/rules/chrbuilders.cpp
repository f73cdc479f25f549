#include "csta/rules/chrbuilders.h"

#include <boost/make_shared.hpp>

RuleNodePtr createTrBusyData()
{
    return boost::make_shared<RuleDataInfo>("Busy");
}

RuleNodePtr createTrNoAnswerData(unsigned int seconds)
{
    return boost::make_shared<RuleSingleValue<unsigned int>>("NoAnswer", seconds);
}

RuleNodePtr createTrAnyCallData()
{
    return boost::make_shared<RuleDataInfo>("AnyCall");
}

RuleNodePtr createCndPresenceData(const std::vector<eChrPresence>& states)
{
    return boost::make_shared<ChrPresence>("Presence", states);
}

RuleNodePtr createCndCallFromData(const std::vector<CallFromType>& sources)
{
    return boost::make_shared<ChrCallFrom>("CallFrom", sources);
}

RuleNodePtr createCndDateRangeData(const std::string& first, const std::string& last)
{
    return boost::make_shared<ChrDateRange>("DateRange", first, last);
}

RuleNodePtr createCndTimeDayData(const std::vector<std::pair<std::string, std::string>>& spans)
{
    return boost::make_shared<ChrTimeOfDay>("TimeFrame", spans);
}

RuleNodePtr createCndDaysWeekData(const std::vector<eWeekDays>& days)
{
    return boost::make_shared<ChrDaysOfWeek>("WeekDays", days);
}

RuleNodePtr createCndHolidaysData()
{
    return boost::make_shared<RuleDataInfo>("Holidays");
}

RuleNodePtr createCndLocationData(unsigned int location)
{
    return boost::make_shared<RuleSingleValue<unsigned int>>("Location", location);
}

RuleNodePtr createActFwdToData(const std::string& destination)
{
    return boost::make_shared<RuleSingleValue<std::string>>("ForwardTo", destination);
}

RuleNodePtr createActFwdVmData(eFwdGreeting greeting, bool disconnect)
{
    return boost::make_shared<ChrForwardToVm>("ForwardToVM", greeting, disconnect);
}

RuleNodePtr createActFindMeRejected()
{
    return boost::make_shared<RuleDataInfo>("Reject");
}

RuleNodePtr createActFindExt(const std::string& number)
{
    return boost::make_shared<ChrFindExt>("Ext", eChrFindExt::Number, static_cast<eChrPredefPhone>(0), number);
}

RuleNodePtr createActFindId(const std::string& phoneId)
{
    return boost::make_shared<ChrFindExt>("Id", eChrFindExt::PhoneId, static_cast<eChrPredefPhone>(0), phoneId);
}

RuleNodePtr createActFindAssigned(eChrPredefPhone phone)
{
    return boost::make_shared<ChrFindExt>("Assigned", eChrFindExt::Predefined, phone, std::string());
}

RuleNodePtr createActFindAll(bool all)
{
    return boost::make_shared<ChrFindExt>("All", eChrFindExt::All, static_cast<eChrPredefPhone>(0),
                                          all ? std::string("true") : std::string());
}

RuleNodePtr createActFindTo(const RuleNodeList& destinations)
{
    return boost::make_shared<ChrFindToContact>("To", destinations);
}

RuleNodePtr createActFindFor(unsigned int seconds)
{
    return boost::make_shared<RuleSingleValue<unsigned int>>("For", seconds);
}

RuleNodePtr createActFindAsk(eChrConnectType type)
{
    return boost::make_shared<RuleSingleValue<eChrConnectType>>("Ask", type);
}

RuleNodePtr createActFindTryCnt(const RuleNodePtr& to, const RuleNodePtr& seconds, const RuleNodePtr& ask)
{
    return boost::make_shared<ChrFindTryContact>("Try", to, seconds, ask);
}

RuleNodePtr createActFindMeBadData(const RuleNodePtr& action)
{
    return boost::make_shared<ChrFindMeBad>("Bad", action);
}

RuleNodePtr createActFindMeData(const RuleNodeList& tries, const RuleNodePtr& bad, bool updates)
{
    return boost::make_shared<ChrFindMe>("FindMe", tries, bad, updates);
}

RuleNodePtr createTriggers(const RuleNodeList& items)
{
    return boost::make_shared<ChrPart>("Triggers", items);
}

RuleNodePtr createConditions(const RuleNodeList& items)
{
    return boost::make_shared<ChrPart>("Conditions", items);
}

RuleNodePtr createActions(const RuleNodeList& items)
{
    return boost::make_shared<ChrPart>("Actions", items);
}

RuleNodePtr createChr(const std::string& ruleId, bool enabled, unsigned short number, const std::string& ruleName,
                      bool displayCallerId, const RuleNodePtr& triggers, const RuleNodePtr& conditions,
                      const RuleNodePtr& actions)
{
    return boost::make_shared<Chr>("Chr", ruleId, enabled, static_cast<short>(number), ruleName, displayCallerId,
                                   triggers, conditions, actions);
}
