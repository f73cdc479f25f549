#include "storage/crypto/paddingwrapper.h"

#include "storage/crypto/cryptotools.h"

namespace Crypto {

QByteArray PaddingWrapper::value(int size, int blockSize) const
{
    if (blockSize <= 0 || size < 0)
        return QByteArray();
    const int rest = size % blockSize;
    int n = 0;
    switch (m_padding) {
    case ZeroPadding:
        n = rest ? blockSize - rest : 0;
        break;
    case Pkcs7Padding:
    case Iso7816Padding:
    case Iso10126Padding:
        n = blockSize - rest;
        break;
    default:
        return QByteArray();
    }
    if (n == 0)
        return QByteArray();

    switch (m_padding) {
    case ZeroPadding:
        return QByteArray(n, '\0');
    case Pkcs7Padding:
        return QByteArray(n, char(n));
    case Iso7816Padding: {
        QByteArray bytes(n, '\0');
        bytes[0] = char(0x80);
        return bytes;
    }
    case Iso10126Padding: {
        QByteArray bytes = Tools::generateRandomBytes(n - 1);
        bytes.append(char(n));
        return bytes;
    }
    default:
        return QByteArray();
    }
}

QByteArray PaddingWrapper::add(const QByteArray &data, int blockSize) const
{
    return data + value(data.size(), blockSize);
}

void PaddingWrapper::remove(QByteArray &bytes) const
{
    if (bytes.isEmpty())
        return;
    switch (m_padding) {
    case ZeroPadding: {
        int end = bytes.size();
        while (end > 0 && bytes.at(end - 1) == '\0')
            --end;
        bytes.truncate(end);
        break;
    }
    case Pkcs7Padding:
    case Iso10126Padding: {
        // The pad bytes are not examined: only an authenticated stream can
        // tell a wrong key from good data. A length beyond the data empties
        // it; a length of 0 drops nothing.
        const int n = quint8(bytes.at(bytes.size() - 1));
        bytes.truncate(n >= bytes.size() ? 0 : bytes.size() - n);
        break;
    }
    case Iso7816Padding: {
        int last = bytes.size() - 1;
        while (last >= 0 && bytes.at(last) == '\0')
            --last;
        if (last >= 0 && quint8(bytes.at(last)) == 0x80)
            bytes.truncate(last);
        break;
    }
    default:
        break;
    }
}

} // namespace Crypto
