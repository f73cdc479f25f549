#pragma once

#include "storage/crypto/cryptotypes.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QMessageAuthenticationCode>

#include <memory>

namespace Crypto {

class OperationCipher;

// An incremental cipher: feed the pieces in order, the last one with `final`
// true, and concatenate what each call returns.
class Cryptor
{
public:
    Cryptor() = default;
    virtual ~Cryptor() = default;
    Cryptor(const Cryptor &) = delete;
    Cryptor &operator=(const Cryptor &) = delete;

    virtual OperationResult update(const QByteArray &data, bool final) = 0;
    virtual Operation operation() const = 0;
    // The same as update() with a piece the caller gives up, whose memory
    // may be reused for the output.
    virtual OperationResult consume(QByteArray data, bool final) { return update(data, final); }
};

// Cuts the input into whole blocks for an operation cipher, keeps the rest
// pending and adds or removes the padding at the end.
class BlockCryptor : public Cryptor
{
public:
    // Takes ownership of `cipher`.
    BlockCryptor(Operation operation, unsigned blockSize, Padding padding, OperationCipher *cipher);
    ~BlockCryptor() override;

    OperationResult update(const QByteArray &data, bool final) override;
    Operation operation() const override { return m_operation; }
    OperationResult consume(QByteArray data, bool final) override;

private:
    OperationResult run(QByteArray data, bool final, bool inPlace);
    // On failure `bytes` is left as it was.
    OperationResult process(QByteArray &bytes, bool final, bool inPlace);

    Operation m_operation;
    unsigned m_blockSize;
    Padding m_padding;
    QByteArray m_pending;
    bool m_received = false; // some byte was ever given
    std::unique_ptr<OperationCipher> m_cipher;
};

// Passes the data through unchanged while computing its HMAC.
class HMACCryptor : public Cryptor
{
public:
    HMACCryptor(Operation operation, QCryptographicHash::Algorithm algorithm, const QByteArray &key);

    OperationResult update(const QByteArray &data, bool final) override;
    Operation operation() const override { return m_operation; }

protected:
    Operation m_operation;
    QMessageAuthenticationCode m_code;
};

// Appends the tag after the last piece.
class HMACEncryptor : public HMACCryptor
{
public:
    HMACEncryptor(QCryptographicHash::Algorithm algorithm, const QByteArray &key);

    OperationResult update(const QByteArray &data, bool final) override;
};

// Holds back the last tag-length bytes and checks them against the code at
// the end; InvalidData when they differ or are missing.
class HMACDecryptor : public HMACCryptor
{
public:
    HMACDecryptor(QCryptographicHash::Algorithm algorithm, const QByteArray &key);

    OperationResult update(const QByteArray &data, bool final) override;

private:
    int m_tagLength;
    QByteArray m_heldBack;
};

// Forwards to an owned source cryptor of the same operation.
class ProxyCryptor : public Cryptor
{
public:
    explicit ProxyCryptor(Operation operation, Cryptor *source = nullptr);
    ~ProxyCryptor() override;

    OperationResult update(const QByteArray &data, bool final) override;
    Operation operation() const override { return m_operation; }
    // Refuses (returns false, ownership stays with the caller) a source of
    // the other operation; otherwise takes ownership and destroys the old
    // source.
    virtual bool setSourceCryptor(Cryptor *source);

    Cryptor *sourceCryptor() const { return m_source.get(); }

private:
    Operation m_operation;
    std::unique_ptr<Cryptor> m_source;
};

} // namespace Crypto
