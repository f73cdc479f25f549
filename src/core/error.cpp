#include "core/error.h"

QString Error::toString() const
{
    if (m_text.isEmpty())
        return QString::number(m_code);
    return QStringLiteral("%1, %2").arg(m_code).arg(m_text);
}
