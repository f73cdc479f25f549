#pragma once

#include "core/syncoperationresultmakemethods.h"

#include <QByteArray>

#include <utility>

namespace Crypto {

enum Operation { Encrypt = 0, Decrypt = 1 };

// Any value outside this list behaves as NoPadding.
enum Padding {
    NoPadding = 0,
    ZeroPadding = 1,
    Pkcs7Padding = 2,
    Iso7816Padding = 3,  // one 0x80 byte, then zero bytes
    Iso10126Padding = 4, // random bytes, then the length byte
};

enum OperationError {
    NoSource = 1,        // a proxy has nothing to forward to
    InvalidDataSize = 2, // the data length is not a multiple of the block size
    InvalidKey = 3,      // the key length is not 16, 24 or 32 bytes
    InvalidIv = 4,       // the IV length differs from the block size
    InvalidData = 5,     // empty data for a CBC cipher, or a missing or wrong tag
};

using OperationResult = SyncOperationResult<QByteArray, OperationError>;

inline OperationResult operationValue(QByteArray value)
{
    return SyncOperationResultMakeMethods<OperationResult, QByteArray, OperationError>::fromValue(std::move(value));
}

inline OperationResult operationError(OperationError error)
{
    return SyncOperationResultMakeMethods<OperationResult, QByteArray, OperationError>::fromError(error);
}

} // namespace Crypto
