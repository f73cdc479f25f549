#include "storage/crypto/aescbcengine.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

namespace Crypto {

namespace {

const EVP_CIPHER *cipherForKeySize(int size)
{
    switch (size) {
    case 16:
        return EVP_aes_128_cbc();
    case 24:
        return EVP_aes_192_cbc();
    case 32:
        return EVP_aes_256_cbc();
    default:
        return nullptr;
    }
}

} // namespace

AesCbcEngine::AesCbcEngine(const QByteArray &key)
    : m_key(key)
{
    m_key.detach();
}

AesCbcEngine::~AesCbcEngine()
{
    if (m_context)
        EVP_CIPHER_CTX_free(m_context);
    if (!m_key.isEmpty())
        OPENSSL_cleanse(m_key.data(), size_t(m_key.size()));
}

std::optional<OperationError> AesCbcEngine::prepare(const QByteArray &iv, int size, Operation operation)
{
    const EVP_CIPHER *cipher = cipherForKeySize(m_key.size());
    if (!cipher)
        return InvalidKey;
    if (iv.size() < 16)
        return InvalidIv;
    if (size % 16 != 0)
        return InvalidDataSize;

    const int encrypt = operation == Encrypt ? 1 : 0;
    if (!m_context) {
        m_context = EVP_CIPHER_CTX_new();
        if (!m_context)
            return InvalidKey;
    }
    if (m_preparedFor != int(operation)) {
        m_preparedFor = -1;
        if (EVP_CipherInit_ex(m_context, cipher, nullptr,
                              reinterpret_cast<const unsigned char *>(m_key.constData()), nullptr, encrypt) != 1)
            return InvalidKey;
        EVP_CIPHER_CTX_set_padding(m_context, 0);
        m_preparedFor = int(operation);
    }
    if (EVP_CipherInit_ex(m_context, nullptr, nullptr, nullptr,
                          reinterpret_cast<const unsigned char *>(iv.constData()), encrypt) != 1) {
        m_preparedFor = -1;
        return InvalidIv;
    }
    return std::nullopt;
}

OperationResult AesCbcEngine::run(const QByteArray &iv, const QByteArray &data, Operation operation)
{
    if (const auto error = prepare(iv, data.size(), operation))
        return operationError(*error);
    QByteArray output(data.size(), Qt::Uninitialized);
    if (data.isEmpty())
        return operationValue(output);
    int written = 0;
    if (EVP_CipherUpdate(m_context, reinterpret_cast<unsigned char *>(output.data()), &written,
                         reinterpret_cast<const unsigned char *>(data.constData()), data.size()) != 1
        || written != data.size()) {
        m_preparedFor = -1;
        return operationError(InvalidData);
    }
    return operationValue(output);
}

OperationResult AesCbcEngine::runInPlace(const QByteArray &iv, QByteArray &data, Operation operation)
{
    if (const auto error = prepare(iv, data.size(), operation))
        return operationError(*error);
    if (data.isEmpty())
        return operationValue(QByteArray());
    // CBC in OpenSSL allows the output to be the input.
    unsigned char *bytes = reinterpret_cast<unsigned char *>(data.data());
    int written = 0;
    if (EVP_CipherUpdate(m_context, bytes, &written, bytes, data.size()) != 1 || written != data.size()) {
        m_preparedFor = -1;
        return operationError(InvalidData);
    }
    return operationValue(std::move(data));
}

OperationResult cbcEncrypt(const QByteArray &key, const QByteArray &iv, const QByteArray &data, Operation operation)
{
    AesCbcEngine engine(key);
    return engine.run(iv, data, operation);
}

} // namespace Crypto
