#pragma once

// One call as the PBX reports it, with its parties and attached data.

#include "csta/messages/callenums.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// A PBX entity acting on or owning one side of a call.
struct KivPartyRef
{
    std::string id;
    CstaCallServiceClass serviceClass = SERVICE_UNDEFINED;
};

// One side of a call.
struct CallDeviceParams
{
    std::string deviceIdentifier;
    std::string displayName;
    CstaCallAddressSpace addressSpace = AddressSpaceNone;
    CstaCallServiceClass serviceClass = SERVICE_UNDEFINED;
    std::string physical;
    KivPartyRef actor;
    KivPartyRef owner;
    bool bound = false;
};

// One value of the call attached data.
struct CadDataKiv
{
    std::string name;
    std::string type;
    std::string value;
};

struct CallParams
{
    std::string monitorCrossRefID;
    std::string callID;
    std::string deviceID;
    std::string cause;
    CstaCallState state = CallStateNull;
    CstaCallDirection direction = CallDirectionNone;
    std::uint64_t cmdsAllowed = 0;
    std::map<CstaCallCmd, CstaCallCmdVia> cmdVia;
    std::int64_t callTypeFlags = 128;
    std::int64_t connectTimestamp = 0;
    std::string globalCallID;
    std::string globalOrigCallID;
    CallDeviceParams fromDevice;
    CallDeviceParams toDevice;
    std::string calledDevice;
    std::string lastRedirectionDevice;
    std::string serviceExtension;
    bool monitoring = false;
    std::string cadTemplateID;
    int cadHandle = 0;
    int cadKivNode = 0;
    std::vector<CadDataKiv> cadValues;
};
