#pragma once

// The life of a chat group's conference: record changes, the video room,
// participants joining, changing, being invited and leaving, the active
// speaker and the participant list. Parsed on the connector's worker thread.

#include "csta/events/eventparser.h"
#include "csta/messages/groupconference.h"

#include <string>

struct _xmlNode;

class AbstractImGroupConferenceEvent : public EventParser
{
public:
    // Reads the conference record under basePath ("/" + root + "/"); false
    // only for a text that is not XML.
    bool parseConference(const std::string& xml, const std::string& basePath, ImGroupConferenceChangedParams& params);
};

class AbstractImGroupConfParticipantEvent : public AbstractImGroupConferenceEvent
{
public:
    static void parseParticipant(_xmlNode* node, ImGroupConfParticipantBase* participant);
    // True when the path selects exactly one element, which is then read.
    bool parseParticipant(const std::string& xml, const std::string& xpath, ImGroupConfParticipantBase* participant);
};

// Root "ImGroupConferenceChanged".
class ImGroupConferenceChangedEvent : public AbstractImGroupConferenceEvent
{
public:
    bool parse(const std::string& xml) override;
    ImGroupConferenceChangedParams params;
};

// Root "ImGroupConferenceVRCreated".
class ImGroupConferenceVideoRoomReadyEvent : public AbstractImGroupConferenceEvent
{
public:
    bool parse(const std::string& xml) override;
    ImGroupConferenceChangedParams params;
};

class ImGroupConfParticipChangedEventBase : public AbstractImGroupConfParticipantEvent
{
public:
    bool parse(const std::string& xml) override;
    ImGroupConfParticipChangedParams params;

protected:
    explicit ImGroupConfParticipChangedEventBase(const char* root) : m_root(root) {}

private:
    const char* m_root;
};

// Root "ImGroupConfParticipAdded".
class ImGroupConfParticipAddedEvent : public ImGroupConfParticipChangedEventBase
{
public:
    ImGroupConfParticipAddedEvent() : ImGroupConfParticipChangedEventBase("ImGroupConfParticipAdded") {}
};

// Root "ImGroupConfParticipUpdated".
class ImGroupConfParticipUpdatedEvent : public ImGroupConfParticipChangedEventBase
{
public:
    ImGroupConfParticipUpdatedEvent() : ImGroupConfParticipChangedEventBase("ImGroupConfParticipUpdated") {}
};

// Root "ImGroupConfParticipInvited".
class ImGroupInvitedConfParticipEvent : public AbstractImGroupConfParticipantEvent
{
public:
    bool parse(const std::string& xml) override;
    ImGroupInvitedConfParticipChangedParams params;
};

// Root "ImGroupConfParticipantsEvent".
class ImGroupConfParticipantsEvent : public AbstractImGroupConfParticipantEvent
{
public:
    bool parse(const std::string& xml) override;
    ImGroupConfParticipantsParams params;
};

class ImGroupConfSimpleParticipEvent : public AbstractImGroupConfParticipantEvent
{
public:
    explicit ImGroupConfSimpleParticipEvent(const std::string& root) : m_root(root) {}
    bool parse(const std::string& xml) override;
    ImGroupConfSimpleParticipParams params;

private:
    std::string m_root;
};

// Root "ImGroupConfParticipRemoved".
class ImGroupConfParticipRemovedEvent : public ImGroupConfSimpleParticipEvent
{
public:
    ImGroupConfParticipRemovedEvent() : ImGroupConfSimpleParticipEvent("ImGroupConfParticipRemoved") {}
};

// Root "ImGroupConfSpeakerChanged".
class ImGroupConfSpeakerEvent : public ImGroupConfSimpleParticipEvent
{
public:
    ImGroupConfSpeakerEvent() : ImGroupConfSimpleParticipEvent("ImGroupConfSpeakerChanged") {}
};
