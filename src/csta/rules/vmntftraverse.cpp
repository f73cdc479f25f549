#include "csta/rules/vmntftraverse.h"

#include <boost/pointer_cast.hpp>

VmNtfTraverse::VmNtfTraverse(Text onRuleId, Text onName, Flag onEnabled, Number16 onNumber, Classes onMessageClass,
                             Media onMessageMedia, Texts onMessageFrom, Age onMessageOlderThan, TimeOfDay onTimeOfDay,
                             Days onDaysOfWeek, Unread onIfUnread, Interval onInterval, Notify onNotify)
    : onRuleId(std::move(onRuleId))
    , onName(std::move(onName))
    , onEnabled(std::move(onEnabled))
    , onNumber(std::move(onNumber))
    , onMessageClass(std::move(onMessageClass))
    , onMessageMedia(std::move(onMessageMedia))
    , onMessageFrom(std::move(onMessageFrom))
    , onMessageOlderThan(std::move(onMessageOlderThan))
    , onTimeOfDay(std::move(onTimeOfDay))
    , onDaysOfWeek(std::move(onDaysOfWeek))
    , onIfUnread(std::move(onIfUnread))
    , onInterval(std::move(onInterval))
    , onNotify(std::move(onNotify))
{
}

namespace {

template <typename T>
boost::shared_ptr<T> as(const RuleNodePtr& node)
{
    return boost::dynamic_pointer_cast<T>(node);
}

}  // namespace

void traverseVmNtf(const boost::shared_ptr<RuleDataInfo>& rule, const VmNtfTraverse& visitor)
{
    const boost::shared_ptr<VmNtfRule> ntf = boost::dynamic_pointer_cast<VmNtfRule>(rule);
    if (!ntf)
        return;
    visitor.onRuleId(ntf->ruleId);
    visitor.onName(ntf->ruleName);
    visitor.onEnabled(ntf->enabled);
    visitor.onNumber(ntf->number);
    for (const RuleNodePtr& part : ntf->parts) {
        if (!part)
            continue;
        const std::string& name = part->name;
        if (name == "MessageClass") {
            if (const auto node = as<RuleCollection<eMsgClass>>(part))
                visitor.onMessageClass(std::vector<eMsgClass>(node->values));
        } else if (name == "MessageMedia") {
            if (const auto node = as<RuleSingleValue<eMsgMedia>>(part))
                visitor.onMessageMedia(node->value);
        } else if (name == "MessageFrom") {
            if (const auto node = as<RuleCollection<std::string>>(part))
                visitor.onMessageFrom(std::vector<std::string>(node->values));
        } else if (name == "MessageOlderThan") {
            if (const auto node = as<RuleSingleValue<unsigned int>>(part))
                visitor.onMessageOlderThan(node->value);
        } else if (name == "WhenTimeOfDay") {
            if (const auto node = as<VmNtfMsgTimeOfDay>(part))
                visitor.onTimeOfDay(std::string(node->from), std::string(node->to));
        } else if (name == "DaysOfWeek") {
            if (const auto node = as<RuleCollection<eWeekDays>>(part))
                visitor.onDaysOfWeek(std::vector<eWeekDays>(node->values));
        } else if (name == "IfUnread") {
            if (const auto node = as<RuleSingleValue<eNtfUnread>>(part))
                visitor.onIfUnread(node->value);
        } else if (name == "NotifInterval") {
            if (const auto node = as<VmNtfInterval>(part))
                visitor.onInterval(node->period, std::string(node->startFrom));
        } else if (name == "Notify") {
            if (const auto node = as<RuleCollection<RuleNodePtr>>(part)) {
                const RuleNodeList members = node->values;
                std::vector<boost::shared_ptr<VmNtfTransport>> transports;
                transports.reserve(members.size());
                for (const RuleNodePtr& member : members)
                    transports.push_back(as<VmNtfTransport>(member));
                visitor.onNotify(transports);
            }
        }
    }
}
