#include "ui/core/text/phonenumbervalidator.h"

#include "models/search/phonenumbertools.h"

QValidator::State PhoneNumberValidator::validate(QString &input, int &position) const
{
    if (input.isEmpty())
        return Intermediate;
    const QString stripped = PhoneNumberTools::stripPhoneNumber(input);
    if (PhoneNumberTools::isPhoneNumber(stripped))
        return Acceptable;
    if (PhoneNumberTools::isIntermediatePhoneNumber(stripped))
        return Intermediate;
    position = input.size();
    return Invalid;
}
