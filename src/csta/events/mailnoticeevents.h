#pragma once

// Voicemail send results, mailbox node changes, voicemail played on the desk
// phone, and greeting notices. Parsed on the connector's worker thread.

#include "csta/events/eventparser.h"
#include "csta/messages/receivemessages.h"

#include <string>
#include <vector>

// "" and "greeting" 3, "greetingAA" 4, "nameRecorded" 5, any other text 0.
eGreetType strToGreetType(const std::string& text);

struct _UnsentInfo
{
    std::string mailId;
    std::string res;
};

struct _MailSendParams
{
    std::string mailId;
    std::string overallRes;
    std::vector<_UnsentInfo> unsent;
};

struct _MailboxNodeChanged
{
    std::string ownerId;
    eOwnerType ownerType = OwnerUser;
    int switchTimeoutSec = 0;
};

enum VmOnDeviceState { VodDialing = 0, VodConnected = 1, VodPlaying = 2, VodRecording = 3, VodDestroyed = 4, VodUnknown = 5 };

VmOnDeviceState toVmOnDeviceState(const std::string& text);

struct VmOnDeviceStateParams
{
    std::string mailId;
    MediaType mediaType = MediaUndefined;
    std::string cause;
    VmOnDeviceState state = VodUnknown;
};

struct _GreetingInfoParams
{
    std::string monitorCrossRefID;
    std::string name;
    eGreetType type = GreetTypeUnknown;
    int index = 0;
    std::string ownerId;
    eOwnerType ownerType = OwnerUser;
};

// Root "MailSendEvent".
class MailSendEvent : public EventParser
{
public:
    bool parse(const std::string& xml) override;
    static std::vector<_UnsentInfo> parseUnsent(const std::string& xml);
    _MailSendParams params;
};

// Root "MailboxNodeChanged".
class MailboxNodeChanged : public EventParser
{
public:
    bool parse(const std::string& xml) override;
    _MailboxNodeChanged params;
};

// Root "VmOnDeviceStateEvent".
class VODStateEvent : public EventParser
{
public:
    bool parse(const std::string& xml) override;
    VmOnDeviceStateParams params;
};

// Roots "GreetingReadyEvent", "GreetingActiveEvent", "GreetingDeleteEvent".
class GreetInfoEvent : public EventParser
{
public:
    explicit GreetInfoEvent(const std::string& eventName) : m_rootPath("/" + eventName) {}
    bool parse(const std::string& xml) override;
    void parseAttributes(_xmlXPathContext* const& context) override;
    _GreetingInfoParams params;

private:
    std::string m_rootPath;
};
