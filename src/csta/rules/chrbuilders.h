#pragma once

// Builders of call-handling rule trees: one per element of the rule document,
// each making the node class that writes that element. The readers of a rule
// received from the PBX (chrreader.h) make their nodes through these.

#include "csta/rules/chrparts.h"

#include <string>
#include <utility>
#include <vector>

RuleNodePtr createTrBusyData();
RuleNodePtr createTrNoAnswerData(unsigned int seconds);
RuleNodePtr createTrAnyCallData();

RuleNodePtr createCndPresenceData(const std::vector<eChrPresence>& states);
RuleNodePtr createCndCallFromData(const std::vector<CallFromType>& sources);
RuleNodePtr createCndDateRangeData(const std::string& first, const std::string& last);
RuleNodePtr createCndTimeDayData(const std::vector<std::pair<std::string, std::string>>& spans);
RuleNodePtr createCndDaysWeekData(const std::vector<eWeekDays>& days);
RuleNodePtr createCndHolidaysData();
RuleNodePtr createCndLocationData(unsigned int location);

RuleNodePtr createActFwdToData(const std::string& destination);
RuleNodePtr createActFwdVmData(eFwdGreeting greeting, bool disconnect);
RuleNodePtr createActFindMeRejected();

RuleNodePtr createActFindExt(const std::string& number);
RuleNodePtr createActFindId(const std::string& phoneId);
RuleNodePtr createActFindAssigned(eChrPredefPhone phone);
RuleNodePtr createActFindAll(bool all);
RuleNodePtr createActFindTo(const RuleNodeList& destinations);
RuleNodePtr createActFindFor(unsigned int seconds);
RuleNodePtr createActFindAsk(eChrConnectType type);
RuleNodePtr createActFindTryCnt(const RuleNodePtr& to, const RuleNodePtr& seconds, const RuleNodePtr& ask);
RuleNodePtr createActFindMeBadData(const RuleNodePtr& action);
RuleNodePtr createActFindMeData(const RuleNodeList& tries, const RuleNodePtr& bad, bool updates);

RuleNodePtr createTriggers(const RuleNodeList& items);
RuleNodePtr createConditions(const RuleNodeList& items);
RuleNodePtr createActions(const RuleNodeList& items);

// The number is stored as a signed 16-bit value: 32768 to 65535 become
// negative and are written so.
RuleNodePtr createChr(const std::string& ruleId, bool enabled, unsigned short number, const std::string& ruleName,
                      bool displayCallerId, const RuleNodePtr& triggers, const RuleNodePtr& conditions,
                      const RuleNodePtr& actions);
