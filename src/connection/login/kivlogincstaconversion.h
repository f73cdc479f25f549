#pragma once

// Conversions between the protocol's login structures and the login values.
// Pure functions: they read only their arguments and run on any thread (the
// answers are converted on the protocol worker thread).

#include "connection/login/loginresult.h"

#include "csta/messages/loginenums.h"
#include "csta/messages/loginrequest.h"

#include <QSet>

namespace KivLoginCSTAConversion {

CSTALoginType toCSTAType(LoginType type);
CSTALoginMode toCSTAType(LoginMode mode);
// The protocol password type: 2 for Base64, 0 (as typed) otherwise.
int toCSTAType(LoginPasswordType type);

LoginMode fromCSTAType(CSTALoginMode mode);
// Bits 0x1 Password, 0x2 LDAP, 0x4 SSOSAML.
QSet<LoginMode> fromCSTAModes(int modes);
// From API version 23 on the modes the PBX offers; before, Password and LDAP.
QSet<LoginMode> fromCSTAModes(const LoginParams &params);
LoginErrorType fromCSTAType(eLoginResult code);
LoginResidency fromCSTAType(CSTAResidency residency);
LogoutReason fromCSTAType(eLogoutCause cause);

LoginComplexError fromCSTAError(const LoginParams &params);
LoginResultBasicInfo fromCSTAResultBasicInfo(const LoginParams &params);
// The login information for result code 0, else the error.
LoginOutcome fromCSTAResult(const LoginParams &params);
LoginResult fromCSTAType(const LoginParams &params);

} // namespace KivLoginCSTAConversion
