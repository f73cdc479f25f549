#include "csta/rules/chrparts.h"

#include <boost/pointer_cast.hpp>

namespace {

std::string tag(const std::string& name, const std::string& value)
{
    return RuleDataInfo::addVal2Tag(name, value);
}

std::string escaped(const std::string& text)
{
    return strConverters::toStr(text);
}

// The member wrapped in "elem" + its own name; an absent member writes nothing.
std::string wrapped(const RuleNodePtr& member)
{
    return member ? tag("elem" + member->name, member->serialize()) : std::string();
}

const char* flag(bool value)
{
    return value ? "true" : "false";
}

}  // namespace

Chr::Chr(const std::string& name, const std::string& ruleId, bool enabled, short number, const std::string& ruleName,
         bool displayCallerId, const RuleNodePtr& triggers, const RuleNodePtr& conditions, const RuleNodePtr& actions)
    : RuleDataInfo(name)
    , ruleId(ruleId)
    , enabled(enabled)
    , number(number)
    , ruleName(ruleName)
    , displayCallerId(displayCallerId)
    , triggers(triggers)
    , conditions(conditions)
    , actions(actions)
{
}

std::string Chr::serialize()
{
    std::string parts;
    for (const RuleNodePtr& part : {triggers, conditions, actions}) {
        if (part)
            parts += part->serialize();
    }
    return tag("name", escaped(ruleName)) + tag("enabled", flag(enabled)) + tag("number", std::to_string(number)) +
           tag("displayCid", flag(displayCallerId)) + tag(name, parts);
}

std::string ChrPart::serialize()
{
    std::string inner;
    for (const RuleNodePtr& item : items) {
        if (item)
            inner += item->serialize();
    }
    return tag(name, inner);
}

std::string ChrPresence::serialize()
{
    std::string inner;
    for (eChrPresence presence : presences)
        inner += tag("elem", std::to_string(static_cast<std::int32_t>(presence)));
    return tag(name, inner);
}

std::string ChrCallFrom::serialize()
{
    std::string inner;
    for (const CallFromType& source : sources) {
        switch (source.type) {
        case eChrCallType::Internal: inner += tag("elem", "Internal"); break;
        case eChrCallType::External: inner += tag("elem", "External"); break;
        default: inner += tag("elem", escaped(source.text)); break;
        }
    }
    return tag(name, inner);
}

std::string ChrDateRange::serialize()
{
    return tag(name, tag("elem", escaped(from)) + tag("elem", escaped(to)));
}

std::string ChrTimeOfDay::serialize()
{
    std::string inner;
    for (const auto& range : ranges)
        inner += tag("elem", escaped(range.first)) + tag("elem", escaped(range.second));
    return tag(name, inner);
}

std::string ChrDaysOfWeek::serialize()
{
    std::string inner;
    for (eWeekDays day : days)
        inner += tag("elem", std::to_string(static_cast<std::int32_t>(day)));
    return tag(name, inner);
}

std::string ChrForwardToVm::serialize()
{
    static const char* const codes[] = {"-3", "-2", "0", "1", "2", "3", "4"};
    const int g = static_cast<int>(greeting);
    std::string code = g >= 0 && g <= 6 ? codes[g] : "-3";
    if (disconnect)
        code += ".p";
    return tag(name, tag("elem", code));
}

std::string ChrFindExt::predef2Str(eChrPredefPhone phone)
{
    switch (phone) {
    case BoundPhone: return "bound";
    case HomePhone: return "home";
    case CellPhone: return "cell";
    case AllAssigned: return "assigned";
    }
    return std::string();
}

std::string ChrFindExt::serialize()
{
    std::string value;
    switch (kind) {
    case eChrFindExt::Number:
    case eChrFindExt::PhoneId:
    case eChrFindExt::All: value = text; break;
    case eChrFindExt::Predefined: value = predef2Str(predefinedPhone); break;
    }
    return value.empty() ? std::string() : tag("elem", escaped(value));
}

std::string ChrFindToContact::serialize()
{
    struct Group
    {
        std::string tag;
        std::string content;
        bool seen = false;
    };
    Group groups[4];
    for (const RuleNodePtr& node : destinations) {
        const auto ext = boost::dynamic_pointer_cast<ChrFindExt>(node);
        if (!ext)
            continue;
        const int kind = static_cast<int>(ext->kind);
        if (kind < 1 || kind > 4)
            continue;
        Group& group = groups[kind - 1];
        if (group.tag.empty())
            group.tag = ext->name;
        group.content += ext->serialize();
        group.seen = true;
    }
    static const char* const defaults[] = {"Ext", "Id", "Assigned", "All"};
    std::string inner;
    for (const Group& group : groups) {
        if (group.seen)
            inner += tag("elem" + group.tag, tag(group.tag, group.content));
    }
    for (int i = 0; i < 4; ++i) {
        if (!groups[i].seen)
            inner += tag(std::string("elem") + defaults[i], tag(defaults[i], std::string()));
    }
    return tag(name, inner);
}

std::vector<boost::shared_ptr<ChrFindExt>> ChrFindToContact::getExts() const
{
    std::vector<boost::shared_ptr<ChrFindExt>> out;
    out.reserve(destinations.size());
    for (const RuleNodePtr& node : destinations)
        out.push_back(boost::dynamic_pointer_cast<ChrFindExt>(node));
    return out;
}

std::string ChrFindTryContact::serialize()
{
    return tag(name, wrapped(findTo) + wrapped(findFor) + wrapped(findAsk));
}

boost::shared_ptr<ChrFindToContact> ChrFindTryContact::getFindToCnt() const
{
    return boost::dynamic_pointer_cast<ChrFindToContact>(findTo);
}

unsigned int ChrFindTryContact::getFindFor() const
{
    const auto seconds = boost::dynamic_pointer_cast<RuleSingleValue<unsigned int>>(findFor);
    return seconds ? seconds->value : 0;
}

eChrConnectType ChrFindTryContact::getFindAsk() const
{
    const auto ask = boost::dynamic_pointer_cast<RuleSingleValue<eChrConnectType>>(findAsk);
    return ask ? ask->value : Immediately;
}

ChrFindMeBad::ChrFindMeBad(const std::string& name, const RuleNodePtr& action)
    : RuleDataInfo(name)
    , action(action)
{
    if (!action)
        return;
    if (action->name == "ForwardToVM")
        badType = BadForwardToVm;
    else if (action->name == "Reject")
        badType = BadReject;
    else if (action->name == "ForwardTo")
        badType = BadForwardTo;
}

std::string ChrFindMeBad::serialize()
{
    return tag(name, wrapped(action));
}

boost::shared_ptr<RuleSingleValue<std::string>> ChrFindMeBad::getFwdTo() const
{
    return boost::dynamic_pointer_cast<RuleSingleValue<std::string>>(action);
}

boost::shared_ptr<ChrForwardToVm> ChrFindMeBad::getFwdVm() const
{
    return boost::dynamic_pointer_cast<ChrForwardToVm>(action);
}

std::string ChrFindMe::serialize()
{
    std::string inner;
    for (const RuleNodePtr& attempt : tries)
        inner += wrapped(attempt);
    inner += wrapped(bad);
    if (updates)
        inner += "<elem>Updates</elem>";
    return tag(name, inner);
}

std::vector<boost::shared_ptr<ChrFindTryContact>> ChrFindMe::getFindTry() const
{
    std::vector<boost::shared_ptr<ChrFindTryContact>> out;
    out.reserve(tries.size());
    for (const RuleNodePtr& attempt : tries)
        out.push_back(boost::dynamic_pointer_cast<ChrFindTryContact>(attempt));
    return out;
}

boost::shared_ptr<ChrFindMeBad> ChrFindMe::getBad() const
{
    return boost::dynamic_pointer_cast<ChrFindMeBad>(bad);
}
