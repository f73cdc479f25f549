#pragma once

// The conference of a chat group: its record, its video room and its
// participants.

#include "csta/messages/imvocabulary.h"
#include "csta/messages/screensharing.h"

#include <cstdint>
#include <string>
#include <vector>

// Bits of ImGroupConference::mediaFlags.
enum CSTAConferenceMediaFlag { ConfRecordAudio = 1, ConfTranscribe = 2, ConfClosedCaptions = 4 };

struct ImGroupVideoRoom
{
    std::string videoRoomId;
    std::string janusIp;
    std::string janusToken;
    std::int64_t lowBitrate = 100;
    std::int64_t midBitrate = 500;
    std::int64_t highBitrate = 1000;
    VideoRoomError error;
};

struct ImGroupConference
{
    std::string accessId;
    std::string ownerId;
    std::string confId;
    std::int64_t activateDate = 0;
    ImGroupVideoRoom videoRoom;
    std::int64_t crRtId = 0;
    int mediaFlags = 0;
};

struct ImGroupConferenceChangedParams
{
    std::string groupId;
    ImGroupConference conference;
};

enum InvitedConfParticipantState { InvitedDialing = 0, InvitedConnected = 1, InvitedDisconnected = 2 };
enum InvitedConfParticipantRes {
    InvitedOk = 0,
    InvitedNormalDisconnect = 1,
    InvitedOperationTimeout = 2,
    InvitedUserRejected = 3,
    InvitedUrmDenied = 4,
    InvitedUserNotFound = 5
};

InvitedConfParticipantState str2InvitedConfParticipantState(const std::string& text);
InvitedConfParticipantRes str2InvitedConfParticipantRes(const std::string& text);
std::string invitedConfParticipantState2Str(InvitedConfParticipantState state);
std::string invitedConfParticipantRes2Str(InvitedConfParticipantRes result);

struct ImGroupConfParticipantBase
{
    virtual ~ImGroupConfParticipantBase() = default;
    std::string number;
    std::string userId;
};

struct ImGroupConfParticipant : ImGroupConfParticipantBase
{
    std::string id;
    std::string callId;
    ImMsgRecipType userType = ImRecipUser;
    std::string name;
    bool mute = false;
};

struct ImGroupInvitedConfParticipant : ImGroupConfParticipantBase
{
    InvitedConfParticipantState state = InvitedDialing;
    InvitedConfParticipantRes res = InvitedUserNotFound;
};

struct ImGroupConfParticipChangedParams : ImGroupConferenceChangedParams
{
    ImGroupConfParticipant participant;
};

struct ImGroupInvitedConfParticipChangedParams : ImGroupConferenceChangedParams
{
    ImGroupInvitedConfParticipant participant;
};

struct ImGroupConfSimpleParticipParams : ImGroupConferenceChangedParams
{
    std::string id;
};

struct ImGroupConfParticipantsParams : ImGroupConferenceChangedParams
{
    std::vector<ImGroupConfParticipant> participants;
};
