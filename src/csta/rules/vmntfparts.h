#pragma once

// The parts of a voicemail-notification rule and their builders: the rule
// ("VmNtf") holds its enabled flag and a list of parts (conditions, the
// action on unread messages, transports), each writing its own element.

#include "csta/rules/ruledatainfo.h"

#include <cstdint>
#include <string>
#include <vector>

class VmNtfRule final : public RuleDataInfo
{
public:
    VmNtfRule(const std::string& name, const std::string& ruleId, std::uint16_t number, bool enabled,
              const std::string& ruleName, const RuleNodeList& parts);
    // "Enabled", then every part in order, inside "VmNtf". The id, number and
    // name are written by the requests that carry the rule.
    std::string serialize() override;

    std::string ruleId;
    std::uint16_t number = 0;
    bool enabled = false;
    std::string ruleName;
    RuleNodeList parts;
};

class VmNtfMsgTimeOfDay final : public RuleDataInfo
{
public:
    VmNtfMsgTimeOfDay(const std::string& name, const std::string& from, const std::string& to)
        : RuleDataInfo(name), from(from), to(to)
    {
    }
    std::string serialize() override;

    std::string from;
    std::string to;
};

class VmNtfInterval final : public RuleDataInfo
{
public:
    VmNtfInterval(const std::string& name, std::uint16_t period, const std::string& startFrom)
        : RuleDataInfo(name), period(period), startFrom(startFrom)
    {
    }
    std::string serialize() override;

    std::uint16_t period = 0;  // hours
    std::string startFrom;
};

class VmNtfTransport final : public RuleDataInfo
{
public:
    VmNtfTransport(const std::string& name, eNtfTransport transport, const std::vector<std::string>& destinations,
                   eNtfCallMethod callMethod, bool toAttach, std::uint16_t attempts, std::uint16_t pause)
        : RuleDataInfo(name), transport(transport), destinations(destinations), callMethod(callMethod),
          toAttach(toAttach), attempts(attempts), pause(pause)
    {
    }
    std::string serialize() override;

    eNtfTransport transport = eNtfTransport::EMail;
    std::vector<std::string> destinations;
    eNtfCallMethod callMethod = eNtfCallMethod::Simultaneously;
    bool toAttach = false;
    std::uint16_t attempts = 0;
    std::uint16_t pause = 0;  // minutes
};

RuleNodePtr createMsgClass(const std::vector<eMsgClass>& classes);
RuleNodePtr createMsgMedia(eMsgMedia media);
RuleNodePtr createMsgFrom(const std::vector<std::string>& senders);
RuleNodePtr createMsgOlderThan(unsigned int seconds);
RuleNodePtr createTimeOfDay(const std::string& from, const std::string& to);
RuleNodePtr createDaysOfWeek(const std::vector<eWeekDays>& days);
RuleNodePtr createIfUnread(eNtfUnread action);
RuleNodePtr createNtfInterval(std::uint16_t period, const std::string& startFrom);
RuleNodePtr createNtfTransport(eNtfTransport transport, const std::vector<std::string>& destinations,
                               eNtfCallMethod callMethod, bool toAttach, std::uint16_t attempts, std::uint16_t pause);
RuleNodePtr createNtfNotify(const RuleNodeList& transports);
RuleNodePtr createNtfRule(const std::string& ruleId, std::uint16_t number, bool enabled, const std::string& name,
                          const RuleNodeList& parts);
