#pragma once

#include <QPair>
#include <QString>

namespace CommonTools {

// Splits at blanks (empty parts dropped): the first word is the first name,
// the rest joined by one blank the last name.
QPair<QString, QString> splitFullName(const QString &fullName);
// "Aaa Bbbb" -> "Aaa B."; a last name of at most two characters keeps the
// name as it is.
QString makeShortName(const QString &fullName);

} // namespace CommonTools
