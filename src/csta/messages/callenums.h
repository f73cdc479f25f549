#pragma once

// Enumerations of the call messages and their protocol strings.

#include <cstdint>
#include <string>

enum CstaCallState {
    CallStateNull = 0,
    CallStateInitiated = 1,
    CallStateAlerting = 2,
    CallStateConnected = 3,
    CallStateProgress = 4,
    CallStateDisconnected = 5,
    CallStateHold = 6,
    CallStateOtherHold = 7,
    CallStateHoldOtherHold = 8,
    CallStateQueued = 9,
    CallStateFailed = 10
};

enum CstaCallDirection { CallDirectionNone = 0, CallDirectionIncoming = 1, CallDirectionOutgoing = 2 };

enum CstaCallAddressSpace {
    AddressSpaceNone = 0,
    KivContactExtension = 1,
    KivContactDID = 2,
    AddressSpaceNumber = 3,
    AddressSpaceDID = 4,
    AddressSpaceGuest = 5
};

enum CstaCallServiceClass {
    SERVICE_UNDEFINED = 0,
    SERVICE_PERSON = 1,
    SERVICE_AA = 2,
    SERVICE_VM = 3,
    SERVICE_CALL_GROUP = 4,
    SERVICE_CONFERENCE = 5,
    SERVICE_OUTBOUND = 6,
    SERVICE_PARK = 7,
    SERVICE_PAGE = 8,
    SERVICE_MONITOR = 9,
    SERVICE_TRUNK = 10,
    SERVICE_AUTH = 11,
    SERVICE_BIND = 12
};

enum CstaCallCmd : std::uint32_t {
    CallCmdNone = 0,
    CallCmdAnswer = 1,
    CallCmdAnswerSoftPhone = 2,
    CallCmdDisconnect = 4,
    CallCmdHold = 8,
    CallCmdRetrieve = 16,
    CallCmdTransfer = 32,
    CallCmdPark = 64,
    CallCmdSendToVM = 128,
    CallCmdJoinConference = 256,
    CallCmdCreateConference = 512
};

enum CstaCallCmdVia { CallCmdViaNone = 0, ViaKiv = 1, ViaPhone = 2 };

enum NtfChangeType { NtfChangeNone = 0, NtfChangeAdded = 1, NtfChangeDeleted = 2, NtfChangeUpdated = 3 };

enum CstaDeviceType { CstaDeviceTypeDevice = 0, CstaDeviceTypeAddress = 1 };

enum CstaDeviceCallControlMode { DeviceCallControlClient = 0, DeviceCallControlPhone = 1 };

std::string cstaCallState2Str(const CstaCallState& value);
std::string cstaCallDirection2Str(const CstaCallDirection& value);
std::string cstaCallAddressSpace2Str(const CstaCallAddressSpace& value);
std::string cstaCallServiceClass2Str(const CstaCallServiceClass& value);
std::string ntfChangeType2Str(NtfChangeType value);
std::string cstaDeviceType2Str(CstaDeviceType value);
std::string cstaDeviceCallControlMode2Str(CstaDeviceCallControlMode value);

CstaCallState str2CstaCallState(const std::string& text);
// Compared without regard to letter case.
CstaCallDirection str2CstaCallDirection(const std::string& text);
CstaCallAddressSpace str2CstaCallAddressSpace(const std::string& text);
CstaCallServiceClass str2CstaCallServiceClass(const std::string& text);
CstaCallCmd str2CstaCallCmd(const std::string& text);
CstaCallCmdVia str2CstaCallCmdVia(const std::string& text);
NtfChangeType str2NtfChangeType(const std::string& text);
CstaDeviceType str2CstaDeviceType(const std::string& text);
