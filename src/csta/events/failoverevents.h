#pragma once

// The paired-node document ("PairedNodeChangedEvent"), the failover command
// ("command") and the client-update offer ("UpdateInfoEvent"). Parsed on the
// connector's worker thread.

#include "csta/events/eventparser.h"
#include "csta/messages/failovermessages.h"

#include <cstdint>
#include <map>
#include <string>

struct FailoverCmd
{
    FailoverCmdType type = FailoverCmdNone;
    FailoverCmdRule rule = FailoverRuleNone;
    int id = 0;
};

struct CSTAPairedNode
{
    std::string fqdn;
    int delay = 0;
};

struct ClientUpdateParams
{
    std::map<ClientUpdateMoment, ClientUpdateMode> modes;
    std::string version;
    ClientVersionControl versionControl = VersionControlNone;
    std::string url;
    std::int64_t urlValidUntil = 0;
    std::string description;
};

class PairedNodeEvent : public EventParser
{
public:
    bool parse(const std::string& xml) override;
    void parseContent(_xmlXPathContext* const& context) override;
    CSTAPairedNode params;
};

class FailoverCmdEvent : public EventParser
{
public:
    bool parse(const std::string& xml) override;
    void parseAttributes(_xmlXPathContext* const& context) override;
    FailoverCmd params;
};

class ClientUpdateEvent : public EventParser
{
public:
    bool parse(const std::string& xml) override;
    void parseContent(_xmlXPathContext* const& context) override;
    ClientUpdateParams params;
};
