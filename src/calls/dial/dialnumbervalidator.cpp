#include "calls/dial/dialnumbervalidator.h"

#include "models/search/phonenumbertools.h"

QValidator::State DialNumberValidator::validate(QString &input, int &position) const
{
    if (input.isEmpty())
        return Intermediate;
    const QString stripped = PhoneNumberTools::stripPhoneNumber(input);
    if (PhoneNumberTools::isPhoneNumber(stripped))
        return Acceptable;
    if (isIntermediatePhoneNumber(stripped))
        return Intermediate;
    position = input.size();
    return Invalid;
}

bool DialNumberValidator::isIntermediatePhoneNumber(const QString &text)
{
    return PhoneNumberTools::isIntermediatePhoneNumber(text);
}
