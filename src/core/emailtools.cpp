#include "core/emailtools.h"

#include <QRegularExpression>

namespace EmailTools {

bool isValid(const QString &address)
{
    static const QRegularExpression expression(
        QStringLiteral(R"(^[A-Za-z0-9\.\_\%\+\-]+@[A-Za-z0-9\.\-]+\.[A-Za-z]{2,63}$)"));
    // "$" also matches before a final line feed; the whole text must match.
    const QRegularExpressionMatch match = expression.match(address);
    return match.hasMatch() && match.capturedLength() == address.size();
}

} // namespace EmailTools
