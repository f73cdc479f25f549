#pragma once

#include "storage/crypto/cipher.h"

namespace Crypto {

class Cryptor;

// Makes incremental cryptors.
class Cryptors
{
public:
    virtual ~Cryptors() = default;
    // A new cryptor owned by the caller, or null when none can be made.
    virtual Cryptor *cryptor(Operation operation) const = 0;
};

// AES (128, 192 or 256 by the key length) in CBC mode. Any other mode gives
// a cipher whose calls fail with NoSource and which makes no cryptor.
class AES : public BlockCipher, public Cryptors
{
public:
    AES(const BlockMode &mode, const QByteArray &key, Padding padding);

    unsigned blockSize() const override { return 16; }
    Cryptor *cryptor(Operation operation) const override;
};

} // namespace Crypto
