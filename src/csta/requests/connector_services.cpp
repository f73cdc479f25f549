// The service list, full SMS numbers and the screen-sharing notices.

#include "csta/connector/connector.h"

#include "csta/messages/fullsmsnumberrequest.h"
#include "csta/messages/screensharing.h"
#include "csta/messages/servicelist.h"

#include <boost/make_shared.hpp>

int Connector::AsyncGetServiceList(AsyncResponseCallback &callback)
{
    return processAsyncRequest(GetServiceListRequest(), callback);
}

// The requests below copy their own values into the response when they read
// the answer, so the object that sends them also reads the answer.

int Connector::AsyncGetFullSmsNumber(const std::string &number, AsyncResponseCallback &callback)
{
    return processAsyncRequest(boost::make_shared<FullSmsNumberRequest>(number), callback);
}

int Connector::AsyncStartScreenSharing(const std::string &recipientId, int recipientType,
                                       const ScreenSharingWebParams &webParams, AsyncResponseCallback &callback)
{
    return processAsyncRequest(boost::make_shared<StartScreenSharingRequest>(
                                   static_cast<ImMsgRecipType>(recipientType), recipientId, webParams),
                               callback);
}

int Connector::AsyncScreenSharingJoined(const std::string &recipientId, int recipientType,
                                        const std::string &sessionId, AsyncResponseCallback &callback)
{
    return processAsyncRequest(boost::make_shared<ScreenSharingJoinedRequest>(
                                   static_cast<ImMsgRecipType>(recipientType), recipientId, sessionId),
                               callback);
}

int Connector::AsyncScreenSharingLeft(const std::string &recipientId, int recipientType,
                                      const std::string &sessionId, AsyncResponseCallback &callback)
{
    return processAsyncRequest(boost::make_shared<ScreenSharingLeftRequest>(
                                   static_cast<ImMsgRecipType>(recipientType), recipientId, sessionId),
                               callback);
}

int Connector::AsyncStopScreenSharing(const std::string &recipientId, int recipientType,
                                      const std::string &sessionId, AsyncResponseCallback &callback)
{
    return processAsyncRequest(boost::make_shared<StopScreenSharingRequest>(
                                   static_cast<ImMsgRecipType>(recipientType), recipientId, sessionId),
                               callback);
}
