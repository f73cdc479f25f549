#pragma once

#include <QByteArray>

// Cutting pieces off a buffer: the taken bytes are returned and removed from
// the buffer.
namespace ByteArrayTools {

// The first n bytes; the whole buffer when it holds n bytes or fewer.
QByteArray takeLeft(QByteArray &data, int n);
// The last n bytes; the whole buffer when it holds n bytes or fewer.
QByteArray takeRight(QByteArray &data, int n);

} // namespace ByteArrayTools
