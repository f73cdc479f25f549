#include "storage/crypto/cipher.h"

#include "storage/crypto/paddingwrapper.h"

#include <openssl/crypto.h>

namespace Crypto {

ProxyCipher::ProxyCipher(Cipher *source)
    : m_source(source)
{
}

ProxyCipher::~ProxyCipher() = default;

OperationResult ProxyCipher::encrypt(const QByteArray &data) const
{
    if (!m_source)
        return operationError(NoSource);
    return m_source->encrypt(data);
}

OperationResult ProxyCipher::decrypt(const QByteArray &data) const
{
    if (!m_source)
        return operationError(NoSource);
    return m_source->decrypt(data);
}

void ProxyCipher::setSourceCipher(Cipher *source)
{
    if (source == m_source.get())
        return;
    m_source.reset(source);
}

BlockCipher::BlockCipher(const BlockMode &mode, const QByteArray &key, Padding padding)
    : m_mode(mode.copy())
    , m_key(key)
    , m_padding(padding)
{
    m_key.detach();
}

BlockCipher::~BlockCipher()
{
    if (!m_key.isEmpty())
        OPENSSL_cleanse(m_key.data(), size_t(m_key.size()));
}

OperationResult BlockCipher::encrypt(const QByteArray &data) const
{
    if (m_padding == NoPadding)
        return ProxyCipher::encrypt(data);
    return ProxyCipher::encrypt(PaddingWrapper(m_padding).add(data, int(blockSize())));
}

OperationResult BlockCipher::decrypt(const QByteArray &data) const
{
    OperationResult result = ProxyCipher::decrypt(data);
    if (result.hasValue() && m_padding != NoPadding)
        PaddingWrapper(m_padding).remove(result.value());
    return result;
}

void BlockCipher::setSourceCipher(Cipher *source)
{
    if (source != sourceCipher())
        delete source;
}

} // namespace Crypto
