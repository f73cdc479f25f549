#pragma once

#include "csta/events/eventparser.h"

#include <string>

enum class CSTAErrorArea { Other = 0, CcCause = 1, Bind = 2 };

// "cc_cause" gives CcCause, "bind" Bind, any other word Other.
CSTAErrorArea str2ErrorArea(const std::string& text);

struct ErrorParams
{
    std::string operation;
    CSTAErrorArea area = CSTAErrorArea::Other;
    int code = 0;
};

// The CSTA error answer ("CSTAErrorCode") received as an unsolicited event.
class CstaErrorEvent : public EventParser
{
public:
    bool parse(const std::string& xml) override;

    ErrorParams params;
};
