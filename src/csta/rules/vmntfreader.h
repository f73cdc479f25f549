#pragma once

// Readers of a voicemail-notification rule received from the PBX. Each takes
// a libxml2 node of a document its caller owns, keeps nothing of it, and
// always returns a part: what is missing takes its default, unknown names are
// skipped, unknown value texts take value 0. Numbers are read the same under
// any locale.

#include "csta/rules/vmntfparts.h"

#include <cstdint>
#include <string>
#include <vector>

struct _xmlNode;

// The whole rule from the element holding "ruleId", "number", "name" and
// "VmNtf"; a rule without "VmNtf" reads as disabled with no parts.
RuleNodePtr createNtfRule(_xmlNode* ruleElement);
RuleNodePtr createMsgClass(_xmlNode* element);
RuleNodePtr createMsgMedia(_xmlNode* element);
RuleNodePtr createMsgFrom(_xmlNode* element);
RuleNodePtr createMsgOlderThan(_xmlNode* element);
RuleNodePtr createTimeOfDay(_xmlNode* element);
RuleNodePtr createDaysOfWeek(_xmlNode* element);
RuleNodePtr createIfUnread(_xmlNode* element);
RuleNodePtr createNtfInterval(_xmlNode* element);
RuleNodePtr createNtfNotify(_xmlNode* element);
RuleNodePtr createNtfTransport(_xmlNode* element);

// Given the first child of a rule element.
void parseNtfRule(_xmlNode* first, std::string* ruleId, std::uint16_t* number, bool* enabled, std::string* name,
                  RuleNodeList* parts);
