#pragma once

#include "storage/crypto/streamhandler.h"

#include <QByteArray>

namespace Crypto {

// Writes the encrypted stream format to a device: an optional header (magic
// number and version byte), a random 16-byte IV, the AES-CBC body of the
// PKCS#7-padded content and an optional HMAC tag over every preceding byte.
// Used by one thread at a time.
class StreamWriter : public StreamHandler
{
public:
    StreamWriter(const StreamConfiguration &configuration, QIODevice *device);
    // Flushes a started, unfinished stream.
    ~StreamWriter() override;

    // Encrypts and writes the next piece; the first call starts the stream.
    bool write(const QByteArray &data);
    // Ends the stream: the last block and the tag. False when not started or
    // already finished.
    bool flush();

    // The whole content as one stream.
    static bool write(const QByteArray &data, const StreamConfiguration &configuration, QIODevice *device);

private:
    class Private;
    Private *d();
};

} // namespace Crypto
