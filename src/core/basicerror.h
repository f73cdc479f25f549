#pragma once

#include "core/error.h"

#include <QMetaType>
#include <QString>

// An error that is only a text (which may be empty). An Error converts to it
// by keeping its text and dropping the code.
class BasicError
{
public:
    BasicError() = default;
    explicit BasicError(const QString &text)
        : m_text(text)
    {
    }
    BasicError(const Error &error) // implicit: an Error may stand where a BasicError is expected
        : m_text(error.text())
    {
    }

    const QString &text() const { return m_text; }
    void setText(const QString &text) { m_text = text; }

    friend bool operator==(const BasicError &a, const BasicError &b) { return a.m_text == b.m_text; }
    friend bool operator!=(const BasicError &a, const BasicError &b) { return !(a == b); }

private:
    QString m_text;
};

Q_DECLARE_METATYPE(BasicError)
