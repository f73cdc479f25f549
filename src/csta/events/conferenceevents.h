#pragma once

// The user's conferences: added, updated, deleted, participants joining,
// changing and leaving, about to start, started, expired; and the conference
// server information. Parsed on the connector's worker thread.

#include "csta/events/eventparser.h"
#include "csta/messages/conferenceinfo.h"

#include <string>

struct ConfChangedParams : ConferenceInfo
{
};

struct ConfDeletedParams
{
    std::string confId;
    std::string accessId;
};

struct ParticipChangedParams
{
    std::string confId;
    std::string accessId;
    std::string id;
    std::string callId;
    std::string participId;
    std::string name;
    std::string logonId;
    bool mute = false;
};

struct DelParticipParams
{
    std::string confId;
    std::string accessId;
    std::string id;
};

struct ConfAboutToStartParams
{
    std::string confId;
    int startIn = 0;
};

struct ConfIdParams
{
    std::string confId;
};

struct ConfServerInfo
{
    std::string extension;
    std::string DID;
    std::string inviteSubject;
    std::string inviteBody;
    std::string inviteKivmeeting;
};

struct ConfServerInfoParams : ConfServerInfo
{
};

// Roots "ConfAddEvent" and "ConfUpdEvent". A document that is not XML or
// holds no conference is dropped rather than delivered as a made-up
// conference "0".
class ConfChangedEventBase : public EventParser
{
public:
    bool parse(const std::string& xml) override;
    ConfChangedParams params;

protected:
    explicit ConfChangedEventBase(const char* root) : m_root(root) {}

private:
    const char* m_root;
};

class ConfAddedEvent : public ConfChangedEventBase
{
public:
    ConfAddedEvent() : ConfChangedEventBase("ConfAddEvent") {}
};

class ConfUpdatedEvent : public ConfChangedEventBase
{
public:
    ConfUpdatedEvent() : ConfChangedEventBase("ConfUpdEvent") {}
};

// Root "ConfDelEvent".
class ConfDeletedEvent : public EventParser
{
public:
    bool parse(const std::string& xml) override;
    ConfDeletedParams params;
};

// Roots "ConfAddParticipEvent" and "ConfUpdParticipEvent", told apart by the
// document's root element.
class ParticipChangedEvent : public EventParser
{
public:
    bool parse(const std::string& xml) override;
    ParticipChangedParams params;
};

// Root "ConfDelParticipEvent".
class ParticipDeletedEvent : public EventParser
{
public:
    bool parse(const std::string& xml) override;
    DelParticipParams params;
};

// Root "ConfAboutStartEvent".
class ConfAboutToStartEvent : public EventParser
{
public:
    bool parse(const std::string& xml) override;
    ConfAboutToStartParams params;
};

// Root "ConfStartedEvent".
class ConfStartedEvent : public EventParser
{
public:
    bool parse(const std::string& xml) override;
    ConfIdParams params;
};

// Root "ConfExpiredEvent".
class ConfExpiredEvent : public EventParser
{
public:
    bool parse(const std::string& xml) override;
    ConfIdParams params;
};

// Root "ConfServerInfoEvent".
class ConfServerInfoEvent : public EventParser
{
public:
    bool parse(const std::string& xml) override;
    ConfServerInfoParams params;
};

struct GetConfServerInfoResponse : ConferenceResponse
{
    ConfServerInfo info;
};

class GetConfServerInfoRequest : public StandardRequest
{
public:
    GetConfServerInfoRequest();
    std::string requestName() const override { return "GetConfServerInfo"; }
    // False for a text that is not XML and for the CSTA error answer.
    bool parse(const std::string& answer) override;
    void parseInfo(_xmlXPathContext* context, ConfServerInfo& info) const;
    GetConfServerInfoResponse* serverInfoResponse() const { return responseAs<GetConfServerInfoResponse>(); }
};
