// Flat functions of device binding and the web token.

#include "csta/api/cstaapi.h"

#include "csta/api/flatcall.h"

using CstaFlat::finish;
using CstaFlat::held;

namespace {
constexpr CstaResultFamily Accepted = CstaResultFamily::Accepted;
constexpr CstaResultFamily Answered = CstaResultFamily::Answered;
} // namespace

int CSTA_AssignDevice(Connector *c, CstaDeviceType deviceType, const std::string &device,
                      CstaDeviceCallControlMode mode, CSTAGeneralResponse *response)
{
    return finish(c, Answered, c->AssignDevice(deviceType, device, mode, response), response);
}

int CSTA_AsyncAssignDevice(Connector *c, CstaDeviceType deviceType, const std::string &device,
                           CstaDeviceCallControlMode mode, AsyncResponseCallback &callback)
{
    return finish(c, Accepted, c->AsyncAssignDevice(deviceType, device, mode, callback));
}

int CSTA_CancelAssignDevice(Connector *c, CSTAGeneralResponse *response)
{
    return finish(c, Answered, c->CancelAssignDevice(response), response);
}

int CSTA_AsyncCancelAssignDevice(Connector *c, AsyncResponseCallback &callback)
{
    return finish(c, Accepted, c->AsyncCancelAssignDevice(callback));
}

int CSTA_AsyncAssignDeviceByCall(Connector *c, AsyncResponseCallback &callback)
{
    return finish(c, Accepted, c->AsyncAssignDeviceByCall(callback));
}

int CSTA_AsyncCancelAssignDeviceByCall(Connector *c, const std::string &number, AsyncResponseCallback &callback)
{
    return finish(c, Accepted, c->AsyncCancelAssignDeviceByCall(number, callback));
}

int CSTA_AsyncGetWebToken(Connector *c, AsyncResponseCallback &callback)
{
    return finish(c, Accepted, c->AsyncGetWebToken(callback));
}

int CSTA_AssignDevice(CstaDeviceType deviceType, const std::string &device, CstaDeviceCallControlMode mode,
                      CSTAGeneralResponse *response)
{
    return held([&](Connector *c) { return CSTA_AssignDevice(c, deviceType, device, mode, response); });
}

int CSTA_AsyncAssignDevice(CstaDeviceType deviceType, const std::string &device, CstaDeviceCallControlMode mode,
                           AsyncResponseCallback &callback)
{
    return held([&](Connector *c) { return CSTA_AsyncAssignDevice(c, deviceType, device, mode, callback); });
}
