#pragma once

// The node classes of a call-handling rule: the rule at the root, its three
// parts (triggers, conditions, actions) and one typed node per trigger,
// condition and action, with the find-me plan's own sub-tree. Each writes its
// element of the rule document through serialize().

#include "csta/rules/ruledatainfo.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// The application's presence states a rule may name, passed through unchanged.
enum eChrPresence : std::int32_t
{
};

// The kind of a call source. Scoped: the find-me destination kinds use the
// same names.
enum class eChrCallType : std::int32_t
{
    Number = 0,
    Internal = 1,
    External = 2
};

struct CallFromType
{
    eChrCallType type = eChrCallType::Number;
    std::string text;  // the phone number for Number
};

enum eFwdGreeting : std::int32_t
{
    NoGreeting = 0,
    SystemGreeting = 1,
    ActiveGreeting = 2,
    Greeting1 = 3,
    Greeting2 = 4,
    Greeting3 = 5,
    Greeting4 = 6
};

enum eChrPredefPhone : std::int32_t
{
    BoundPhone = 1,
    HomePhone = 2,
    CellPhone = 3,
    AllAssigned = 4
};

// The kind of a find-me destination; 0 is not a valid kind.
enum class eChrFindExt : std::int32_t
{
    Number = 1,     // element "Ext"
    PhoneId = 2,    // element "Id"
    Predefined = 3, // element "Assigned"
    All = 4         // element "All"
};

// Which action a find-me plan takes when no try reaches the user.
enum eBadType : std::int32_t
{
    BadForwardTo = 0,
    BadForwardToVm = 1,
    BadReject = 2
};

class Chr final : public RuleDataInfo
{
public:
    Chr(const std::string& name, const std::string& ruleId, bool enabled, short number, const std::string& ruleName,
        bool displayCallerId, const RuleNodePtr& triggers, const RuleNodePtr& conditions, const RuleNodePtr& actions);
    // The rule-level values, then the three parts inside the "Chr" element;
    // the rule id is not written.
    std::string serialize() override;

    std::string ruleId;
    bool enabled = false;
    std::int16_t number = 0;
    std::string ruleName;
    bool displayCallerId = false;
    RuleNodePtr triggers;
    RuleNodePtr conditions;
    RuleNodePtr actions;
};

// "Triggers", "Conditions" or "Actions": the items one after the other.
class ChrPart final : public RuleDataInfo
{
public:
    ChrPart(const std::string& name, const RuleNodeList& items) : RuleDataInfo(name), items(items) {}
    std::string serialize() override;

    RuleNodeList items;
};

class ChrPresence final : public RuleDataInfo
{
public:
    ChrPresence(const std::string& name, const std::vector<eChrPresence>& presences)
        : RuleDataInfo(name), presences(presences)
    {
    }
    std::string serialize() override;

    std::vector<eChrPresence> presences;
};

class ChrCallFrom final : public RuleDataInfo
{
public:
    ChrCallFrom(const std::string& name, const std::vector<CallFromType>& sources) : RuleDataInfo(name), sources(sources) {}
    std::string serialize() override;

    std::vector<CallFromType> sources;
};

class ChrDateRange final : public RuleDataInfo
{
public:
    ChrDateRange(const std::string& name, const std::string& from, const std::string& to)
        : RuleDataInfo(name), from(from), to(to)
    {
    }
    std::string serialize() override;

    std::string from;
    std::string to;
};

class ChrTimeOfDay final : public RuleDataInfo
{
public:
    ChrTimeOfDay(const std::string& name, const std::vector<std::pair<std::string, std::string>>& ranges)
        : RuleDataInfo(name), ranges(ranges)
    {
    }
    std::string serialize() override;

    std::vector<std::pair<std::string, std::string>> ranges;
};

class ChrDaysOfWeek final : public RuleDataInfo
{
public:
    ChrDaysOfWeek(const std::string& name, const std::vector<eWeekDays>& days) : RuleDataInfo(name), days(days) {}
    std::string serialize() override;

    std::vector<eWeekDays> days;
};

class ChrForwardToVm final : public RuleDataInfo
{
public:
    ChrForwardToVm(const std::string& name, eFwdGreeting greeting, bool disconnect)
        : RuleDataInfo(name), greeting(greeting), disconnect(disconnect)
    {
    }
    // The greeting code, with ".p" when the caller is disconnected after it.
    std::string serialize() override;

    eFwdGreeting greeting = NoGreeting;
    bool disconnect = false;
};

// One find-me destination. Writes only its "elem" (nothing for an empty
// value); the "To" node writes the element of its kind around it.
class ChrFindExt final : public RuleDataInfo
{
public:
    ChrFindExt(const std::string& name, eChrFindExt kind, eChrPredefPhone predefinedPhone, const std::string& text)
        : RuleDataInfo(name), kind(kind), predefinedPhone(predefinedPhone), text(text)
    {
    }
    std::string serialize() override;
    // "bound", "home", "cell", "assigned"; empty for any other value.
    static std::string predef2Str(eChrPredefPhone phone);

    eChrFindExt kind = eChrFindExt::Number;
    eChrPredefPhone predefinedPhone = static_cast<eChrPredefPhone>(0);
    std::string text;
};

// "To": the destinations grouped by kind; all four groups always appear,
// those with destinations first.
class ChrFindToContact final : public RuleDataInfo
{
public:
    ChrFindToContact(const std::string& name, const RuleNodeList& destinations)
        : RuleDataInfo(name), destinations(destinations)
    {
    }
    std::string serialize() override;
    // One entry per destination; an empty pointer for an entry of another class.
    std::vector<boost::shared_ptr<ChrFindExt>> getExts() const;

    RuleNodeList destinations;
};

class ChrFindTryContact final : public RuleDataInfo
{
public:
    ChrFindTryContact(const std::string& name, const RuleNodePtr& findTo, const RuleNodePtr& findFor,
                      const RuleNodePtr& findAsk)
        : RuleDataInfo(name), findTo(findTo), findFor(findFor), findAsk(findAsk)
    {
    }
    std::string serialize() override;
    boost::shared_ptr<ChrFindToContact> getFindToCnt() const;
    // 0 / Immediately when the member is absent or of another class.
    unsigned int getFindFor() const;
    eChrConnectType getFindAsk() const;

    RuleNodePtr findTo;
    RuleNodePtr findFor;
    RuleNodePtr findAsk;
};

class ChrFindMeBad final : public RuleDataInfo
{
public:
    // Sets badType from the action's element name; an empty action, or one
    // with another name, leaves forward-to.
    ChrFindMeBad(const std::string& name, const RuleNodePtr& action);
    std::string serialize() override;
    boost::shared_ptr<RuleSingleValue<std::string>> getFwdTo() const;
    boost::shared_ptr<ChrForwardToVm> getFwdVm() const;

    RuleNodePtr action;
    eBadType badType = BadForwardTo;
};

class ChrFindMe final : public RuleDataInfo
{
public:
    ChrFindMe(const std::string& name, const RuleNodeList& tries, const RuleNodePtr& bad, bool updates)
        : RuleDataInfo(name), tries(tries), bad(bad), updates(updates)
    {
    }
    std::string serialize() override;
    std::vector<boost::shared_ptr<ChrFindTryContact>> getFindTry() const;
    boost::shared_ptr<ChrFindMeBad> getBad() const;

    RuleNodeList tries;
    RuleNodePtr bad;
    bool updates = false;
};
