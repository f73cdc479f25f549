#pragma once

// Turns a call-handling rule tree back into plain values: one visitor
// callback per value, in a fixed order (the five rule values, the triggers,
// the conditions, then at most one action). Runs on the caller's thread.

#include "csta/rules/chrparts.h"

#include <boost/function.hpp>

#include <string>
#include <utility>
#include <vector>

struct ChrTraverse
{
    using Text = boost::function<void(const std::string&)>;
    using Flag = boost::function<void(bool)>;
    using Number = boost::function<void(unsigned int)>;
    using Plain = boost::function<void()>;
    using Presences = boost::function<void(const std::vector<eChrPresence>&)>;
    using Sources = boost::function<void(const std::vector<CallFromType>&)>;
    using DateRange = boost::function<void(const std::string&, const std::string&)>;
    using TimeRanges = boost::function<void(const std::vector<std::pair<std::string, std::string>>&)>;
    using Days = boost::function<void(const std::vector<eWeekDays>&)>;
    using ForwardToVm = boost::function<void(eFwdGreeting, bool)>;
    using FindMe = boost::function<void(const std::vector<boost::shared_ptr<ChrFindTryContact>>&,
                                        const boost::shared_ptr<ChrFindMeBad>&, bool)>;

    ChrTraverse(Text onRuleId, Text onName, Flag onEnabled, Number onNumber, Flag onDisplayCallerId,
                Plain onTriggerBusy, Number onTriggerNoAnswer, Plain onTriggerAnyCall, Presences onConditionPresence,
                Sources onConditionCallFrom, DateRange onConditionDateRange, TimeRanges onConditionTimeRange,
                Days onConditionWeekDays, Plain onConditionHolidays, Number onConditionLocation,
                Text onActionForwardTo, ForwardToVm onActionForwardToVm, FindMe onActionFindMe, Plain onActionReject);

    Text onRuleId;
    Text onName;
    Flag onEnabled;
    Number onNumber;  // sign-extended from 16 bits: -1 arrives as 4294967295
    Flag onDisplayCallerId;
    Plain onTriggerBusy;
    Number onTriggerNoAnswer;
    Plain onTriggerAnyCall;
    Presences onConditionPresence;
    Sources onConditionCallFrom;
    DateRange onConditionDateRange;
    TimeRanges onConditionTimeRange;
    Days onConditionWeekDays;
    Plain onConditionHolidays;
    Number onConditionLocation;
    Text onActionForwardTo;
    ForwardToVm onActionForwardToVm;
    FindMe onActionFindMe;
    Plain onActionReject;
};

// Calls the visitor for each value of the rule. Callbacks are called without
// a check: one that is needed but unset throws boost::bad_function_call.
// A node that is not what its element name says, or is missing, is passed
// over; a root that is not a rule calls nothing.
void traverseChr(const boost::shared_ptr<RuleDataInfo>& rule, const ChrTraverse& visitor);
