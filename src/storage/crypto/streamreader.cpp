#include "storage/crypto/streamreader.h"

#include "core/iodevicewrapper.h"
#include "storage/crypto/aes.h"
#include "storage/crypto/streamhandler_p.h"

#include <QBuffer>
#include <QIODevice>
#include <QtDebug>

#include <openssl/crypto.h>

#include <cstring>

namespace Crypto {

namespace {

// The smallest and largest piece of a whole-stream read. Between the two
// the reader takes what the device has, so a file is decrypted in few large
// pieces.
constexpr int WholeReadPiece = 1280;
constexpr int LargestWholeReadPiece = 4 * 1024 * 1024;
// The most one read asks of the device: a multiple of 16 far below INT_MAX.
constexpr int LargestDeviceRead = 1 << 30;
// The least buffer for a device read when the device tells of fewer bytes.
constexpr qint64 DeviceReadChunk = 64 * 1024;

int wholeReadPiece(const QIODevice *device)
{
    const qint64 available = device ? device->bytesAvailable() : 0;
    const qint64 bounded = qBound<qint64>(WholeReadPiece, available, LargestWholeReadPiece);
    return int((bounded + 15) / 16 * 16);
}

} // namespace

class StreamReader::Private : public StreamHandlerPrivate
{
public:
    using StreamHandlerPrivate::StreamHandlerPrivate;

    void reset() override
    {
        StreamHandlerPrivate::reset();
        atEnd = false;
        decrypted.clear();
        tail.clear();
        tagLength = 0;
    }

    // What readRestFromMemory() did.
    enum class Direct { NotApplicable, Done, Failed };

    bool start();
    Direct readRestFromMemory(QByteArray *out);
    bool readDevice(int n, QByteArray *piece);
    bool readExactly(int n, QByteArray *piece);
    bool read(QByteArray *out, int n);

    bool atEnd = false;   // the device gave its last byte
    QByteArray decrypted; // decrypted bytes not yet handed out
    QByteArray tail;      // the last tag-length bytes read so far
    int tagLength = 0;    // 0 until the first read
};

bool StreamReader::Private::start()
{
    if (!IODeviceWrapper(device).open(QIODevice::ReadOnly)) {
        qWarning("[crypto] StreamReader::read: cannot open device for reading");
        return false;
    }
    const KeysPair keys = configuration.keys();
    if (keys.first.isEmpty()) {
        qWarning("[crypto] StreamReader::read: keys are empty");
        return false;
    }
    started = true;

    const StreamFlags flags = configuration.flags();
    if (flags.testFlag(Authenticated))
        hmac = std::make_unique<StreamMac>(configuration.authenticationAlgorithm(), configuration.authenticationKey());
    if (flags.testFlag(WithHeader)) {
        const QByteArray magic = configuration.magicNumber();
        QByteArray bytes;
        if (!readExactly(magic.size(), &bytes)) {
            failed = true;
            return false;
        }
        if (bytes != magic) {
            qWarning("[crypto] StreamReaderPrivate::readMagicNumber: unknown bytes");
            failed = true;
            return false;
        }
        if (!readExactly(1, &bytes)) {
            failed = true;
            return false;
        }
        if (quint8(bytes.at(0)) != Version1) {
            qWarning("[crypto] StreamReaderPrivate::readVersion: unknown version");
            failed = true;
            return false;
        }
    }
    QByteArray iv;
    if (!readExactly(16, &iv)) {
        failed = true;
        return false;
    }
    cryptor.reset(AES(CBC(iv), keys.first, Pkcs7Padding).cryptor(Decrypt));
    return true;
}

// A device whose bytes are already in memory (QBuffer) has the rest of the
// stream checked and decrypted straight from that memory, without the copy
// a read of the device makes. NotApplicable (nothing done) for any other
// device, or when bytes are already decrypted and waiting.
StreamReader::Private::Direct StreamReader::Private::readRestFromMemory(QByteArray *out)
{
    auto *buffer = qobject_cast<QBuffer *>(device);
    if (!buffer || failed || atEnd || !cryptor || !decrypted.isEmpty() || !buffer->isReadable()
        || buffer->isTransactionStarted())
        return Direct::NotApplicable;
    const QByteArray &memory = buffer->data();
    // The held-back tail was the last thing read: the rest starts with it.
    const qint64 position = buffer->pos() - tail.size();
    if (position < 0 || buffer->pos() > memory.size() || buffer->bytesAvailable() != memory.size() - buffer->pos())
        return Direct::NotApplicable;
    if (hmac && tagLength == 0)
        tagLength = QCryptographicHash::hashLength(configuration.authenticationAlgorithm());
    const char *rest = memory.constData() + position;
    const int restSize = int(memory.size() - position);
    // Too short to hold a tag: the usual path turns it down.
    if (hmac && restSize < tagLength)
        return Direct::NotApplicable;
    const int bodySize = hmac ? restSize - tagLength : restSize;

    // Everything up to the end is taken from here on, as a whole read would.
    tail.clear();
    atEnd = true;
    buffer->seek(memory.size());
    if (hmac) {
        hmac->addData(rest, bodySize);
        const QByteArray tag = hmac->result();
        if (tag.size() != tagLength || CRYPTO_memcmp(tag.constData(), rest + bodySize, std::size_t(tagLength)) != 0)
            return Direct::Failed;
    }
    OperationResult result = cryptor->update(QByteArray::fromRawData(rest, bodySize), true);
    // The stream is done, and the cryptor may refer to the device's memory.
    cryptor.reset();
    if (!result.hasValue()) {
        qWarning("[crypto] StreamReaderPrivate::read: decryption failed");
        return Direct::Failed;
    }
    *out = std::move(result.value());
    return Direct::Done;
}

bool StreamReader::Private::readExactly(int n, QByteArray *piece)
{
    return readDevice(n, piece) && piece->size() == n;
}

bool StreamReader::Private::readDevice(int n, QByteArray *piece)
{
    piece->clear();
    if (n <= 0 || atEnd)
        return true;
    if (!device)
        return false;

    int ask = n;
    if (hmac && tagLength == 0) {
        tagLength = QCryptographicHash::hashLength(configuration.authenticationAlgorithm());
        ask += tagLength;
    }
    // The held-back tail goes first and the device's bytes are read straight
    // behind it, so the piece is never copied to join them. The buffer is
    // sized by what the device has, not by a generous request.
    const int held = tail.size();
    const int capacity = int(qMin<qint64>(ask, qMax<qint64>(device->bytesAvailable(), DeviceReadChunk)));
    QByteArray bytes(held + capacity, Qt::Uninitialized);
    if (held > 0)
        std::memcpy(bytes.data(), tail.constData(), std::size_t(held));
    const qint64 count = device->read(bytes.data() + held, capacity);
    if (count < 0)
        return false;
    bytes.truncate(held + int(count));
    atEnd = count < ask || device->atEnd();
    tail.clear();

    if (!hmac) {
        *piece = std::move(bytes);
        return true;
    }
    // The last tag-length bytes of the device are never data.
    const int split = qMax(0, bytes.size() - tagLength);
    tail = bytes.mid(split);
    bytes.truncate(split);
    *piece = std::move(bytes);
    hmac->addData(*piece);
    if (!atEnd)
        return true;
    const QByteArray tag = hmac->result();
    return tail.size() == tagLength && tag.size() == tagLength
           && CRYPTO_memcmp(tag.constData(), tail.constData(), std::size_t(tagLength)) == 0;
}

bool StreamReader::Private::read(QByteArray *out, int n)
{
    if (failed)
        return false;
    if (n <= 0) {
        out->clear();
        return true;
    }
    if (decrypted.size() < n && !atEnd) {
        // Rounded up to whole blocks without overflowing for any n, and
        // leaving room for the tag that the first read adds.
        const qint64 missing = qint64(n) - decrypted.size();
        const int rounded = int(qMin<qint64>((missing + 15) / 16 * 16, LargestDeviceRead));
        QByteArray piece;
        if (!readDevice(rounded, &piece)) {
            failed = true;
            return false;
        }
        const OperationResult result = cryptor->consume(std::move(piece), atEnd);
        if (!result.hasValue()) {
            failed = true;
            qWarning("[crypto] StreamReaderPrivate::read: decryption failed");
            return false;
        }
        if (decrypted.isEmpty())
            decrypted = result.value();
        else
            decrypted.append(result.value());
    }
    if (decrypted.size() <= n) {
        *out = decrypted;
        decrypted.clear();
    } else {
        *out = decrypted.left(n);
        decrypted.remove(0, n);
    }
    return true;
}

StreamReader::StreamReader(const StreamConfiguration &configuration, QIODevice *device)
    : StreamHandler(std::make_unique<Private>(configuration, device))
{
}

StreamReader::~StreamReader() = default;

StreamReader::Private *StreamReader::d()
{
    return static_cast<Private *>(d_ptr.get());
}

bool StreamReader::read(QByteArray *out, int n)
{
    if (!out) {
        qWarning("[crypto] StreamReader::read: cannot read to null pointer");
        return false;
    }
    Private *d = this->d();
    if (!d->started && !d->start())
        return false;
    return d->read(out, n);
}

bool StreamReader::read(QByteArray *out)
{
    if (!out) {
        qWarning("[crypto] StreamReader::read: cannot read to null pointer");
        return false;
    }
    QByteArray all;
    QByteArray piece;
    Private *d = this->d();
    if (!d->started && !d->start())
        return false;
    switch (d->readRestFromMemory(&all)) {
    case Private::Direct::Done:
        *out = std::move(all);
        return true;
    case Private::Direct::Failed:
        d->failed = true;
        return false;
    case Private::Direct::NotApplicable:
        break;
    }
    do {
        if (!d->read(&piece, wholeReadPiece(d->device)))
            return false;
        if (all.isEmpty())
            all = piece;
        else
            all.append(piece);
    } while (!(d->atEnd && d->decrypted.isEmpty()));
    *out = all;
    return true;
}

bool StreamReader::read(QByteArray *out, const StreamConfiguration &configuration, QIODevice *device)
{
    if (!out) {
        qWarning("[crypto] StreamReader::read: cannot read to null pointer");
        return false;
    }
    StreamReader reader(configuration, device);
    QByteArray all;
    if (!reader.read(&all))
        return false;
    *out = all;
    return true;
}

} // namespace Crypto
