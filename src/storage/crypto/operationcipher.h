#pragma once

#include "storage/crypto/cipher.h"
#include "storage/crypto/cryptotypes.h"

#include <QByteArray>

#include <functional>
#include <optional>
#include <utility>

namespace Crypto {

// The raw engine of a block mode: one call serves both directions.
class OperationCipher
{
public:
    OperationCipher() = default;
    virtual ~OperationCipher() = default;
    OperationCipher(const OperationCipher &) = delete;
    OperationCipher &operator=(const OperationCipher &) = delete;

    virtual OperationResult encrypt(const QByteArray &data, Operation operation) const = 0;
    // The same, allowed to work in the memory of `data`: on success `data`
    // may have been taken over by the result; on failure it is unchanged.
    virtual OperationResult encryptInPlace(QByteArray &data, Operation operation) const
    {
        return encrypt(data, operation);
    }
};

// AES-CBC over whole blocks; no padding at this level.
class CBCCipher : public OperationCipher
{
public:
    using BlockFunction = std::function<OperationResult(const QByteArray &iv, const QByteArray &data, Operation)>;
    // Optional: the block function working in the memory of the data.
    using InPlaceBlockFunction = std::function<OperationResult(const QByteArray &iv, QByteArray &data, Operation)>;

    CBCCipher(const QByteArray &iv, unsigned blockSize, BlockFunction blockFunction,
              InPlaceBlockFunction inPlaceBlockFunction = InPlaceBlockFunction());

    // Checks, in this order: empty data (InvalidData), a length that is not
    // a multiple of the block size (InvalidDataSize), an IV of another
    // length than the block size (InvalidIv).
    OperationResult encrypt(const QByteArray &data, Operation operation) const override;
    OperationResult encrypt(const QByteArray &iv, const QByteArray &data, Operation operation) const;
    OperationResult encryptInPlace(QByteArray &data, Operation operation) const override;
    OperationResult encryptInPlace(const QByteArray &iv, QByteArray &data, Operation operation) const;

    QByteArray iv() const { return m_iv; }
    unsigned blockSize() const { return m_blockSize; }

private:
    std::optional<OperationError> check(const QByteArray &iv, const QByteArray &data) const;

    QByteArray m_iv;
    unsigned m_blockSize;
    BlockFunction m_blockFunction;
    InPlaceBlockFunction m_inPlaceBlockFunction;
};

// CBC chained across calls: each call starts from the last ciphertext block
// of the previous successful call, so a stream fed in whole blocks gives the
// same bytes as one call over all of it.
class SequentialCBCCipher : public CBCCipher
{
public:
    using CBCCipher::CBCCipher;
    using CBCCipher::encrypt;
    using CBCCipher::encryptInPlace;

    OperationResult encrypt(const QByteArray &data, Operation operation) const override;
    OperationResult encryptInPlace(QByteArray &data, Operation operation) const override;

private:
    mutable std::optional<QByteArray> m_chain;
};

// Makes an operation cipher usable as a one-shot Cipher.
template<typename OperationCipherType>
class AdaptedCipherV1 : public OperationCipherType, public Cipher
{
public:
    template<typename... Args>
    explicit AdaptedCipherV1(Args &&...args) : OperationCipherType(std::forward<Args>(args)...) {}

    using OperationCipherType::encrypt;

    OperationResult encrypt(const QByteArray &data) const override
    {
        return OperationCipherType::encrypt(data, Encrypt);
    }
    OperationResult decrypt(const QByteArray &data) const override
    {
        return OperationCipherType::encrypt(data, Decrypt);
    }
};

// Forwards to a callable; without one every call gives an empty success.
class ExpressionCipher : public OperationCipher
{
public:
    using Expression = std::function<OperationResult(const QByteArray &data, Operation)>;

    explicit ExpressionCipher(Expression expression = Expression()) : m_expression(std::move(expression)) {}

    OperationResult encrypt(const QByteArray &data, Operation operation) const override;

private:
    Expression m_expression;
};

} // namespace Crypto
