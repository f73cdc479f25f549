#include "csta/rules/chrtraverse.h"

#include <boost/pointer_cast.hpp>

#include <cstdint>

ChrTraverse::ChrTraverse(Text onRuleId, Text onName, Flag onEnabled, Number onNumber, Flag onDisplayCallerId,
                         Plain onTriggerBusy, Number onTriggerNoAnswer, Plain onTriggerAnyCall,
                         Presences onConditionPresence, Sources onConditionCallFrom, DateRange onConditionDateRange,
                         TimeRanges onConditionTimeRange, Days onConditionWeekDays, Plain onConditionHolidays,
                         Number onConditionLocation, Text onActionForwardTo, ForwardToVm onActionForwardToVm,
                         FindMe onActionFindMe, Plain onActionReject)
    : onRuleId(std::move(onRuleId))
    , onName(std::move(onName))
    , onEnabled(std::move(onEnabled))
    , onNumber(std::move(onNumber))
    , onDisplayCallerId(std::move(onDisplayCallerId))
    , onTriggerBusy(std::move(onTriggerBusy))
    , onTriggerNoAnswer(std::move(onTriggerNoAnswer))
    , onTriggerAnyCall(std::move(onTriggerAnyCall))
    , onConditionPresence(std::move(onConditionPresence))
    , onConditionCallFrom(std::move(onConditionCallFrom))
    , onConditionDateRange(std::move(onConditionDateRange))
    , onConditionTimeRange(std::move(onConditionTimeRange))
    , onConditionWeekDays(std::move(onConditionWeekDays))
    , onConditionHolidays(std::move(onConditionHolidays))
    , onConditionLocation(std::move(onConditionLocation))
    , onActionForwardTo(std::move(onActionForwardTo))
    , onActionForwardToVm(std::move(onActionForwardToVm))
    , onActionFindMe(std::move(onActionFindMe))
    , onActionReject(std::move(onActionReject))
{
}

namespace {

const RuleNodeList& itemsOf(const RuleNodePtr& part)
{
    static const RuleNodeList none;
    const auto* p = dynamic_cast<const ChrPart*>(part.get());
    return p ? p->items : none;
}

template <typename T>
boost::shared_ptr<T> as(const RuleNodePtr& node)
{
    return boost::dynamic_pointer_cast<T>(node);
}

}  // namespace

void traverseChr(const boost::shared_ptr<RuleDataInfo>& rule, const ChrTraverse& visitor)
{
    const boost::shared_ptr<Chr> chr = boost::dynamic_pointer_cast<Chr>(rule);
    if (!chr)
        return;
    visitor.onRuleId(chr->ruleId);
    visitor.onName(chr->ruleName);
    visitor.onEnabled(chr->enabled);
    visitor.onNumber(static_cast<unsigned int>(static_cast<std::int32_t>(chr->number)));
    visitor.onDisplayCallerId(chr->displayCallerId);

    for (const RuleNodePtr& item : itemsOf(chr->triggers)) {
        if (!item)
            continue;
        if (item->name == "Busy") {
            visitor.onTriggerBusy();
        } else if (item->name == "NoAnswer") {
            if (const auto seconds = as<RuleSingleValue<unsigned int>>(item))
                visitor.onTriggerNoAnswer(seconds->value);
        } else if (item->name == "AnyCall") {
            visitor.onTriggerAnyCall();
        }
    }

    for (const RuleNodePtr& item : itemsOf(chr->conditions)) {
        if (!item)
            continue;
        const std::string& name = item->name;
        if (name == "Presence") {
            if (const auto node = as<ChrPresence>(item))
                visitor.onConditionPresence(std::vector<eChrPresence>(node->presences));
        } else if (name == "CallFrom") {
            if (const auto node = as<ChrCallFrom>(item))
                visitor.onConditionCallFrom(std::vector<CallFromType>(node->sources));
        } else if (name == "DateRange") {
            if (const auto node = as<ChrDateRange>(item))
                visitor.onConditionDateRange(node->from, node->to);
        } else if (name == "TimeFrame") {
            if (const auto node = as<ChrTimeOfDay>(item))
                visitor.onConditionTimeRange(std::vector<std::pair<std::string, std::string>>(node->ranges));
        } else if (name == "WeekDays") {
            if (const auto node = as<ChrDaysOfWeek>(item))
                visitor.onConditionWeekDays(std::vector<eWeekDays>(node->days));
        } else if (name == "Holidays") {
            visitor.onConditionHolidays();
        } else if (name == "Location") {
            if (const auto node = as<RuleSingleValue<unsigned int>>(item))
                visitor.onConditionLocation(node->value);
        }
    }

    const RuleNodeList& actions = itemsOf(chr->actions);
    if (actions.empty() || !actions.front())
        return;
    const RuleNodePtr& action = actions.front();
    if (action->name == "ForwardTo") {
        if (const auto node = as<RuleSingleValue<std::string>>(action))
            visitor.onActionForwardTo(node->value);
    } else if (action->name == "ForwardToVM") {
        if (const auto node = as<ChrForwardToVm>(action))
            visitor.onActionForwardToVm(node->greeting, node->disconnect);
    } else if (action->name == "FindMe") {
        if (const auto node = as<ChrFindMe>(action))
            visitor.onActionFindMe(node->getFindTry(), node->getBad(), node->updates);
    } else if (action->name == "Reject") {
        visitor.onActionReject();
    }
}
