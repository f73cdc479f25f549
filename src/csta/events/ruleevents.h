#pragma once

// Notices about the user's call-handling ("Chr...") and voicemail-notification
// ("VmNtf...") rules. Parsed on the connector's worker thread.

#include "csta/events/eventparser.h"
#include "csta/rules/ruledatainfo.h"

#include <boost/shared_ptr.hpp>

#include <string>

struct ChrStatusParams
{
    bool chPresent = false;
    bool chActive = false;
};

// A rule added or changed; empty when no rule could be read.
struct RuleChangedParams
{
    boost::shared_ptr<RuleDataInfo> rule;
};

struct RuleDeletedParams
{
    std::string ruleId;
};

// Root "ChrStatusChanged".
class ChrStatusChangedEvent : public EventParser
{
public:
    bool parse(const std::string& xml) override;
    ChrStatusParams params;
};

// Root "ChrChanged": the changed call-handling rule in "chrInfo". Not
// delivered when the document or the rule cannot be read, or when the rule is
// numbered -10.
class ChrChangedEvent : public EventParser
{
public:
    bool parse(const std::string& xml) override;
    RuleChangedParams params;
};

// Root "ChrDeleted".
class ChrDeletedEvent : public EventParser
{
public:
    bool parse(const std::string& xml) override;
    RuleDeletedParams params;
};

// Root "VmNtfDeleted".
class VmNtfDeletedEvent : public EventParser
{
public:
    bool parse(const std::string& xml) override;
    RuleDeletedParams params;
};
