#pragma once

#include "storage/crypto/streamhandler.h"

#include <QByteArray>

namespace Crypto {

// Checks and decrypts the encrypted stream format (see StreamWriter). The
// tag is verified when the device reaches its end: only the whole-stream
// reads guarantee that nothing unauthenticated is handed out. Used by one
// thread at a time.
class StreamReader : public StreamHandler
{
public:
    StreamReader(const StreamConfiguration &configuration, QIODevice *device);
    ~StreamReader() override;

    // Up to n plaintext bytes (fewer only at the end of the stream).
    bool read(QByteArray *out, int n);
    // The whole remaining plaintext; `out` is untouched on failure.
    bool read(QByteArray *out);

    // Reads a whole stream; `out` is assigned only on success.
    static bool read(QByteArray *out, const StreamConfiguration &configuration, QIODevice *device);

private:
    class Private;
    Private *d();
};

} // namespace Crypto
