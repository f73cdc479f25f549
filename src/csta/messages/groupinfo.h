#pragma once

// Chat groups and their members as the PBX reports them.

#include "csta/messages/groupconference.h"
#include "csta/messages/imvocabulary.h"
#include "csta/messages/protocolvalues.h"
#include "csta/messages/screensharing.h"

#include <cstdint>
#include <string>

struct ImGroupBaseInfo
{
    std::string groupId;
    std::string ownerId;
    std::string name;
    bool isPrivate = true;
    bool isConferenceGroup = false;
    int groupNode = 0;
    std::string groupNodeDomain;
    std::string groupAccessId;
    std::string groupUrl;
};

// The screen sharing running in a group; an empty session id: none runs.
struct ImGroupScreenSharing
{
    std::string sessionId;
    std::string presenterId;
    ScreenSharingWebParams webParams;
};

struct ImGroupInfo : ImGroupBaseInfo
{
    bool buddy = false;
    bool notify = true;
    ImGroupConference conference;
    ImGroupScreenSharing screenSharing;
};

struct ImGroupUserInfo
{
    std::string userId;
    std::string userName;
    ImMsgRecipType userType = ImRecipUser;
    std::uint32_t kivStatus = 0;
    GroupUserConfStatus acceptStatus = ConfAccepted;
};
