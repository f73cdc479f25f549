#include "storage/crypto/operationcipher.h"

namespace Crypto {

CBCCipher::CBCCipher(const QByteArray &iv, unsigned blockSize, BlockFunction blockFunction,
                     InPlaceBlockFunction inPlaceBlockFunction)
    : m_iv(iv)
    , m_blockSize(blockSize)
    , m_blockFunction(std::move(blockFunction))
    , m_inPlaceBlockFunction(std::move(inPlaceBlockFunction))
{
}

std::optional<OperationError> CBCCipher::check(const QByteArray &iv, const QByteArray &data) const
{
    if (data.isEmpty())
        return InvalidData;
    if (m_blockSize == 0 || unsigned(data.size()) % m_blockSize != 0)
        return InvalidDataSize;
    if (unsigned(iv.size()) != m_blockSize)
        return InvalidIv;
    if (!m_blockFunction)
        return NoSource;
    return std::nullopt;
}

OperationResult CBCCipher::encrypt(const QByteArray &data, Operation operation) const
{
    return encrypt(m_iv, data, operation);
}

OperationResult CBCCipher::encrypt(const QByteArray &iv, const QByteArray &data, Operation operation) const
{
    if (const auto error = check(iv, data))
        return operationError(*error);
    return m_blockFunction(iv, data, operation);
}

OperationResult CBCCipher::encryptInPlace(QByteArray &data, Operation operation) const
{
    return encryptInPlace(m_iv, data, operation);
}

OperationResult CBCCipher::encryptInPlace(const QByteArray &iv, QByteArray &data, Operation operation) const
{
    if (const auto error = check(iv, data))
        return operationError(*error);
    if (m_inPlaceBlockFunction)
        return m_inPlaceBlockFunction(iv, data, operation);
    return m_blockFunction(iv, data, operation);
}

OperationResult SequentialCBCCipher::encrypt(const QByteArray &data, Operation operation) const
{
    const QByteArray iv = m_chain ? *m_chain : CBCCipher::iv();
    OperationResult result = CBCCipher::encrypt(iv, data, operation);
    if (result.hasValue()) {
        const QByteArray &ciphertext = operation == Encrypt ? result.value() : data;
        m_chain = ciphertext.right(int(blockSize()));
    }
    return result;
}

OperationResult SequentialCBCCipher::encryptInPlace(QByteArray &data, Operation operation) const
{
    const QByteArray iv = m_chain ? *m_chain : CBCCipher::iv();
    // The last ciphertext block of the input, before it is overwritten.
    const QByteArray lastInput = operation == Decrypt ? data.right(int(blockSize())) : QByteArray();
    OperationResult result = CBCCipher::encryptInPlace(iv, data, operation);
    if (result.hasValue())
        m_chain = operation == Encrypt ? result.value().right(int(blockSize())) : lastInput;
    return result;
}

OperationResult ExpressionCipher::encrypt(const QByteArray &data, Operation operation) const
{
    if (!m_expression)
        return operationValue(QByteArray());
    return m_expression(data, operation);
}

} // namespace Crypto
