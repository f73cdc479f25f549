#pragma once

// A chat-group conference member's activity ("ImGroupActivityEvent"). Parsed
// on the connector's worker thread.

#include "csta/events/eventparser.h"
#include "csta/messages/groupactivity.h"

class ImGroupActivityEvent : public EventParser
{
public:
    // False when an attribute is missing, the type is unknown or a request
    // activity carries no usable request.
    bool parse(const std::string& xml) override;
    ImGroupActivity params;
};
