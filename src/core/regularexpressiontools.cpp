#include "core/regularexpressiontools.h"

namespace RegularExpressionTools {

const QRegularExpression Values::None(QStringLiteral("^$"));
const QRegularExpression Values::Digit(QStringLiteral("\\d"));
const QRegularExpression Values::DigitOneAndMore(QStringLiteral("\\d+"));
const QRegularExpression Values::DigitOrNone(QStringLiteral("\\d*"));
const QRegularExpression Values::NonDigit(QStringLiteral("\\D"));
const QRegularExpression Values::WhitespaceOneAndMore(QStringLiteral("\\s+"));
const QRegularExpression Values::NotEmpty(QStringLiteral(".+"));

} // namespace RegularExpressionTools
