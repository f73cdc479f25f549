#include "connection/login/loginresult.h"

LoginComplexError::LoginComplexError(LoginErrorType type, const PartiallyLoginInfo &partialInfo)
    : LoginError(getLoginErrorDescription(type), type)
    , partialInfo(partialInfo)
{
}

LoginResult LoginResult::error(LoginErrorType type, const QString &text)
{
    return LoginResult(LoginOutcome(LoginComplexError(text, type)));
}

QString LoginResult::token() const
{
    if (outcome.hasValue())
        return outcome.value().token;
    if (outcome.error().partialInfo)
        return outcome.error().partialInfo->token;
    return QString();
}
