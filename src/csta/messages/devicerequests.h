#pragma once

// Binding the user's telephone device: by name, or by a call from the
// telephone to a number the PBX gives.

#include "csta/messages/callenums.h"
#include "csta/messages/standardrequest.h"

#include <string>

class AssignDeviceRequest : public StandardRequest
{
public:
    AssignDeviceRequest() : StandardRequest(new CSTAGeneralResponse) {}
    AssignDeviceRequest(CstaDeviceType deviceType, const std::string& device, CstaDeviceCallControlMode mode)
        : StandardRequest(new CSTAGeneralResponse), deviceType(deviceType), device(device), mode(mode)
    {
    }
    std::string requestName() const override { return "AssignDevice"; }
    std::string attributesXml() const override;
    std::string contentXml() const override;

    CstaDeviceType deviceType = CstaDeviceTypeDevice;
    std::string device;
    CstaDeviceCallControlMode mode = DeviceCallControlClient;
};

struct AssignDeviceByCallResponse : CSTAGeneralResponse
{
    std::string number;
    int timeout = 0;
    bool success = false;
};

class AssignDeviceByCallRequest : public StandardRequest
{
public:
    AssignDeviceByCallRequest();
    // Reads number, timeout and success; false for a text that is not XML
    // and for the CSTA error answer.
    bool parse(const std::string& answer) override;
    std::string requestName() const override { return "AssignDeviceByCall"; }
    AssignDeviceByCallResponse* byCallResponse() const { return responseAs<AssignDeviceByCallResponse>(); }
};

class CancelAssignDeviceByCallRequest : public StandardRequest
{
public:
    CancelAssignDeviceByCallRequest() : StandardRequest(new CSTAGeneralResponse) {}
    explicit CancelAssignDeviceByCallRequest(const std::string& number)
        : StandardRequest(new CSTAGeneralResponse), number(number)
    {
    }
    std::string requestName() const override { return "CancelAssignDeviceByCall"; }
    std::string contentXml() const override;

    std::string number;
};
