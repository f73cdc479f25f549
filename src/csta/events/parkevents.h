#pragma once

// Changes of the PBX's list of parked calls. Parsed on the connector's worker
// thread; a document that is not XML is dropped rather than delivered empty.

#include "csta/events/eventparser.h"

#include <string>

struct _ParkInfoParams
{
    std::string channelId;
    std::string parkId;
    std::string callerId;
    std::string parkedBy;
    std::string startTime;
    std::string operatorId;
};

struct _ParkDeletedParams
{
    std::string channelId;
};

// Reads one parked-call record below prefix.
class ParkInfo : public EventParser
{
public:
    ParkInfo() = default;
    ParkInfo(const std::string& document, const std::string& prefix);
    bool parse(const std::string& xml) override;

    _ParkInfoParams params;
    std::string prefix;
    bool readable = false;
};

// Root "ParkAddedEvent".
class ParkAddedEvent : public EventParser
{
public:
    bool parse(const std::string& xml) override;
    ParkInfo info;
    _ParkInfoParams params;
};

// Root "ParkUpdatedEvent".
class ParkUpdatedEvent : public EventParser
{
public:
    bool parse(const std::string& xml) override;
    _ParkInfoParams params;
    ParkInfo info;
};

// Root "ParkDeletedEvent".
class ParkDeletedEvent : public EventParser
{
public:
    bool parse(const std::string& xml) override;
    _ParkDeletedParams params;
};
