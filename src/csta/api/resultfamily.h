#pragma once

// How the flat functions turn the integer result of a Connector operation
// into the library's convention: a return value of 0 (success) or 1 (failure)
// plus a CSTAErrors code.
//
// Connector operations return 1 when done (an answer was taken, a request was
// written, or an asynchronous request was registered and queued), 0 when no
// answer was taken (time-out, stop, or an answer unreadable even as an error
// document) and -1 when they refused their arguments (a null response
// structure, an empty callback).

#include "csta/connector/connectortypes.h"

struct CSTAGeneralResponse;

enum class CstaResultFamily {
    // 1: success; anything else: 255.
    Accepted,
    // 0: "Time Out"; 1: success when the response is valid, else "Invalid
    // Packet"; anything else: 255.
    Answered,
    // 0: "Time Out"; 1: success; anything else: 255.
    Done,
    // The result is not looked at: success.
    Unconditional,
};

struct CstaFlatResult
{
    int returnValue; // 0 success, 1 failure
    CSTAErrors code;
};

// `response` is only read by the answered family (may be null otherwise).
CstaFlatResult cstaMapResult(CstaResultFamily family, int result, const CSTAGeneralResponse *response);
