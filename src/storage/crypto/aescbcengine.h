#pragma once

#include "storage/crypto/cryptotypes.h"

#include <QByteArray>

#include <optional>

typedef struct evp_cipher_ctx_st EVP_CIPHER_CTX;

namespace Crypto {

// AES in CBC mode without padding over OpenSSL's EVP interface. One engine
// keeps its own copy of the key and one cipher context, so the key schedule
// is built once per direction and every call only sets the IV. Used by one
// thread at a time.
class AesCbcEngine
{
public:
    explicit AesCbcEngine(const QByteArray &key);
    ~AesCbcEngine();

    AesCbcEngine(const AesCbcEngine &) = delete;
    AesCbcEngine &operator=(const AesCbcEngine &) = delete;

    // Encrypts or decrypts `data` (a whole number of blocks) from `iv` (at
    // least 16 bytes; the first 16 are used). InvalidKey for a key of a
    // length other than 16, 24 or 32 bytes.
    OperationResult run(const QByteArray &iv, const QByteArray &data, Operation operation);
    // The same in the memory of `data`: on success the result takes over
    // `data`; on failure `data` is left as it was.
    OperationResult runInPlace(const QByteArray &iv, QByteArray &data, Operation operation);

private:
    // Checks the arguments and prepares the context for `iv`.
    std::optional<OperationError> prepare(const QByteArray &iv, int size, Operation operation);

    QByteArray m_key;
    EVP_CIPHER_CTX *m_context = nullptr;
    int m_preparedFor = -1; // the Operation the key schedule was built for
};

// The block function shared by the CBC ciphers: one call, one fresh engine.
OperationResult cbcEncrypt(const QByteArray &key, const QByteArray &iv, const QByteArray &data,
                           Operation operation);

} // namespace Crypto
