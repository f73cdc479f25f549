#pragma once

#include <QValidator>

// What a dial field accepts: an empty text is intermediate; otherwise the
// text without blanks is acceptable when it is a phone number (PBX service
// aliases included), intermediate when a service alias begins with it
// (without regard to case), and invalid otherwise, with the cursor moved to
// the end. The text itself is never changed. GUI thread.
class DialNumberValidator : public QValidator
{
    Q_OBJECT

public:
    using QValidator::QValidator;

    State validate(QString &input, int &position) const override;

    // A non-empty text with which some service alias begins.
    static bool isIntermediatePhoneNumber(const QString &text);
};
