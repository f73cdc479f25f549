#pragma once

#include "storage/crypto/blockmode.h"
#include "storage/crypto/cryptotypes.h"

#include <QByteArray>

#include <memory>

namespace Crypto {

// A one-shot cipher over a whole byte array.
class Cipher
{
public:
    Cipher() = default;
    virtual ~Cipher() = default;
    Cipher(const Cipher &) = delete;
    Cipher &operator=(const Cipher &) = delete;

    virtual OperationResult encrypt(const QByteArray &data) const = 0;
    virtual OperationResult decrypt(const QByteArray &data) const = 0;
};

// Forwards to an owned source cipher; NoSource without one.
class ProxyCipher : public Cipher
{
public:
    explicit ProxyCipher(Cipher *source = nullptr);
    ~ProxyCipher() override;

    OperationResult encrypt(const QByteArray &data) const override;
    OperationResult decrypt(const QByteArray &data) const override;
    // Takes ownership of `source` and destroys the old one.
    virtual void setSourceCipher(Cipher *source);

    Cipher *sourceCipher() const { return m_source.get(); }

private:
    std::unique_ptr<Cipher> m_source;
};

// A block cipher with its mode, key and padding. The concrete cipher fixes
// its source in its constructor.
class BlockCipher : public ProxyCipher
{
public:
    BlockCipher(const BlockMode &mode, const QByteArray &key, Padding padding);
    ~BlockCipher() override;

    // Pads (unless NoPadding), then encrypts from the mode's IV. One-shot
    // calls are not chained.
    OperationResult encrypt(const QByteArray &data) const override;
    // Decrypts, then removes the padding (unless NoPadding).
    OperationResult decrypt(const QByteArray &data) const override;
    // Refused: the source stays the one the concrete cipher installed. The
    // given cipher is destroyed, since the call hands over its ownership.
    void setSourceCipher(Cipher *source) override;
    virtual unsigned blockSize() const = 0;

    const BlockMode &mode() const { return *m_mode; }
    QByteArray key() const { return m_key; }
    Padding padding() const { return m_padding; }

protected:
    void installSourceCipher(Cipher *source) { ProxyCipher::setSourceCipher(source); }

private:
    std::unique_ptr<BlockMode> m_mode;
    QByteArray m_key;
    Padding m_padding;
};

} // namespace Crypto
