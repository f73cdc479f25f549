// Flat functions of the service list, full SMS numbers and screen sharing.

#include "csta/api/cstaapi.h"

#include "csta/api/flatcall.h"

using CstaFlat::finish;

namespace {
constexpr CstaResultFamily Accepted = CstaResultFamily::Accepted;
} // namespace

int CSTA_AsyncGetServiceList(Connector *c, AsyncResponseCallback &callback)
{
    return finish(c, Accepted, c->AsyncGetServiceList(callback));
}

int CSTA_GetFullSmsNumber(Connector *c, const std::string &number, AsyncResponseCallback &callback)
{
    return finish(c, Accepted, c->AsyncGetFullSmsNumber(number, callback));
}

int CSTA_AsyncStartScreenSharing(Connector *c, const std::string &recipientId, ImMsgRecipType recipientType,
                                 const ScreenSharingWebParams &webParams, AsyncResponseCallback &callback)
{
    return finish(c, Accepted, c->AsyncStartScreenSharing(recipientId, recipientType, webParams, callback));
}

int CSTA_AsyncScreenSharingJoined(Connector *c, const std::string &recipientId, ImMsgRecipType recipientType,
                                  const std::string &sessionId, AsyncResponseCallback &callback)
{
    return finish(c, Accepted, c->AsyncScreenSharingJoined(recipientId, recipientType, sessionId, callback));
}

int CSTA_AsyncScreenSharingLeft(Connector *c, const std::string &recipientId, ImMsgRecipType recipientType,
                                const std::string &sessionId, AsyncResponseCallback &callback)
{
    return finish(c, Accepted, c->AsyncScreenSharingLeft(recipientId, recipientType, sessionId, callback));
}

int CSTA_AsyncStopScreenSharing(Connector *c, const std::string &recipientId, ImMsgRecipType recipientType,
                                const std::string &sessionId, AsyncResponseCallback &callback)
{
    return finish(c, Accepted, c->AsyncStopScreenSharing(recipientId, recipientType, sessionId, callback));
}
