#include "storage/crypto/operationcipher.h"

namespace Crypto {

CBCCipher::CBCCipher(const QByteArray &iv, unsigned blockSize, BlockFunction blockFunction)
    : m_iv(iv)
    , m_blockSize(blockSize)
    , m_blockFunction(std::move(blockFunction))
{
}

OperationResult CBCCipher::encrypt(const QByteArray &data, Operation operation) const
{
    return encrypt(m_iv, data, operation);
}

OperationResult CBCCipher::encrypt(const QByteArray &iv, const QByteArray &data, Operation operation) const
{
    if (data.isEmpty())
        return operationError(InvalidData);
    if (m_blockSize == 0 || unsigned(data.size()) % m_blockSize != 0)
        return operationError(InvalidDataSize);
    if (unsigned(iv.size()) != m_blockSize)
        return operationError(InvalidIv);
    if (!m_blockFunction)
        return operationError(NoSource);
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

OperationResult ExpressionCipher::encrypt(const QByteArray &data, Operation operation) const
{
    if (!m_expression)
        return operationValue(QByteArray());
    return m_expression(data, operation);
}

} // namespace Crypto
