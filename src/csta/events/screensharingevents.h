#pragma once

// Screen shares started and stopped (between users, in chat groups, with web
// visitors), the screen-sharing server and created video rooms. Parsed on the
// connector's worker thread.

#include "csta/events/standardeventparser.h"
#include "csta/messages/screensharing.h"

#include <memory>
#include <string>

// Root "StartScreenSharingEvent" unless a subclass says otherwise. Owns its
// parameter object; the dispatch delivers a pointer to it.
class ScreenSharingEventBase : public StandardEventParser
{
public:
    std::string baseName() const override { return "StartScreenSharing"; }
    PropertyMap properties() const override;
    void convertProperties() override;

    const ScreenSharingParams* paramsPointer() const { return m_params.get(); }

protected:
    explicit ScreenSharingEventBase(ScreenSharingParams* params) : m_params(params) {}

    std::unique_ptr<ScreenSharingParams> m_params;
    std::string roomId;
    std::string groupId;
};

class ScreenSharingStartedEvent : public ScreenSharingEventBase
{
public:
    ScreenSharingStartedEvent() : ScreenSharingEventBase(new StartScreenSharingParams) {}
    PropertyMap properties() const override;
    void convertProperties() override;

protected:
    std::string presenterNode;
};

class ScreenSharingStoppedEvent : public ScreenSharingEventBase
{
public:
    ScreenSharingStoppedEvent() : ScreenSharingEventBase(new ScreenSharingParams) {}
    std::string baseName() const override { return "StopScreenSharing"; }
};

class ImGroupScreenSharingStartedEvent : public ScreenSharingStartedEvent
{
public:
    std::string baseName() const override { return "ImGroupStartScreenSharing"; }
};

class ImGroupScreenSharingStoppedEvent : public ScreenSharingStoppedEvent
{
public:
    std::string baseName() const override { return "ImGroupStopScreenSharing"; }
};

// Root "ScreenSharingServerEvent".
class ScreenSharingServerEvent : public EventParser
{
public:
    bool parse(const std::string& xml) override;
    ScreenSharingServerParams params;
};

// Root "VideoRoomCreatedEvent" (the PBX's class name has three o's).
class VideoRooomCreatedEvent : public StandardEventParser
{
public:
    std::string baseName() const override { return "VideoRoomCreated"; }
    PropertyMap properties() const override;
    void convertProperties() override;
    AsyncVideoRoomParams params;

private:
    std::string type;
    std::string userId;
    std::string groupId;
    std::string roomId;
    std::string errCode;
};
