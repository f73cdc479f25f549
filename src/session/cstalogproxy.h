#pragma once

#include "csta/support/logger.h"

#include <string>

// The protocol library's logger while the session lives: each line goes to
// the application log as a warning with the prefix "[csta.lib] ". Called on
// whichever thread the library logs from; keeps no state.
class CstaLogProxy : public LogBase
{
public:
    CstaLogProxy() = default;
    LogBase &operator<<(const std::string &line) override;
};
