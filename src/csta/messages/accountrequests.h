#pragma once

// The logged-in user's account: directory data, the web token, the picture.
// The password messages are in passwordrequests.h.

#include "csta/messages/request.h"
#include "csta/messages/standardrequest.h"

#include <string>

class ChangeUserParamsRequest : public StandardRequest
{
public:
    ChangeUserParamsRequest() : StandardRequest(new CSTAGeneralResponse) {}
    ChangeUserParamsRequest(const std::string& firstName, const std::string& lastName, const std::string& homePhone,
                            const std::string& cellPhone, const std::string& email)
        : StandardRequest(new CSTAGeneralResponse), firstName(firstName), lastName(lastName), homePhone(homePhone), cellPhone(cellPhone), email(email)
    {
    }
    std::string requestName() const override { return "UpdateUserParams"; }
    std::string contentXml() const override;

    std::string firstName;
    std::string lastName;
    std::string homePhone;
    std::string cellPhone;
    std::string email;
};

struct GetWebTokenResponse : CSTAGeneralResponse
{
    std::string token;
};

class GetWebTokenRequest : public Request
{
public:
    GetWebTokenRequest();
    std::string toXml() const override;
    // True when the answer carries a token.
    bool parse(const std::string& answer) override;
    GetWebTokenResponse* tokenResponse() const { return responseAs<GetWebTokenResponse>(); }
};

class UserImageDeleteRequest : public Request
{
public:
    std::string toXml() const override;
    bool parse(const std::string& answer) override;
};
