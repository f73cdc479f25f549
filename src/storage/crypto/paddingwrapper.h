#pragma once

#include "storage/crypto/cryptotypes.h"

#include <QByteArray>

namespace Crypto {

class PaddingWrapper
{
public:
    explicit PaddingWrapper(Padding padding) : m_padding(padding) {}

    Padding padding() const { return m_padding; }

    // The bytes to append to `size` bytes of data for a cipher of `blockSize`.
    QByteArray value(int size, int blockSize) const;
    // `data` followed by its padding.
    QByteArray add(const QByteArray &data, int blockSize) const;
    // Strips the padding in place. Never makes the data longer.
    void remove(QByteArray &bytes) const;

private:
    Padding m_padding;
};

} // namespace Crypto
