#include "csta/messages/failovermessages.h"

#include "csta/xml/xmlwriting.h"

std::string failoverCmdType2Str(const FailoverCmdType& value)
{
    return value == FailoverCmdComeHere ? "Comehere" : "";
}

std::string failoverCmdRule2Str(const FailoverCmdRule& value)
{
    return value == FailoverRuleNow ? "Now" : "";
}

std::string clientUpdateMode2Str(ClientUpdateMode value)
{
    switch (value) {
    case ClientUpdateForce: return "Force";
    case ClientUpdateOptional: return "Optional";
    }
    return std::string();
}

std::string clientUpdateMoment2Str(ClientUpdateMoment value)
{
    switch (value) {
    case ClientUpdateAtStart: return "AtStart";
    case ClientUpdateDuringWork: return "DuringWork";
    }
    return std::string();
}

std::string clientVersionControl2Str(ClientVersionControl value)
{
    switch (value) {
    case VersionControlNewest: return "Newest";
    case VersionControlOldest: return "Oldest";
    case VersionControlManual: return "Manual";
    default: return std::string();
    }
}

FailoverCmdType str2FailoverCmdType(const std::string& text)
{
    return text == "Comehere" ? FailoverCmdComeHere : FailoverCmdNone;
}

FailoverCmdRule str2FailoverCmdRule(const std::string& text)
{
    return text == "Now" ? FailoverRuleNow : FailoverRuleNone;
}

ClientVersionControl str2ClientVersionControl(const std::string& text)
{
    if (text == "Newest")
        return VersionControlNewest;
    if (text == "Oldest")
        return VersionControlOldest;
    if (text == "Manual")
        return VersionControlManual;
    return VersionControlNone;
}

std::string FailoverCmdAckRequest::toXml() const
{
    return requestXml("commandAck", std::string(), " id=\"" + std::to_string(id) + "\"", true);
}
