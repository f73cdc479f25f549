#pragma once

#include <QByteArray>

namespace Crypto {
namespace Tools {

// n bytes from the operating system's secure random generator. The one
// source of random bytes for keys, IVs and salts. Any thread.
QByteArray generateRandomBytes(int n);

} // namespace Tools
} // namespace Crypto
