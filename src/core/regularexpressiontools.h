#pragma once

#include <QRegularExpression>

namespace RegularExpressionTools {

// Shared expressions; QRegularExpression compiles each on its first use.
struct Values
{
    static const QRegularExpression None;
    static const QRegularExpression Digit;
    static const QRegularExpression DigitOneAndMore;
    static const QRegularExpression DigitOrNone;
    static const QRegularExpression NonDigit;
    static const QRegularExpression WhitespaceOneAndMore;
    static const QRegularExpression NotEmpty;
};

} // namespace RegularExpressionTools
