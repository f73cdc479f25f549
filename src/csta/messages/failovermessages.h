#pragma once

// Acknowledgement of the PBX's failover command.

#include "csta/messages/requestiface.h"

#include <cstdint>
#include <string>

enum FailoverCmdType { FailoverCmdNone = 0, FailoverCmdComeHere = 1 };
enum FailoverCmdRule { FailoverRuleNone = 0, FailoverRuleNow = 1 };
enum ClientUpdateMode { ClientUpdateForce = 0, ClientUpdateOptional = 1 };
enum ClientUpdateMoment { ClientUpdateAtStart = 0, ClientUpdateDuringWork = 1 };
enum ClientVersionControl { VersionControlNone = 0, VersionControlNewest = 1, VersionControlOldest = 2, VersionControlManual = 3 };

std::string failoverCmdType2Str(const FailoverCmdType& value);
std::string failoverCmdRule2Str(const FailoverCmdRule& value);
std::string clientUpdateMode2Str(ClientUpdateMode value);
std::string clientUpdateMoment2Str(ClientUpdateMoment value);
std::string clientVersionControl2Str(ClientVersionControl value);
FailoverCmdType str2FailoverCmdType(const std::string& text);
FailoverCmdRule str2FailoverCmdRule(const std::string& text);
ClientVersionControl str2ClientVersionControl(const std::string& text);

// Sent without waiting for an answer.
class FailoverCmdAckRequest : public RequestIface
{
public:
    explicit FailoverCmdAckRequest(std::uint32_t id = 0) : id(id) {}
    std::string toXml() const override;
    std::uint32_t id;
};
