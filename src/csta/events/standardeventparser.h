#pragma once

#include "csta/events/eventparser.h"

// Base of the newer event parsers: the fields are read from the paths under
// eventName() given by the property table, then converted.
class StandardEventParser : public EventParser
{
public:
    ~StandardEventParser() override;
    // Runs generalParse with properties() under eventName(), then
    // convertProperties() whether or not the parse succeeded.
    bool parse(const std::string& xml) override;
    // The event name without the word "Event".
    virtual std::string baseName() const = 0;
    // "/" + baseName() + "Event/".
    virtual std::string eventName() const;
    virtual PropertyMap properties() const = 0;
    // Turns the collected texts into typed values; does nothing by default.
    virtual void convertProperties();
};
