#pragma once

#include "core/tostringconverter.h"

#include <QString>

// An error whose code is a typed value (a number or an enumeration) and that
// reads as one line: "<code text>, <message>", or whichever of the two is not
// empty.
template<typename T>
struct ToStringConvertibleTypedError
{
    QString message;
    T code{};

    ToStringConvertibleTypedError() = default;
    ToStringConvertibleTypedError(const QString &message, T code)
        : message(message)
        , code(code)
    {
    }

    QString toString() const
    {
        const QString codeText = ToStringConverter<T>()(code);
        if (codeText.isEmpty())
            return message;
        if (message.isEmpty())
            return codeText;
        return QStringLiteral("%1, %2").arg(codeText, message);
    }

    // For conversions into text-only errors.
    const QString &text() const { return message; }

    friend bool operator==(const ToStringConvertibleTypedError &a, const ToStringConvertibleTypedError &b)
    {
        return a.code == b.code && a.message == b.message;
    }
    friend bool operator!=(const ToStringConvertibleTypedError &a, const ToStringConvertibleTypedError &b)
    {
        return !(a == b);
    }
};
