#pragma once

// The call events "DeliveredEvent" and "EstablishedEvent", read into one
// call record. Parsed on the connector's worker thread.

#include "csta/events/eventparser.h"
#include "csta/messages/callparams.h"

class CallEvent : public EventParser
{
public:
    // False when the document is not XML or has no monitorCrossRefID.
    bool parse(const std::string& xml) override;
    virtual std::string connectionTag() const = 0;
    virtual std::string toDeviceTagPrefix() const = 0;
    virtual std::string fromDeviceTagPrefix() const { return "calling"; }

    CallParams params;
};

class DeliveredEvent : public CallEvent
{
public:
    std::string connectionTag() const override { return "connection"; }
    std::string toDeviceTagPrefix() const override { return "alerting"; }
};

class EstablishedEvent : public CallEvent
{
public:
    std::string connectionTag() const override { return "establishedConnection"; }
    std::string toDeviceTagPrefix() const override { return "answering"; }
};
