#pragma once

// The PBX's password rules, the check of a candidate password and the change
// of the user's password.

#include "csta/messages/protocolvalues.h"
#include "csta/messages/standardrequest.h"

#include <string>

struct _xmlXPathContext;

struct PasswordRequirementsResponse : CSTAGeneralResponse
{
    std::string description;
};

struct ValidatePasswordResponse : CSTAGeneralResponse
{
    explicit ValidatePasswordResponse(const std::string& password = std::string()) : password(password) {}
    ePwdChangeResult result = UnknownPwdError;
    std::string reasonValue;
    std::string password;
};

struct ChangePasswordResponse : ValidatePasswordResponse
{
    explicit ChangePasswordResponse(const std::string& newPassword = std::string())
        : ValidatePasswordResponse(newPassword)
    {
    }
    bool success = false;
};

class GetPasswordRequirementsRequest : public StandardRequest
{
public:
    GetPasswordRequirementsRequest();
    // False for a text that is not XML or the CSTA error answer; otherwise
    // parseResponse().
    bool parse(const std::string& answer) override;
    std::string requestName() const override { return "GetPasswordRequirements"; }
    std::string contentXml() const override;
    virtual bool parseResponse(_xmlXPathContext* context);

protected:
    explicit GetPasswordRequirementsRequest(CSTAGeneralResponse* response);
};

class ValidatePasswordRequest : public GetPasswordRequirementsRequest
{
public:
    explicit ValidatePasswordRequest(const std::string& password = std::string());
    std::string requestName() const override { return "ValidatePassword"; }
    std::string contentXml() const override;
    bool parseResponse(_xmlXPathContext* context) override;
    ValidatePasswordResponse* validateResponse() const { return responseAs<ValidatePasswordResponse>(); }

protected:
    explicit ValidatePasswordRequest(ValidatePasswordResponse* response);
};

class PasswordChangeRequest : public ValidatePasswordRequest
{
public:
    PasswordChangeRequest(const std::string& oldPassword = std::string(), const std::string& newPassword = std::string());
    std::string requestName() const override { return "ChangePassword"; }
    std::string attributesXml() const override { return " type=\"password\""; }
    std::string contentXml() const override;
    bool parseResponse(_xmlXPathContext* context) override;
    ChangePasswordResponse* changeResponse() const { return responseAs<ChangePasswordResponse>(); }

    std::string oldPassword;
    std::string newPassword;
};
