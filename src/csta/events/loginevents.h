#pragma once

// The login documents the PBX sends after the login answer: the outcome of a
// multi-factor step ("loginMFAEvent") and a single-sign-on demand
// ("loginSAMLSSOEvent"). Parsed on the connector's worker thread.

#include "csta/events/eventparser.h"
#include "csta/messages/loginrequest.h"

class LoginEvent : public EventParser
{
public:
    bool parse(const std::string& xml) override;
    void parseAttributes(_xmlXPathContext* const& context) override;
    void parseContent(_xmlXPathContext* const& context) override;
    virtual std::string baseName() const = 0;

    LoginParams params;
};

class LoginMFAEvent : public LoginEvent
{
public:
    std::string baseName() const override { return "loginMFA"; }
    // Also marks the second factor as completed when the code is 0.
    void parseAttributes(_xmlXPathContext* const& context) override;
};

class LoginSAMLSSOEvent : public LoginEvent
{
public:
    std::string baseName() const override { return "loginSAMLSSO"; }
};
