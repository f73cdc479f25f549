#pragma once

// Login answers for the test PBX: the documents the PBX sends for a login
// request, and the logout exchange (the PBX answers "<logout/>" with its
// "Logout" event).

#include "testpbxpeer.h"

#include <string>

namespace VestoTest {

// "<loginResponce Code="0" .../>" with the given attributes (a text such as
// `apiversion="25" ext="201"`).
inline std::string loginSuccess(const std::string &attributes = std::string(), const std::string &text = "OK")
{
    return "<loginResponce Code=\"0\" " + attributes + ">" + text + "</loginResponce>";
}

// A refused or unfinished login: "<loginFailed Code="..." ...>text</loginFailed>".
inline std::string loginFailure(int code, const std::string &attributes = std::string(),
                                const std::string &text = std::string())
{
    return "<loginFailed Code=\"" + std::to_string(code) + "\" " + attributes + ">" + text + "</loginFailed>";
}

// The PBX's logout event with its cause ("normal", "disconnect", "forced",
// "out of buff").
inline std::string logoutEvent(const std::string &mode)
{
    return "<Logout mode=\"" + mode + "\"/>";
}

// Every login request is answered with `document`.
inline void answerLogins(TestPbxPeer &peer, const std::string &document, int delayMs = 0)
{
    peer.answer("loginRequest", document, delayMs);
}

// The logout message is answered with the Logout event of `mode`.
inline void answerLogoutWith(TestPbxPeer &peer, const std::string &mode)
{
    TestPbxPeer *target = &peer;
    peer.answerWith("logout", [target, mode](const TestPbxPeer::Frame &) {
        target->pushEvent(logoutEvent(mode));
        return std::string();
    });
}

} // namespace VestoTest
