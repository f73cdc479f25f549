#include "csta/messages/groupconference.h"

InvitedConfParticipantState str2InvitedConfParticipantState(const std::string& text)
{
    if (text == "dialing")
        return InvitedDialing;
    if (text == "connected")
        return InvitedConnected;
    return InvitedDisconnected;
}

InvitedConfParticipantRes str2InvitedConfParticipantRes(const std::string& text)
{
    if (text == "ok")
        return InvitedOk;
    if (text == "normalDisconnect")
        return InvitedNormalDisconnect;
    if (text == "operationTimeout")
        return InvitedOperationTimeout;
    if (text == "userRejected")
        return InvitedUserRejected;
    if (text == "urmDenied")
        return InvitedUrmDenied;
    if (text == "userNotFound" || text == "unreachableNumber" || text == "selfCall" || text == "ringingTimeout" ||
        text == "deviceNotFound" || text == "deviceRejected" || text == "boundDeviceUnavailable" ||
        text == "unreachableDevice")
        return InvitedUserNotFound;
    return InvitedNormalDisconnect;
}

std::string invitedConfParticipantState2Str(InvitedConfParticipantState state)
{
    switch (state) {
    case InvitedDialing: return "dialing";
    case InvitedConnected: return "connected";
    case InvitedDisconnected: return "disconnected";
    }
    return std::string();
}

std::string invitedConfParticipantRes2Str(InvitedConfParticipantRes result)
{
    switch (result) {
    case InvitedOk: return "ok";
    case InvitedNormalDisconnect: return "normalDisconnect";
    case InvitedOperationTimeout: return "operationTimeout";
    case InvitedUserRejected: return "userRejected";
    case InvitedUrmDenied: return "urmDenied";
    case InvitedUserNotFound: return "userNotFound";
    }
    return std::string();
}
