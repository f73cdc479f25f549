#pragma once

// Device binding, device state and emergency call events. Parsed on the
// connector's worker thread.

#include "csta/events/standardeventparser.h"
#include "csta/messages/callenums.h"

#include <string>
#include <vector>

struct AssignParams
{
    std::string deviceId;  // empty: no device is bound any more
    CstaDeviceType type = CstaDeviceTypeDevice;
};

struct AssignByCallParams
{
    std::string deviceId;
    bool success = false;
};

struct DeviceStateParams
{
    std::string deviceId;
    bool active = false;
};

struct EmergencyCallUser
{
    std::string name;
    std::string ext;
};

struct EmergencyCall
{
    std::string startTime;
    std::string locationName;
    std::string deviceId;
    bool success = false;
    std::string failureCause;
    std::vector<EmergencyCallUser> users;
};

// Root "AssignDeviceInfo".
class AssignDeviceEvent : public EventParser
{
public:
    bool parse(const std::string& xml) override;
    void parseContent(_xmlXPathContext* const& context) override;
    AssignParams params;
};

// Root "AssignDeviceByCallEvent".
class AssignDeviceByCallEvent : public StandardEventParser
{
public:
    std::string baseName() const override { return "AssignDeviceByCall"; }
    PropertyMap properties() const override;
    void convertProperties() override;
    AssignByCallParams params;
    std::string successText;
};

// Root "DeviceStateChangedEvent".
class DeviceStateChangedEvent : public EventParser
{
public:
    bool parse(const std::string& xml) override;
    void parseAttributes(_xmlXPathContext* const& context) override;
    DeviceStateParams params;
};

// Root "EmergencyCallEvent". A text that is not XML is dropped rather than
// reported to the user as an emergency call without data.
class EmergencyCallEvent : public EventParser
{
public:
    bool parse(const std::string& xml) override;
    EmergencyCall params;
};
