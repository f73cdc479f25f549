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

// Roots "VmNtfAdded" and "VmNtfUpdated": the notification rule in
// "VmNtfRule". Delivered with an empty rule when the document holds none;
// dropped when the text is not XML.
class VmNtfChangedEvent : public EventParser
{
public:
    bool parse(const std::string& xml) override;
    RuleChangedParams params;

protected:
    explicit VmNtfChangedEvent(const char* path) : m_path(path) {}

private:
    const char* m_path;
};

class VmNtfAddedEvent : public VmNtfChangedEvent
{
public:
    VmNtfAddedEvent() : VmNtfChangedEvent("/VmNtfAdded/VmNtfRule") {}
};

class VmNtfUpdatedEvent : public VmNtfChangedEvent
{
public:
    VmNtfUpdatedEvent() : VmNtfChangedEvent("/VmNtfUpdated/VmNtfRule") {}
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
