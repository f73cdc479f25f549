#include "storage/crypto/cryptotools.h"

#include <QRandomGenerator>

#include <cerrno>
#include <sys/random.h>

namespace Crypto {
namespace Tools {

QByteArray generateRandomBytes(int n)
{
    if (n <= 0)
        return QByteArray();
    QByteArray bytes(n, Qt::Uninitialized);
    char *out = bytes.data();
    int filled = 0;
    while (filled < n) {
        const ssize_t got = ::getrandom(out + filled, size_t(n - filled), 0);
        if (got > 0) {
            filled += int(got);
            continue;
        }
        if (got < 0 && errno == EINTR)
            continue;
        // getrandom is missing (very old kernels): Qt's system generator
        // reads the same kernel source through /dev/urandom.
        QRandomGenerator::system()->generate(reinterpret_cast<quint8 *>(out + filled),
                                             reinterpret_cast<quint8 *>(out + n));
        filled = n;
    }
    return bytes;
}

} // namespace Tools
} // namespace Crypto
