#include "storage/crypto/streamwriter.h"

#include "core/iodevicewrapper.h"
#include "storage/crypto/aes.h"
#include "storage/crypto/cryptotools.h"
#include "storage/crypto/streamhandler_p.h"

#include <QIODevice>
#include <QtDebug>

namespace Crypto {

namespace {

// The largest piece encrypted and written at once: a multiple of 16 that
// stays in cache (and below the size malloc maps fresh pages for).
constexpr int WritePiece = 64 * 1024;

} // namespace

class StreamWriter::Private : public StreamHandlerPrivate
{
public:
    using StreamHandlerPrivate::StreamHandlerPrivate;

    void reset() override
    {
        StreamHandlerPrivate::reset();
        finished = false;
    }

    bool start();
    bool writeAll(const QByteArray &bytes);
    bool write(const QByteArray &data, bool final);
    bool writePiece(const QByteArray &data, bool final);

    bool finished = false;
};

bool StreamWriter::Private::start()
{
    if (!IODeviceWrapper(device).open(QIODevice::WriteOnly)) {
        qWarning("[crypto] StreamWriter::write: cannot open device for writing");
        return false;
    }
    const KeysPair keys = configuration.keys();
    if (keys.first.isEmpty()) {
        qWarning("[crypto] StreamWriter::write: keys are empty");
        return false;
    }
    const StreamFlags flags = configuration.flags();
    // Readers accept version 1 only: a stream of another version could never
    // be read back.
    if (flags.testFlag(WithHeader) && configuration.version() != Version1) {
        qWarning("[crypto] StreamWriter::write: unknown version");
        return false;
    }
    started = true;

    if (flags.testFlag(Authenticated))
        hmac = std::make_unique<StreamMac>(configuration.authenticationAlgorithm(), configuration.authenticationKey());
    QByteArray head;
    if (flags.testFlag(WithHeader)) {
        head.append(configuration.magicNumber());
        head.append(char(configuration.version()));
    }
    const QByteArray iv = Tools::generateRandomBytes(16);
    head.append(iv);
    cryptor.reset(AES(CBC(iv), keys.first, Pkcs7Padding).cryptor(Encrypt));

    if (hmac)
        hmac->addData(head);
    if (!writeAll(head))
        failed = true;
    return true;
}

bool StreamWriter::Private::writeAll(const QByteArray &bytes)
{
    return device->write(bytes) == qint64(bytes.size());
}

bool StreamWriter::Private::write(const QByteArray &data, bool final)
{
    if (failed)
        return false;
    if (data.isEmpty() && !final)
        return true;
    // Large data goes through in pieces: each is encrypted while the last
    // one is still in cache, and no second copy of all of it is made.
    int offset = 0;
    do {
        const int size = qMin(WritePiece, data.size() - offset);
        const bool last = offset + size == data.size();
        // A piece of whole blocks is lent without a copy: the block cryptor
        // keeps no reference to its input, only a copy of a partial block.
        const QByteArray piece = size == data.size() ? data
                                 : size % 16 == 0    ? QByteArray::fromRawData(data.constData() + offset, size)
                                                     : data.mid(offset, size);
        if (!writePiece(piece, final && last))
            return false;
        offset += size;
    } while (offset < data.size());
    return true;
}

bool StreamWriter::Private::writePiece(const QByteArray &data, bool final)
{
    const OperationResult result = cryptor ? cryptor->update(data, final) : operationError(NoSource);
    if (!result.hasValue()) {
        failed = true;
        qWarning("[crypto] StreamWriterPrivate::write: encryption failed");
        return false;
    }
    bool ok = true;
    const QByteArray &output = result.value();
    if (!output.isEmpty()) {
        if (hmac)
            hmac->addData(output);
        ok = writeAll(output);
    }
    if (final && ok && hmac) {
        const QByteArray tag = hmac->result();
        ok = !tag.isEmpty() && writeAll(tag);
    }
    failed = !ok;
    return ok;
}

StreamWriter::StreamWriter(const StreamConfiguration &configuration, QIODevice *device)
    : StreamHandler(std::make_unique<Private>(configuration, device))
{
}

StreamWriter::~StreamWriter()
{
    if (d()->started && !d()->finished)
        flush();
}

StreamWriter::Private *StreamWriter::d()
{
    return static_cast<Private *>(d_ptr.get());
}

bool StreamWriter::write(const QByteArray &data)
{
    Private *d = this->d();
    if (!d->started && !d->start())
        return false;
    // A finished stream ends with its tag: more bytes would break it.
    if (d->finished)
        return false;
    return d->write(data, false);
}

bool StreamWriter::flush()
{
    Private *d = this->d();
    if (!d->started || d->finished)
        return false;
    d->finished = true;
    return d->write(QByteArray(), true);
}

bool StreamWriter::write(const QByteArray &data, const StreamConfiguration &configuration, QIODevice *device)
{
    StreamWriter writer(configuration, device);
    if (!writer.write(data))
        return false;
    return writer.flush();
}

} // namespace Crypto
