#pragma once

#include <string>

// Base of every response structure of the protocol library. Derived
// structures add their fields after these.
struct CSTAGeneralResponse
{
    CSTAGeneralResponse() = default;
    CSTAGeneralResponse(const CSTAGeneralResponse&) = default;
    CSTAGeneralResponse& operator=(const CSTAGeneralResponse&) = default;
    virtual ~CSTAGeneralResponse() = default;

    // True when the answer was the PBX's error answer or the library raised an
    // error for this exchange.
    bool isError = false;
    // 0 for an error answer of the PBX; 1 when the library itself raised the
    // error (for transfers: an answer for a transfer no longer registered,
    // typically after a cancel).
    int errorSource = 0;
    // Invoke id of the exchange as the transport records it.
    int invokeId = -1;
    // Cleared by the transport when the answer could be read neither as the
    // expected response nor as an error answer.
    bool isValid = true;
    // The PBX's error text (UTF-8).
    std::string errorText;
};
