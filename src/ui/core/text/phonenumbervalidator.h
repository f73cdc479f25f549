#pragma once

#include <QValidator>

// Lets a line edit take phone numbers and the names of the PBX's dialable
// services: what can be dialled (blanks stripped) is acceptable, the
// beginning of a service name is intermediate, anything else is invalid.
// The input is never changed. GUI thread.
class PhoneNumberValidator : public QValidator
{
    Q_OBJECT

public:
    using QValidator::QValidator;

    State validate(QString &input, int &position) const override;
};
