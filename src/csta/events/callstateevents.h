#pragma once

// The ECMA-323 call events of a monitored device besides delivered and
// established: diverted, held, started, cleared, originated, network reached,
// failed, retrieved, transferred, parked. Parsed on the connector's worker
// thread; a document that is not XML is dropped rather than delivered empty.

#include "csta/events/eventparser.h"
#include "csta/messages/callenums.h"

#include <cstdint>
#include <map>
#include <string>

struct CallEventCommon
{
    std::string monitorCrossRefID;
    std::string callID;
    std::string deviceID;
    std::string cause;
    CstaCallState state = CallStateNull;
    CstaCallDirection direction = CallDirectionNone;
};

struct CallEventCommands : CallEventCommon
{
    std::uint64_t cmdsAllowed = 0;
    std::map<CstaCallCmd, CstaCallCmdVia> cmdsVia;
    std::int64_t callTypeFlags = 0;
};

struct HoldParams : CallEventCommands
{
    std::string holdingDevice;
};

struct RetrievedParams : CallEventCommands
{
    std::string retrievingDevice;
};

struct DivertedParams : CallEventCommands
{
    std::string divertingDevice;
    std::string newDestination;
};

struct OriginatedParams : CallEventCommands
{
    std::string callingDevice;
    std::string calledDevice;
};

struct NetworkReachedParams : CallEventCommon
{
    std::string networkInterfaceUsed;
    std::string callingDevice;
    std::string calledDevice;
};

struct FailedParams : CallEventCommon
{
    std::string callingDevice;
    std::string calledDevice;
};

struct ServiceInitParams : CallEventCommon
{
    std::string initiatingDevice;
};

struct ClearedParams : CallEventCommon
{
    std::string releasingDevice;
};

struct TransferredParams
{
    std::string monitorCrossRefID;
    std::wstring callID;
    std::wstring deviceID;
    std::string transferringDevice;
    std::string transferredToDevice;
    std::string localConnectionInfo;
    std::string cause;
};

struct ParkedParams
{
    std::string monitorCrossRefID;
    std::string parkID;
};

// Roots "HeldEvent" and "HoldEvent".
class HoldEvent : public EventParser
{
public:
    bool parse(const std::string& xml) override;
    HoldParams params;
};

// Roots "RetrievedEvent" and "RetrieveEvent".
class RetrievedEvent : public EventParser
{
public:
    bool parse(const std::string& xml) override;
    RetrievedParams params;
};

class DivertedEvent : public EventParser
{
public:
    bool parse(const std::string& xml) override;
    DivertedParams params;
};

class ServiceInitiatedEvent : public EventParser
{
public:
    bool parse(const std::string& xml) override;
    ServiceInitParams params;
};

class ConnectionClearedEvent : public EventParser
{
public:
    bool parse(const std::string& xml) override;
    ClearedParams params;
};

class OriginatedEvent : public EventParser
{
public:
    bool parse(const std::string& xml) override;
    OriginatedParams params;
};

class NetworkReachedEvent : public EventParser
{
public:
    bool parse(const std::string& xml) override;
    NetworkReachedParams params;
};

class FailedEvent : public EventParser
{
public:
    bool parse(const std::string& xml) override;
    FailedParams params;
};

// Root "TransferedEvent" (the PBX's spelling); no event name leads to it.
class TransferredEvent : public EventParser
{
public:
    bool parse(const std::string& xml) override;
    TransferredParams params;
};

// Root "callParkInfo".
class ParkedEvent : public EventParser
{
public:
    bool parse(const std::string& xml) override;
    ParkedParams params;
};
