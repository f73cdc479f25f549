#pragma once

#include <QMetaType>
#include <QString>

// An error value: a message text and an integer code whose meaning the
// producer defines. A default error has an empty text and the code 0.
class Error
{
public:
    Error() = default;
    explicit Error(const QString &text, qint32 code = 0)
        : m_text(text)
        , m_code(code)
    {
    }

    const QString &text() const { return m_text; }
    qint32 code() const { return m_code; }
    void setText(const QString &text) { m_text = text; }
    void setCode(qint32 code) { m_code = code; }

    // For log lines: "<code>, <text>", or the code alone when the text is
    // empty.
    QString toString() const;

    friend bool operator==(const Error &a, const Error &b) { return a.m_code == b.m_code && a.m_text == b.m_text; }
    friend bool operator!=(const Error &a, const Error &b) { return !(a == b); }

private:
    QString m_text;
    qint32 m_code = 0;
};

Q_DECLARE_METATYPE(Error)
