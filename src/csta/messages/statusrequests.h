#pragma once

// The user's own presence, presence note and usage statistics. The PBX sends
// no answer to these that the client reads.

#include "csta/messages/request.h"

#include <cstdint>
#include <string>

// The presence of one user.
struct UserStatusParams
{
    std::string status;
    std::string presenceNote;
    std::string agentStatus;
    std::uint32_t kivStatus = 0;  // CSTAUserKivStatus flags
    std::uint32_t clients = 0;    // CSTAClientType flags
};

class SetStatusRequest : public Request
{
public:
    SetStatusRequest() = default;
    // automatic: the client changed the presence by itself, not on the
    // user's command.
    SetStatusRequest(const std::string& status, bool automatic) : status(status), automatic(automatic) {}
    std::string toXml() const override;
    bool parse(const std::string&) override { return true; }

    std::string status;
    bool automatic = false;
};

class SetStatusNoteRequest : public Request
{
public:
    SetStatusNoteRequest() = default;
    explicit SetStatusNoteRequest(const std::string& note) : note(note) {}
    std::string toXml() const override;
    bool parse(const std::string&) override { return true; }

    std::string note;
};

class LogUsageStatsRequest : public Request
{
public:
    LogUsageStatsRequest() = default;
    explicit LogUsageStatsRequest(const std::wstring& usageStats) : usageStats(usageStats) {}
    std::string toXml() const override;
    bool parse(const std::string&) override { return true; }

    std::wstring usageStats;
};
