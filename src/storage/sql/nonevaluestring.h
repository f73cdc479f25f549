#pragma once

#include <QMetaType>
#include <QString>
#include <QVariant>

namespace SQLite {

enum class ColumnReference : qint32;

// A text written into SQL unchanged and unquoted where a value would
// otherwise be written as a literal: NULL, CURRENT_TIMESTAMP, new.id, a CASE
// expression. Only the builder's own expressions may be carried this way;
// text from outside the system never is.
class NoneValueString
{
public:
    NoneValueString() = default;
    explicit NoneValueString(const QString &text) : m_text(text) {}

    operator QString() const { return m_text; }
    const QString &text() const { return m_text; }

    bool operator==(const NoneValueString &other) const { return m_text == other.m_text; }

private:
    QString m_text;
};

// A QVariant holding the raw value "NULL".
QVariant nullValue();
// A QVariant holding the raw reference new.<column>, old.<column> or
// excluded.<column>.
QVariant columnReferenceValue(ColumnReference reference, const QString &column);

} // namespace SQLite

Q_DECLARE_METATYPE(SQLite::NoneValueString)
