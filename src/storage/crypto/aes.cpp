#include "storage/crypto/aes.h"

#include "storage/crypto/aescbcengine.h"
#include "storage/crypto/cryptor.h"
#include "storage/crypto/operationcipher.h"

#include <memory>

namespace Crypto {

AES::AES(const BlockMode &mode, const QByteArray &key, Padding padding)
    : BlockCipher(mode, key, padding)
{
    if (mode.kind() != BlockMode::CbcKind)
        return;
    const QByteArray iv = static_cast<const CBC &>(mode).iv();
    // The one-shot cipher reads the key from this object at each call.
    installSourceCipher(new AdaptedCipherV1<CBCCipher>(
        iv, blockSize(), [this](const QByteArray &callIv, const QByteArray &data, Operation operation) {
            return cbcEncrypt(this->key(), callIv, data, operation);
        }));
}

Cryptor *AES::cryptor(Operation operation) const
{
    if (mode().kind() != BlockMode::CbcKind)
        return nullptr;
    const QByteArray iv = static_cast<const CBC &>(mode()).iv();
    // The cryptor holds its own copy of the key, with the key schedule built
    // once for the whole stream.
    auto engine = std::make_shared<AesCbcEngine>(key());
    return new BlockCryptor(
        operation, blockSize(), padding(),
        new SequentialCBCCipher(
            iv, blockSize(),
            [engine](const QByteArray &callIv, const QByteArray &data, Operation op) {
                return engine->run(callIv, data, op);
            },
            [engine](const QByteArray &callIv, QByteArray &data, Operation op) {
                return engine->runInPlace(callIv, data, op);
            }));
}

} // namespace Crypto
