#pragma once

#include <QChar>
#include <QString>

#include <initializer_list>

namespace StringListTools {

// The non-empty parts in order with the separator between them; empty parts
// are skipped entirely.
QString joinList(std::initializer_list<QString> parts, const QString &separator);
QString joinList(std::initializer_list<QString> parts, QChar separator);

} // namespace StringListTools
