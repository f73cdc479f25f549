// Device binding and web-token operations of the Connector.

#include "csta/connector/connector.h"

#include "csta/messages/accountrequests.h"
#include "csta/messages/callrequests.h"
#include "csta/messages/devicerequests.h"

#include <boost/make_shared.hpp>

int Connector::AssignDevice(int deviceType, const std::string &device, int mode, CSTAGeneralResponse *response)
{
    if (!response)
        return -1;
    AssignDeviceRequest request(static_cast<CstaDeviceType>(deviceType), device,
                                static_cast<CstaDeviceCallControlMode>(mode));
    return SendSyncRequest(request, response);
}

int Connector::AsyncAssignDevice(int deviceType, const std::string &device, int mode,
                                 AsyncResponseCallback &callback)
{
    return processAsyncRequest(boost::make_shared<AssignDeviceRequest>(static_cast<CstaDeviceType>(deviceType),
                                                                       device,
                                                                       static_cast<CstaDeviceCallControlMode>(mode)),
                               callback);
}

int Connector::CancelAssignDevice(CSTAGeneralResponse *response)
{
    if (!response)
        return -1;
    CancelAssignDeviceRequest request;
    return SendSyncRequest(request, response);
}

int Connector::AsyncCancelAssignDevice(AsyncResponseCallback &callback)
{
    return processAsyncRequest(boost::make_shared<CancelAssignDeviceRequest>(), callback);
}

int Connector::AsyncAssignDeviceByCall(AsyncResponseCallback &callback)
{
    return processAsyncRequest(boost::make_shared<AssignDeviceByCallRequest>(), callback);
}

int Connector::AsyncCancelAssignDeviceByCall(const std::string &number, AsyncResponseCallback &callback)
{
    return processAsyncRequest(boost::make_shared<CancelAssignDeviceByCallRequest>(number), callback);
}

int Connector::AsyncGetWebToken(AsyncResponseCallback &callback)
{
    return processAsyncRequest(boost::make_shared<GetWebTokenRequest>(), callback);
}
