#pragma once

#include <string>

// A request message: writes its document.
class RequestIface
{
public:
    virtual ~RequestIface() = default;
    virtual std::string toXml() const = 0;
};
