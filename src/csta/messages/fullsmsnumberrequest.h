#pragma once

// Asks the PBX for the full form of a number an SMS is sent to.

#include "csta/messages/standardrequest.h"

#include <string>

struct FullSmsNumberResponse : CSTAGeneralResponse
{
    std::string number;
    std::string fullNumber;
};

class FullSmsNumberRequest : public StandardRequest
{
public:
    explicit FullSmsNumberRequest(const std::string& number = std::string());
    // False for a text that is not XML, the CSTA error answer or another root.
    bool parse(const std::string& answer) override;
    std::string requestName() const override { return "GetFullSMSNumber"; }
    std::string contentXml() const override;
    FullSmsNumberResponse* numberResponse() const { return responseAs<FullSmsNumberResponse>(); }

    std::string number;
};
