#pragma once

// A conference ended ("ConfEndedEvent"). Parsed on the connector's worker
// thread.

#include "csta/events/standardeventparser.h"

#include <string>

struct ConfEndedParams
{
    std::string confId;
    std::string accessId;
    std::string groupId;
};

class ConferenceEndedEvent : public StandardEventParser
{
public:
    std::string baseName() const override { return "ConfEnded"; }
    PropertyMap properties() const override;
    ConfEndedParams params;
};
