#pragma once

// The presence of a PBX user (root "presence"). Parsed on the connector's
// worker thread.

#include "csta/events/eventparser.h"
#include "csta/messages/statusrequests.h"

struct StatusMsgParams : UserStatusParams
{
    bool isSelf = false;  // from is exactly "0": the logged-in user
    std::string from;
};

class StatusMessageEvent : public EventParser
{
public:
    // False for a text that is not XML (the event is dropped rather than
    // delivered as an empty presence).
    bool parse(const std::string& xml) override;
    StatusMsgParams params;
};
