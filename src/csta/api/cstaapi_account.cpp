// Flat functions of recording, transcripts, call-data links and passwords.

#include "csta/api/cstaapi.h"

#include "csta/api/flatcall.h"
#include "csta/messages/passwordrequests.h"

using CstaFlat::finish;
using CstaFlat::held;

namespace {
constexpr CstaResultFamily Accepted = CstaResultFamily::Accepted;
} // namespace

// ---- Recording, transcripts and call attached data ----

int CSTA_AsyncStartRecording(Connector *c, const std::string &callID, const std::string &deviceID,
                             const std::string &groupID, AsyncResponseCallback &callback)
{
    return finish(c, Accepted, c->AsyncStartRecording(callID, deviceID, groupID, callback));
}

int CSTA_AsyncStopRecording(Connector *c, const std::string &callID, const std::string &deviceID,
                            const std::string &groupID, AsyncResponseCallback &callback)
{
    return finish(c, Accepted, c->AsyncStopRecording(callID, deviceID, groupID, callback));
}

int CSTA_AsyncPauseAutoRecording(Connector *c, const std::string &callID, const std::string &deviceID,
                                 const std::string &groupID, AsyncResponseCallback &callback)
{
    return finish(c, Accepted, c->AsyncPauseAutoRecording(callID, deviceID, groupID, callback));
}

int CSTA_AsyncContinueAutoRecording(Connector *c, const std::string &callID, const std::string &deviceID,
                                    const std::string &groupID, AsyncResponseCallback &callback)
{
    return finish(c, Accepted, c->AsyncContinueAutoRecording(callID, deviceID, groupID, callback));
}

int CSTA_AsyncSubscribeTranscript(Connector *c, const std::string &callID, const std::string &deviceID,
                                  const std::string &groupID, AsyncResponseCallback &callback)
{
    return finish(c, Accepted, c->AsyncSubscribeTranscript(callID, deviceID, groupID, callback));
}

int CSTA_AsyncUnsubscribeTranscript(Connector *c, const std::string &callID, const std::string &deviceID,
                                    const std::string &groupID, AsyncResponseCallback &callback)
{
    return finish(c, Accepted, c->AsyncUnsubscribeTranscript(callID, deviceID, groupID, callback));
}

int CSTA_AsyncTranscriptOnDemand(Connector *c, const std::string &callID, const std::string &deviceID,
                                 const std::string &groupID, AsyncResponseCallback &callback)
{
    return finish(c, Accepted, c->AsyncTranscriptOnDemand(callID, deviceID, groupID, callback));
}

int CSTA_AsyncCadLink(Connector *c, const std::string &callID, const std::string &deviceID,
                      AsyncResponseCallback &callback)
{
    return finish(c, Accepted, c->AsyncCadLink(callID, deviceID, callback));
}

int CSTA_AsyncCadUnlink(Connector *c, const std::string &callID, const std::string &deviceID,
                        AsyncResponseCallback &callback)
{
    return finish(c, Accepted, c->AsyncCadUnlink(callID, deviceID, callback));
}

// ---- Passwords ----

int CSTA_AsyncGetPasswordRequirements(Connector *c, AsyncResponseCallback &callback)
{
    return finish(c, Accepted, c->AsyncGetPasswordRequirements(callback));
}

int CSTA_AsyncValidatePassword(Connector *c, const std::string &password, AsyncResponseCallback &callback)
{
    return finish(c, Accepted, c->AsyncValidatePassword(password, callback));
}

int CSTA_AsyncChangePassword(Connector *c, const std::string &oldPassword, const std::string &newPassword,
                             AsyncResponseCallback &callback)
{
    return finish(c, Accepted, c->ChangePasswordAsync(oldPassword, newPassword, callback));
}

int CSTA_ChangePassword(Connector *c, const std::string &oldPassword, const std::string &newPassword,
                        ChangePasswordResponse *response)
{
    return finish(c, CstaResultFamily::Done, c->ChangePassword(oldPassword, newPassword, response));
}

int CSTA_AsyncChangePassword(const std::string &oldPassword, const std::string &newPassword,
                             AsyncResponseCallback &callback)
{
    return held([&](Connector *c) { return CSTA_AsyncChangePassword(c, oldPassword, newPassword, callback); });
}

int CSTA_ChangePassword(const std::string &oldPassword, const std::string &newPassword,
                        ChangePasswordResponse *response)
{
    return held([&](Connector *c) { return CSTA_ChangePassword(c, oldPassword, newPassword, response); });
}
