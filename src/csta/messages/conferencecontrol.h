#pragma once

// Requests that act on running conferences: bring calls into a conference,
// mute participants and remove a participant.

#include "csta/messages/conferenceinfo.h"
#include "csta/messages/request.h"

#include <string>
#include <vector>

// One participant of a conference; groupId names the chat group of a
// chat-group conference and is empty otherwise.
struct ParticipantInfo
{
    std::wstring participId;
    std::wstring groupId;
};

// Root "JoinConf": the access id, then one "callId" per call.
class JoinCallsToConfRequest : public Request
{
public:
    JoinCallsToConfRequest(const std::wstring& accessId, const std::vector<std::wstring>& callIds);
    std::string toXml() const override;
    bool parse(const std::string& answer) override;

    std::wstring accessId;
    std::vector<std::wstring> callIds;
};

// Root "MuttingConf" holding the muting order.
class MuttingConfRequest : public Request
{
public:
    explicit MuttingConfRequest(const MuttingInfo& info);
    std::string toXml() const override;
    bool parse(const std::string& answer) override;

    MuttingInfo info;
};

// Root "CancelConfParticip": removes one participant.
class CancelConfParticipRequest : public Request
{
public:
    explicit CancelConfParticipRequest(const ParticipantInfo& info);
    std::string toXml() const override;
    // The PBX's result code "res" (GenericFailure when absent). False for a
    // text that is not XML and for the CSTA error answer.
    bool parse(const std::string& answer) override;
    ConferenceResponse* conferenceResponse() const { return responseAs<ConferenceResponse>(); }

    std::wstring participId;
    std::wstring groupId;
};
