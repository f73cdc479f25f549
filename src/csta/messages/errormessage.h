#pragma once

#include "csta/messages/responseparser.h"

// Reads the CSTA error answer: root "CSTAErrorCode", whose child
// "privateErrorCode" (preferred) or "operation" carries the text shown to the
// user. Created with a response whose isError is already true.
class ErrorMessage : public ResponseParser
{
public:
    ErrorMessage();
    // True with the error text when one of the two children holds text; true
    // with an empty text for a text that is not XML at all; false for a
    // readable document that carries neither.
    bool parse(const std::string& xml) override;
};
