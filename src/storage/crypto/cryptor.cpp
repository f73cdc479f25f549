#include "storage/crypto/cryptor.h"

#include "storage/crypto/operationcipher.h"
#include "storage/crypto/paddingwrapper.h"

#include <openssl/crypto.h>

namespace Crypto {

BlockCryptor::BlockCryptor(Operation operation, unsigned blockSize, Padding padding, OperationCipher *cipher)
    : m_operation(operation)
    , m_blockSize(blockSize)
    , m_padding(padding)
    , m_cipher(cipher)
{
}

BlockCryptor::~BlockCryptor() = default;

OperationResult BlockCryptor::update(const QByteArray &data, bool final)
{
    // The caller keeps its data: the output goes to new memory.
    return run(data, final, false);
}

OperationResult BlockCryptor::consume(QByteArray data, bool final)
{
    return run(std::move(data), final, true);
}

OperationResult BlockCryptor::run(QByteArray data, bool final, bool inPlace)
{
    if (data.isEmpty() && (!final || !m_received))
        return operationValue(QByteArray());
    if (!m_cipher)
        return operationError(NoSource);
    if (!data.isEmpty())
        m_received = true;

    QByteArray work;
    if (m_pending.isEmpty()) {
        work = std::move(data);
    } else {
        work = std::move(m_pending);
        work.append(data);
    }
    m_pending = QByteArray();

    if (!final) {
        const int whole = m_blockSize ? int(unsigned(work.size()) / m_blockSize * m_blockSize) : 0;
        if (whole == 0) {
            m_pending = std::move(work);
            return operationValue(QByteArray());
        }
        const QByteArray rest = work.mid(whole);
        work.truncate(whole);
        OperationResult result = process(work, false, inPlace);
        m_pending = result.hasValue() ? rest : work + rest;
        return result;
    }

    const int size = work.size();
    if (m_operation == Encrypt && m_padding != NoPadding)
        work.append(PaddingWrapper(m_padding).value(size, int(m_blockSize)));
    OperationResult result = process(work, true, inPlace);
    if (!result.hasValue()) {
        // The unpadded bytes stay pending, so a later call can retry.
        work.truncate(size);
        m_pending = std::move(work);
    }
    return result;
}

OperationResult BlockCryptor::process(QByteArray &bytes, bool final, bool inPlace)
{
    OperationResult result = inPlace ? m_cipher->encryptInPlace(bytes, m_operation)
                                     : m_cipher->encrypt(bytes, m_operation);
    if (result.hasValue() && final && m_operation == Decrypt && m_padding != NoPadding) {
        // Padding never spans more than the last block, and only that block
        // is read for it: whatever a damaged or foreign padding says, the
        // result does not depend on how many blocks the final piece carried.
        QByteArray &output = result.value();
        const int lastBlock = qMax(0, output.size() - int(m_blockSize));
        QByteArray last = output.mid(lastBlock);
        PaddingWrapper(m_padding).remove(last);
        output.truncate(lastBlock);
        output.append(last);
    }
    return result;
}

HMACCryptor::HMACCryptor(Operation operation, QCryptographicHash::Algorithm algorithm, const QByteArray &key)
    : m_operation(operation)
    , m_code(algorithm, key)
{
}

OperationResult HMACCryptor::update(const QByteArray &data, bool)
{
    m_code.addData(data);
    return operationValue(data);
}

HMACEncryptor::HMACEncryptor(QCryptographicHash::Algorithm algorithm, const QByteArray &key)
    : HMACCryptor(Encrypt, algorithm, key)
{
}

OperationResult HMACEncryptor::update(const QByteArray &data, bool final)
{
    m_code.addData(data);
    return operationValue(final ? data + m_code.result() : data);
}

HMACDecryptor::HMACDecryptor(QCryptographicHash::Algorithm algorithm, const QByteArray &key)
    : HMACCryptor(Decrypt, algorithm, key)
    , m_tagLength(QCryptographicHash::hashLength(algorithm))
{
}

OperationResult HMACDecryptor::update(const QByteArray &data, bool final)
{
    if (data.isEmpty() && !final)
        return operationValue(QByteArray());
    m_heldBack.append(data);

    QByteArray out;
    if (m_heldBack.size() > m_tagLength || (final && m_heldBack.size() == m_tagLength)) {
        const int take = m_heldBack.size() - m_tagLength;
        out = m_heldBack.left(take);
        m_code.addData(out);
        m_heldBack.remove(0, take);
    }
    if (!final)
        return operationValue(out);

    if (m_heldBack.size() != m_tagLength)
        return operationError(InvalidData);
    const QByteArray tag = m_code.result();
    if (tag.size() != m_tagLength || CRYPTO_memcmp(tag.constData(), m_heldBack.constData(), size_t(m_tagLength)) != 0)
        return operationError(InvalidData);
    return operationValue(out);
}

ProxyCryptor::ProxyCryptor(Operation operation, Cryptor *source)
    : m_operation(operation)
    , m_source(source)
{
}

ProxyCryptor::~ProxyCryptor() = default;

OperationResult ProxyCryptor::update(const QByteArray &data, bool final)
{
    if (!m_source)
        return operationError(NoSource);
    return m_source->update(data, final);
}

bool ProxyCryptor::setSourceCryptor(Cryptor *source)
{
    if (source && source->operation() != m_operation)
        return false;
    if (source != m_source.get())
        m_source.reset(source);
    return true;
}

} // namespace Crypto
