#pragma once

// Session notices of the PBX: location changes, logout, device password,
// optional services and log settings. Parsed on the connector's worker thread.

#include "csta/events/eventparser.h"
#include "csta/messages/loginenums.h"
#include "csta/messages/protocolvalues.h"

#include <cstdint>
#include <string>
#include <vector>

struct _xmlXPathObject;

struct LocationChangedParams
{
    std::string id;
    LocationChangeType type = LocationChangeNone;
};

// Root "LocationChangedEvent".
class LocationChangedEvent : public EventParser
{
public:
    bool parse(const std::string& xml) override;
    LocationChangedParams params;
};

struct LogoutParams
{
    eLogoutCause cause = LogoutCauseNone;
};

// Root "Logout".
class LogoutEvent : public EventParser
{
public:
    bool parse(const std::string& xml) override;
    LogoutParams params;
};

struct _PswChanged
{
    std::string NewPsw;  // the device's new password: never logged
};

// Root "DevicePswChanged".
class PswChangedEvent : public EventParser
{
public:
    bool parse(const std::string& xml) override;
    _PswChanged params;
};

struct KivCapabParams
{
    std::uint32_t capabilities = 0;  // CSTAKivCapability flags
};

// Root "kivCapabEvent".
class KivCapabEvent : public EventParser
{
public:
    bool parse(const std::string& xml) override;
    void parseAttributes(_xmlXPathContext* const& context) override;
    KivCapabParams params;
};

struct LogGroupSetting
{
    std::wstring name;
    int level = 0;
};

struct _UpdateLogParams
{
    int logSizeMb = 0;
    std::vector<LogGroupSetting> groups;
};

// Root "UpdateLogEvent".
class UpdateLogEvent : public EventParser
{
public:
    // False for a text that is not XML.
    bool parse(const std::string& xml) override;
    static std::vector<LogGroupSetting> parseGroups(_xmlXPathObject* result);
    _UpdateLogParams params;
};
