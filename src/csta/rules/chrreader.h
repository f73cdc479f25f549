#pragma once

// Readers of a call-handling rule received from the PBX: each takes a libxml2
// element of the rule document and returns the node its builder makes. They
// keep no reference to the document and report no errors: an absent element
// gives the default value, an unknown child is skipped. Numbers are read the
// same under any locale.

#include "csta/rules/chrbuilders.h"

#include <string>
#include <utility>
#include <vector>

struct _xmlNode;

// The whole rule from the element that holds its children ("chrInfo").
RuleNodePtr createChr(_xmlNode* rule);

std::string parseChrRuleId(_xmlNode* rule);
std::string parseChrName(_xmlNode* rule);
bool parseChrEnabled(_xmlNode* rule);
bool parseChrDisplayCid(_xmlNode* rule);
short parseChrNumber(_xmlNode* rule);

// The part named Triggers / Conditions / Actions among the rule's children;
// a part with no items when it is absent.
RuleNodePtr createTriggers(_xmlNode* rule);
RuleNodePtr createConditions(_xmlNode* rule);
RuleNodePtr createActions(_xmlNode* rule);
RuleNodeList parseTriggers(_xmlNode* part);
RuleNodeList parseConditions(_xmlNode* part);
// At most one action, by preference FindMe, ForwardTo, ForwardToVM, Reject.
RuleNodeList parseActions(_xmlNode* part);

RuleNodePtr createTrBusyData(_xmlNode* node);
RuleNodePtr createTrNoAnswerData(_xmlNode* node);
RuleNodePtr createTrAnyCallData(_xmlNode* node);
RuleNodePtr createCndPresenceData(_xmlNode* node);
RuleNodePtr createCndCallFromData(_xmlNode* node);
RuleNodePtr createCndDateRangeData(_xmlNode* node);
RuleNodePtr createCndTimeDayData(_xmlNode* node);
RuleNodePtr createCndDaysWeekData(_xmlNode* node);
RuleNodePtr createCndHolidaysData(_xmlNode* node);
RuleNodePtr createCndLocationData(_xmlNode* node);
RuleNodePtr createActFwdToData(_xmlNode* node);
RuleNodePtr createActFwdVmData(_xmlNode* node);
RuleNodePtr createActFindMeRejected(_xmlNode* node);
RuleNodePtr createActFindMeData(_xmlNode* findMe);
RuleNodePtr createActFindTryCnt(_xmlNode* tryElement);
RuleNodePtr createActFindTo(_xmlNode* wrapper);
RuleNodePtr createActFindFor(_xmlNode* forElement);
RuleNodePtr createActFindAsk(_xmlNode* askElement);
RuleNodePtr createActFindMeBadData(_xmlNode* bad);

// The text of a node (its text content; empty for null).
std::string parseSingleValue(_xmlNode* node);
std::vector<eChrPresence> parseCndPresenceData(_xmlNode* node);
std::vector<eWeekDays> parseCndDaysWeekData(_xmlNode* node);
std::vector<CallFromType> parseCndCallFromData(_xmlNode* node);
void parseCndDateRangeData(_xmlNode* first, std::string* from, std::string* to);
std::vector<std::pair<std::string, std::string>> parseCndTimeDayData(_xmlNode* node);
// Given the element whose first child holds the greeting code.
void parseActFwdVmData(_xmlNode* elem, eFwdGreeting* greeting, bool* disconnect);
std::vector<std::string> parseFindToExt(_xmlNode* ext);
std::vector<std::string> parseFindToId(_xmlNode* id);
std::vector<eChrPredefPhone> parseFindToAssigned(_xmlNode* assigned);
RuleNodeList parseActFindTryCnt(_xmlNode* findMe);
RuleNodePtr parseFindMeBad(_xmlNode* bad);
