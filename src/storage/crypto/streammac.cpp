#include "storage/crypto/streammac.h"

#include <QMessageAuthenticationCode>

#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/params.h>

namespace Crypto {

namespace {

// OpenSSL's name of a hash, or nullptr where the tag is left to Qt (Keccak
// with its original padding, MD4 outside the default provider).
const char *opensslDigestName(QCryptographicHash::Algorithm algorithm)
{
    switch (algorithm) {
    case QCryptographicHash::Md5:
        return "MD5";
    case QCryptographicHash::Sha1:
        return "SHA1";
    case QCryptographicHash::Sha224:
        return "SHA2-224";
    case QCryptographicHash::Sha256:
        return "SHA2-256";
    case QCryptographicHash::Sha384:
        return "SHA2-384";
    case QCryptographicHash::Sha512:
        return "SHA2-512";
    case QCryptographicHash::RealSha3_224:
        return "SHA3-224";
    case QCryptographicHash::RealSha3_256:
        return "SHA3-256";
    case QCryptographicHash::RealSha3_384:
        return "SHA3-384";
    case QCryptographicHash::RealSha3_512:
        return "SHA3-512";
    default:
        return nullptr;
    }
}

// Fetched once for the process; OpenSSL allows sharing it between threads.
EVP_MAC *hmacMethod()
{
    static EVP_MAC *const method = EVP_MAC_fetch(nullptr, OSSL_MAC_NAME_HMAC, nullptr);
    return method;
}

EVP_MAC_CTX *opensslContext(QCryptographicHash::Algorithm algorithm, const QByteArray &key)
{
    const char *digest = opensslDigestName(algorithm);
    EVP_MAC *method = digest ? hmacMethod() : nullptr;
    if (!method)
        return nullptr;
    EVP_MAC_CTX *context = EVP_MAC_CTX_new(method);
    if (!context)
        return nullptr;
    const OSSL_PARAM params[] = {
        OSSL_PARAM_construct_utf8_string(OSSL_MAC_PARAM_DIGEST, const_cast<char *>(digest), 0),
        OSSL_PARAM_construct_end(),
    };
    // A non-null pointer even for an empty key: OpenSSL takes a null one as
    // "no key given".
    static const unsigned char noKey = 0;
    const unsigned char *keyBytes = key.isEmpty() ? &noKey : reinterpret_cast<const unsigned char *>(key.constData());
    if (EVP_MAC_init(context, keyBytes, size_t(key.size()), params) != 1) {
        EVP_MAC_CTX_free(context);
        return nullptr;
    }
    return context;
}

} // namespace

StreamMac::StreamMac(QCryptographicHash::Algorithm algorithm, const QByteArray &key)
    : m_context(opensslContext(algorithm, key))
{
    if (!m_context)
        m_fallback = std::make_unique<QMessageAuthenticationCode>(algorithm, key);
}

StreamMac::~StreamMac()
{
    // Frees the copy of the key OpenSSL keeps, cleansed.
    if (m_context)
        EVP_MAC_CTX_free(m_context);
}

void StreamMac::addData(const char *data, int length)
{
    if (m_finished || length <= 0)
        return;
    if (m_fallback) {
        m_fallback->addData(data, length);
        return;
    }
    if (EVP_MAC_update(m_context, reinterpret_cast<const unsigned char *>(data), size_t(length)) != 1) {
        // Leaves a tag that can never match.
        EVP_MAC_CTX_free(m_context);
        m_context = nullptr;
        m_finished = true;
    }
}

QByteArray StreamMac::result()
{
    if (m_finished)
        return m_result;
    m_finished = true;
    if (m_fallback) {
        m_result = m_fallback->result();
        return m_result;
    }
    unsigned char tag[EVP_MAX_MD_SIZE];
    size_t length = 0;
    if (EVP_MAC_final(m_context, tag, &length, sizeof tag) == 1)
        m_result = QByteArray(reinterpret_cast<const char *>(tag), int(length));
    return m_result;
}

} // namespace Crypto
