// The encrypted stream format: exact layout and sizes (checked against raw
// OpenSSL), round trips, and that any damage fails the whole read.

#include "storage/crypto/cryptotools.h"
#include "storage/crypto/streammac.h"
#include "storage/crypto/streamreader.h"
#include "storage/crypto/streamwriter.h"

#include "support/testmain.h"

#include <QBuffer>
#include <QFile>
#include <QMessageAuthenticationCode>
#include <QTemporaryDir>
#include <QtTest>

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <cstring>
#include <limits>

using namespace Crypto;

Q_DECLARE_METATYPE(Crypto::StreamFlags)
Q_DECLARE_METATYPE(QCryptographicHash::Algorithm)

namespace {

const KeysPair TestKeys{QByteArray::fromHex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4"),
                        QByteArray::fromHex("000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f")};

QByteArray writeStream(const QByteArray &plain, const StreamConfiguration &configuration)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!StreamWriter::write(plain, configuration, &buffer))
        return QByteArray("<write failed>");
    return bytes;
}

// An in-memory device that is not a QBuffer: reads from it take the path of
// any device (files, sockets), not the one that decrypts a QBuffer's memory
// in place.
class PlainDevice : public QIODevice
{
public:
    explicit PlainDevice(const QByteArray &bytes) : m_bytes(bytes) {}
    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override { return m_bytes.size() - m_offset + QIODevice::bytesAvailable(); }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        const qint64 n = qMin(maxSize, qint64(m_bytes.size() - m_offset));
        std::memcpy(data, m_bytes.constData() + m_offset, size_t(n));
        m_offset += int(n);
        return n;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QByteArray m_bytes;
    int m_offset = 0;
};

void dropMessage(QtMsgType, const QMessageLogContext &, const QString &) {}

// Reads a whole stream from a QBuffer and from a PlainDevice: both must give
// the same answer (the test fails otherwise). Only the QBuffer read logs.
bool readStream(const QByteArray &stream, const StreamConfiguration &configuration, QByteArray *out)
{
    QByteArray copy = stream;
    QBuffer buffer(&copy);
    QByteArray fromBuffer = *out;
    const bool bufferOk = StreamReader::read(&fromBuffer, configuration, &buffer);

    PlainDevice plain(stream);
    QByteArray fromPlain = *out;
    const QtMessageHandler previous = qInstallMessageHandler(&dropMessage);
    const bool plainOk = StreamReader::read(&fromPlain, configuration, &plain);
    qInstallMessageHandler(previous);

    if (bufferOk != plainOk || fromBuffer != fromPlain) {
        QTest::qFail("a QBuffer and another device read the stream differently", __FILE__, __LINE__);
        return false;
    }
    // The stream is taken to its end either way.
    if (bufferOk && !buffer.atEnd()) {
        QTest::qFail("the QBuffer is not at its end after a whole read", __FILE__, __LINE__);
        return false;
    }
    *out = fromBuffer;
    return bufferOk;
}

// Reference implementations straight on OpenSSL, independent of our code.
// AES-256-CBC over the whole input; padded with PKCS#7 or not at all.
QByteArray opensslAesCbc(bool encrypt, bool padded, const QByteArray &key, const QByteArray &iv,
                         const QByteArray &input)
{
    EVP_CIPHER_CTX *ctx = EVP_CIPHER_CTX_new();
    QByteArray out(input.size() + 16, '\0');
    int n1 = 0, n2 = 0;
    EVP_CipherInit_ex(ctx, EVP_aes_256_cbc(), nullptr, reinterpret_cast<const uchar *>(key.constData()),
                      reinterpret_cast<const uchar *>(iv.constData()), encrypt ? 1 : 0);
    EVP_CIPHER_CTX_set_padding(ctx, padded ? 1 : 0);
    const bool ok = EVP_CipherUpdate(ctx, reinterpret_cast<uchar *>(out.data()), &n1,
                                     reinterpret_cast<const uchar *>(input.constData()), input.size())
                    && EVP_CipherFinal_ex(ctx, reinterpret_cast<uchar *>(out.data()) + n1, &n2);
    EVP_CIPHER_CTX_free(ctx);
    return ok ? out.left(n1 + n2) : QByteArray("<openssl failed>");
}

QByteArray opensslAesCbcDecrypt(const QByteArray &key, const QByteArray &iv, const QByteArray &cipher)
{
    return opensslAesCbc(false, true, key, iv, cipher);
}

QByteArray opensslHmacSha3(const QByteArray &key, const QByteArray &data)
{
    unsigned char tag[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    HMAC(EVP_sha3_256(), key.constData(), key.size(), reinterpret_cast<const uchar *>(data.constData()),
         size_t(data.size()), tag, &length);
    return QByteArray(reinterpret_cast<const char *>(tag), int(length));
}

// Collects every message logged while it lives.
class MessageCollector
{
public:
    MessageCollector() { s_messages.clear(); m_previous = qInstallMessageHandler(&MessageCollector::handle); }
    ~MessageCollector() { qInstallMessageHandler(m_previous); }
    static QStringList messages() { return s_messages; }

private:
    static void handle(QtMsgType, const QMessageLogContext &, const QString &message) { s_messages.append(message); }
    static QStringList s_messages;
    QtMessageHandler m_previous = nullptr;
};
QStringList MessageCollector::s_messages;

} // namespace

class TestCryptoStream : public QObject
{
    Q_OBJECT

private slots:
    void exactSizes_data();
    void exactSizes();
    void layoutMatchesOpenSsl();
    void roundTrip_data();
    void roundTrip();
    void flippedByteFailsWholeRead_data();
    void flippedByteFailsWholeRead();
    void truncatedStreamFails();
    void headerChecks();
    void headerFlagMismatch();
    void wrongKeysFail();
    void emptySecondKeyTagsUnderFirst();
    void freshIvEveryStream();
    void pieceReadsAndNullOutput();
    void untaggedPaddingReadsAlikeWholeAndInPieces_data();
    void untaggedPaddingReadsAlikeWholeAndInPieces();
    void writerRefusals();
    void writerFlushesOnDestruction();
    void readsFromFile();
    void secretsNeverLogged();
    void tagSameAsQtForEveryHash_data();
    void tagSameAsQtForEveryHash();
};

void TestCryptoStream::exactSizes_data()
{
    QTest::addColumn<StreamFlags>("flags");
    QTest::addColumn<int>("plainSize");
    QTest::addColumn<int>("streamSize");
    const StreamFlags all = WithHeader | Authenticated;
    QTest::newRow("header+tag, empty") << all << 0 << 52;
    QTest::newRow("header+tag, 1 byte") << all << 1 << 68;
    QTest::newRow("header+tag, 15 bytes") << all << 15 << 68;
    QTest::newRow("header+tag, 16 bytes") << all << 16 << 84;
    QTest::newRow("header+tag, 17 bytes") << all << 17 << 84;
    QTest::newRow("tag only, empty") << StreamFlags(Authenticated) << 0 << 48;
    QTest::newRow("tag only, 40 bytes") << StreamFlags(Authenticated) << 40 << 96;
    QTest::newRow("header only, 1 byte") << StreamFlags(WithHeader) << 1 << 36;
    QTest::newRow("bare, empty") << StreamFlags() << 0 << 16;
    QTest::newRow("bare, 32 bytes") << StreamFlags() << 32 << 64;
}

void TestCryptoStream::exactSizes()
{
    QFETCH(StreamFlags, flags);
    QFETCH(int, plainSize);
    QFETCH(int, streamSize);
    const QByteArray plain = Tools::generateRandomBytes(plainSize);
    const StreamConfiguration configuration(flags, TestKeys);
    const QByteArray stream = writeStream(plain, configuration);
    QCOMPARE(stream.size(), streamSize);
    QByteArray back("untouched");
    QVERIFY(readStream(stream, configuration, &back));
    QCOMPARE(back, plain);
    QVERIFY(!back.isNull() || plainSize == 0);
}

void TestCryptoStream::layoutMatchesOpenSsl()
{
    const QByteArray plain("The PBX closes idle links after 120 s.");
    const QByteArray stream = writeStream(plain, StreamConfiguration(WithHeader | Authenticated, TestKeys));
    QCOMPARE(stream.left(4), QByteArray("wcs\x01"));
    const QByteArray iv = stream.mid(4, 16);
    const QByteArray body = stream.mid(20, stream.size() - 20 - 32);
    const QByteArray tag = stream.right(32);
    QCOMPARE(body.size(), 48);
    QCOMPARE(opensslAesCbcDecrypt(TestKeys.first, iv, body), plain);
    QCOMPARE(tag.toHex(), opensslHmacSha3(TestKeys.second, stream.left(stream.size() - 32)).toHex());

    // An empty plaintext has an empty body, not a padding block.
    const QByteArray empty = writeStream(QByteArray(), StreamConfiguration(WithHeader | Authenticated, TestKeys));
    QCOMPARE(empty.right(32).toHex(), opensslHmacSha3(TestKeys.second, empty.left(20)).toHex());
}

void TestCryptoStream::roundTrip_data()
{
    QTest::addColumn<StreamFlags>("flags");
    QTest::addColumn<int>("size");
    const QList<QPair<const char *, StreamFlags>> flagSets{{"header+tag", WithHeader | Authenticated},
                                                           {"tag", StreamFlags(Authenticated)},
                                                           {"header", StreamFlags(WithHeader)},
                                                           {"bare", StreamFlags()}};
    for (const auto &set : flagSets)
        for (int size : {1279, 1280, 1281, 1296, 100000, 131072, 200003})
            QTest::addRow("%s %d", set.first, size) << set.second << size;
}

void TestCryptoStream::roundTrip()
{
    QFETCH(StreamFlags, flags);
    QFETCH(int, size);
    const StreamConfiguration configuration(flags, TestKeys);
    const QByteArray plain = Tools::generateRandomBytes(size);

    // Written in uneven pieces, read back whole.
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        StreamWriter writer(configuration, &buffer);
        for (int i = 0; i < size; i += 777)
            QVERIFY(writer.write(plain.mid(i, 777)));
        QVERIFY(writer.flush());
        QVERIFY(!writer.flush());
    }
    QByteArray back;
    QVERIFY(readStream(bytes, configuration, &back));
    QCOMPARE(back.size(), plain.size());
    QVERIFY(back == plain);

    // Written in one call (large data goes through in pieces): the body is
    // what raw OpenSSL decrypts, and it reads back.
    const QByteArray whole = writeStream(plain, configuration);
    const int start = flags.testFlag(WithHeader) ? 4 : 0;
    const int tag = flags.testFlag(Authenticated) ? 32 : 0;
    QCOMPARE(whole.size(), start + 16 + (size / 16 + 1) * 16 + tag);
    const QByteArray body = whole.mid(start + 16, whole.size() - start - 16 - tag);
    QVERIFY(opensslAesCbcDecrypt(TestKeys.first, whole.mid(start, 16), body) == plain);
    QVERIFY(readStream(whole, configuration, &back));
    QVERIFY(back == plain);
}

void TestCryptoStream::flippedByteFailsWholeRead_data()
{
    QTest::addColumn<int>("position");
    // 4 header + 16 IV + 48 body + 32 tag
    for (int i = 0; i < 100; ++i)
        QTest::addRow("byte %d", i) << i;
}

void TestCryptoStream::flippedByteFailsWholeRead()
{
    QFETCH(int, position);
    const StreamConfiguration configuration(WithHeader | Authenticated, TestKeys);
    static const QByteArray plain = Tools::generateRandomBytes(40);
    static const QByteArray stream = writeStream(plain, configuration);
    QCOMPARE(stream.size(), 100);
    QByteArray damaged = stream;
    damaged[position] = char(damaged.at(position) ^ 0x20);
    if (position < 3)
        QTest::ignoreMessage(QtWarningMsg, "[crypto] StreamReaderPrivate::readMagicNumber: unknown bytes");
    else if (position == 3)
        QTest::ignoreMessage(QtWarningMsg, "[crypto] StreamReaderPrivate::readVersion: unknown version");
    QByteArray out("untouched");
    QVERIFY(!readStream(damaged, configuration, &out));
    QCOMPARE(out, QByteArray("untouched"));
}

void TestCryptoStream::truncatedStreamFails()
{
    const StreamConfiguration configuration(WithHeader | Authenticated, TestKeys);
    const QByteArray stream = writeStream(Tools::generateRandomBytes(1500), configuration);
    for (int length = 0; length < stream.size(); length += (length < 100 ? 1 : 37)) {
        QByteArray out;
        QVERIFY2(!readStream(stream.left(length), configuration, &out), qPrintable(QString::number(length)));
    }
    QByteArray extended = stream + "x";
    QByteArray out;
    QVERIFY(!readStream(extended, configuration, &out));
}

void TestCryptoStream::headerChecks()
{
    const StreamConfiguration configuration(WithHeader | Authenticated, TestKeys);
    QByteArray stream = writeStream("abc", configuration);
    QByteArray out;

    QByteArray otherMagic = stream;
    otherMagic.replace(0, 3, "xyz");
    QTest::ignoreMessage(QtWarningMsg, "[crypto] StreamReaderPrivate::readMagicNumber: unknown bytes");
    QVERIFY(!readStream(otherMagic, configuration, &out));

    QByteArray version2 = stream;
    version2[3] = 2;
    QTest::ignoreMessage(QtWarningMsg, "[crypto] StreamReaderPrivate::readVersion: unknown version");
    QVERIFY(!readStream(version2, configuration, &out));

    // A configured magic number of another length is honoured on both sides.
    StreamConfiguration longMagic = configuration;
    longMagic.setMagicNumber("VESTO");
    const QByteArray custom = writeStream("abc", longMagic);
    QCOMPARE(custom.left(6), QByteArray("VESTO\x01"));
    QVERIFY(readStream(custom, longMagic, &out));
    QCOMPARE(out, QByteArray("abc"));
}

void TestCryptoStream::headerFlagMismatch()
{
    const QByteArray bare = writeStream("payload", StreamConfiguration(Authenticated, TestKeys));
    QByteArray out;
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("\\[crypto\\] StreamReaderPrivate::read(MagicNumber|Version)"));
    bool ok = readStream(bare, StreamConfiguration(WithHeader | Authenticated, TestKeys), &out);
    if (ok) // the random IV could start with "wcs\x01" only by a 2^-32 chance
        QSKIP("IV happened to look like a header");
    QVERIFY(!ok);

    const QByteArray withHeader = writeStream("payload", StreamConfiguration(WithHeader | Authenticated, TestKeys));
    QTest::ignoreMessage(QtWarningMsg, "[crypto] StreamReaderPrivate::read: decryption failed");
    QVERIFY(!readStream(withHeader, StreamConfiguration(Authenticated, TestKeys), &out));
}

void TestCryptoStream::wrongKeysFail()
{
    const StreamConfiguration configuration(WithHeader | Authenticated, TestKeys);
    const QByteArray stream = writeStream("secret value", configuration);
    QByteArray out;
    KeysPair other = TestKeys;
    other.second[0] = char(other.second.at(0) ^ 1);
    QVERIFY(!readStream(stream, StreamConfiguration(WithHeader | Authenticated, other), &out));
    // The tag binds the bytes, not the encryption key: a wrong first key
    // with the right second key never yields the plaintext.
    other = TestKeys;
    other.first[5] = char(other.first.at(5) ^ 1);
    out.clear();
    readStream(stream, StreamConfiguration(WithHeader | Authenticated, other), &out);
    QVERIFY(out != "secret value");

    QTest::ignoreMessage(QtWarningMsg, "[crypto] StreamReader::read: keys are empty");
    QVERIFY(!readStream(stream, StreamConfiguration(WithHeader | Authenticated), &out));
}

void TestCryptoStream::emptySecondKeyTagsUnderFirst()
{
    const KeysPair onlyFirst{TestKeys.first, QByteArray()};
    const StreamConfiguration configuration(Authenticated, onlyFirst);
    const QByteArray stream = writeStream("line", configuration);
    QCOMPARE(stream.right(32).toHex(), opensslHmacSha3(TestKeys.first, stream.left(stream.size() - 32)).toHex());
    QByteArray out;
    QVERIFY(readStream(stream, configuration, &out));
    QCOMPARE(out, QByteArray("line"));
}

void TestCryptoStream::freshIvEveryStream()
{
    const StreamConfiguration configuration(WithHeader | Authenticated, TestKeys);
    const QByteArray a = writeStream("same", configuration);
    const QByteArray b = writeStream("same", configuration);
    QVERIFY(a != b);
    QVERIFY(a.mid(4, 16) != b.mid(4, 16));
    QByteArray out;
    QVERIFY(readStream(a, configuration, &out) && out == "same");
    QVERIFY(readStream(b, configuration, &out) && out == "same");
}

void TestCryptoStream::pieceReadsAndNullOutput()
{
    const StreamConfiguration configuration(WithHeader | Authenticated, TestKeys);
    const QByteArray plain = Tools::generateRandomBytes(100);
    QByteArray stream = writeStream(plain, configuration);
    QBuffer buffer(&stream);
    StreamReader reader(configuration, &buffer);

    QTest::ignoreMessage(QtWarningMsg, "[crypto] StreamReader::read: cannot read to null pointer");
    QVERIFY(!reader.read(nullptr, 10));

    QByteArray all, piece;
    QVERIFY(reader.read(&piece, 0));
    QVERIFY(piece.isEmpty());
    QVERIFY(reader.read(&piece, 30));
    QCOMPARE(piece.size(), 30);
    all += piece;
    QVERIFY(reader.read(&piece, 60));
    QCOMPARE(piece.size(), 60);
    all += piece;
    QVERIFY(reader.read(&piece, 60));
    QCOMPARE(piece.size(), 10); // the end of the stream
    all += piece;
    QCOMPARE(all, plain);
    QVERIFY(reader.read(&piece, 60));
    QVERIFY(piece.isEmpty());

    // After a reset the same reader reads the stream again from the start.
    buffer.seek(0);
    reader.reset();
    QVERIFY(reader.read(&piece));
    QCOMPARE(piece, plain);

    // A whole read after a piece that ended on a block: the rest, its
    // held-back first bytes included, comes straight from the buffer.
    buffer.seek(0);
    reader.reset();
    QVERIFY(reader.read(&piece, 32));
    QCOMPARE(piece, plain.left(32));
    QVERIFY(reader.read(&piece));
    QCOMPARE(piece, plain.mid(32));
    QVERIFY(buffer.atEnd());
    QVERIFY(reader.read(&piece, 10));
    QVERIFY(piece.isEmpty());

    // The same with the tag damaged fails, and keeps failing.
    QByteArray damaged = stream;
    damaged[damaged.size() - 1] = char(damaged.at(damaged.size() - 1) ^ 0x01);
    QBuffer damagedBuffer(&damaged);
    StreamReader damagedReader(configuration, &damagedBuffer);
    QVERIFY(damagedReader.read(&piece, 32));
    QVERIFY(!damagedReader.read(&piece));
    QVERIFY(!damagedReader.read(&piece, 10));

    // A request for more than any stream holds gives the whole rest.
    buffer.seek(0);
    reader.reset();
    QVERIFY(reader.read(&piece, 7));
    QVERIFY(reader.read(&piece, std::numeric_limits<int>::max()));
    QCOMPARE(piece, plain.mid(7));
}

// Without a tag nothing tells good padding from bad; a stream whose last
// byte is not a valid padding length still reads the same whole and in
// pieces of any size, from a QBuffer and from any other device.
void TestCryptoStream::untaggedPaddingReadsAlikeWholeAndInPieces_data()
{
    QTest::addColumn<int>("blocks");
    QTest::addColumn<int>("padByte");
    QTest::addColumn<int>("expectedSize");
    QTest::newRow("valid, one byte") << 2 << 1 << 31;
    QTest::newRow("valid, a whole block") << 2 << 16 << 16;
    QTest::newRow("zero") << 2 << 0 << 32;
    QTest::newRow("one beyond a block") << 2 << 17 << 16;
    QTest::newRow("the whole stream") << 2 << 32 << 16;
    QTest::newRow("far beyond") << 2 << 200 << 16;
    QTest::newRow("largest, long stream") << 5 << 255 << 64;
    QTest::newRow("largest, one block") << 1 << 255 << 0;
}

void TestCryptoStream::untaggedPaddingReadsAlikeWholeAndInPieces()
{
    QFETCH(int, blocks);
    QFETCH(int, padByte);
    QFETCH(int, expectedSize);
    const StreamConfiguration configuration(WithHeader, TestKeys);
    QByteArray plain = Tools::generateRandomBytes(16 * blocks);
    plain[plain.size() - 1] = char(padByte);
    const QByteArray iv = Tools::generateRandomBytes(16);
    const QByteArray stream = "wcs\x01" + iv + opensslAesCbc(true, false, TestKeys.first, iv, plain);
    const QByteArray expected = plain.left(expectedSize);

    QByteArray whole;
    QVERIFY(readStream(stream, configuration, &whole));
    QCOMPARE(whole.toHex(), expected.toHex());

    for (const int pieceSize : {1, 5, 16, 17, 32, 1000}) {
        QByteArray copy = stream;
        QBuffer buffer(&copy);
        PlainDevice plainDevice(stream);
        for (QIODevice *device : {static_cast<QIODevice *>(&buffer), static_cast<QIODevice *>(&plainDevice)}) {
            StreamReader reader(configuration, device);
            QByteArray all, piece;
            do {
                QVERIFY(reader.read(&piece, pieceSize));
                all += piece;
            } while (!piece.isEmpty());
            QCOMPARE(all.toHex(), expected.toHex());
        }
    }
}

void TestCryptoStream::writerRefusals()
{
    // A device that cannot be opened for writing: every write says so.
    QFile missing(QDir::temp().filePath("no-such-folder-for-vesto/x/y"));
    StreamWriter writer(StreamConfiguration(WithHeader | Authenticated, TestKeys), &missing);
    for (int i = 0; i < 2; ++i) {
        QTest::ignoreMessage(QtWarningMsg, "[crypto] StreamWriter::write: cannot open device for writing");
        QVERIFY(!writer.write("abc"));
    }
    // Nothing to write does not make an unusable device a success.
    QTest::ignoreMessage(QtWarningMsg, "[crypto] StreamWriter::write: cannot open device for writing");
    QVERIFY(!writer.write(QByteArray()));
    QVERIFY(!writer.flush());
    QTest::ignoreMessage(QtWarningMsg, "[crypto] StreamWriter::write: cannot open device for writing");
    QVERIFY(!StreamWriter::write(QByteArray(), StreamConfiguration(WithHeader | Authenticated, TestKeys), &missing));

    QByteArray bytes;
    QBuffer buffer(&bytes);
    QTest::ignoreMessage(QtWarningMsg, "[crypto] StreamWriter::write: keys are empty");
    QVERIFY(!StreamWriter::write("abc", StreamConfiguration(WithHeader | Authenticated), &buffer));
    QVERIFY(bytes.isEmpty());

    // A version that no reader accepts is refused up front.
    StreamConfiguration version2(WithHeader | Authenticated, TestKeys);
    version2.setVersion(StreamVarsion(2));
    QTest::ignoreMessage(QtWarningMsg, "[crypto] StreamWriter::write: unknown version");
    QVERIFY(!StreamWriter::write("abc", version2, &buffer));

    // A finished stream takes no more data.
    QBuffer second(&bytes);
    StreamWriter finished(StreamConfiguration(WithHeader | Authenticated, TestKeys), &second);
    QVERIFY(finished.write("abc"));
    QVERIFY(finished.flush());
    const int size = bytes.size();
    QVERIFY(!finished.write("more"));
    QCOMPARE(bytes.size(), size);

    // A read-only device is not reopened for writing.
    QByteArray readOnlyBytes;
    QBuffer readOnly(&readOnlyBytes);
    QVERIFY(readOnly.open(QIODevice::ReadOnly));
    QTest::ignoreMessage(QtWarningMsg, "[crypto] StreamWriter::write: cannot open device for writing");
    QVERIFY(!StreamWriter::write("abc", StreamConfiguration(Authenticated, TestKeys), &readOnly));
}

void TestCryptoStream::writerFlushesOnDestruction()
{
    const StreamConfiguration configuration(WithHeader | Authenticated, TestKeys);
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        StreamWriter writer(configuration, &buffer);
        QVERIFY(writer.write("kept by the destructor"));
    }
    QByteArray out;
    QVERIFY(readStream(bytes, configuration, &out));
    QCOMPARE(out, QByteArray("kept by the destructor"));
}

void TestCryptoStream::readsFromFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("value");
    const StreamConfiguration configuration(WithHeader | Authenticated, TestKeys);
    const QByteArray plain = Tools::generateRandomBytes(5000);
    {
        QFile file(path);
        QVERIFY(StreamWriter::write(plain, configuration, &file));
    }
    QCOMPARE(QFileInfo(path).size(), qint64(4 + 16 + 5008 + 32));
    QFile file(path);
    QByteArray out;
    QVERIFY(StreamReader::read(&out, configuration, &file));
    QCOMPARE(out, plain);
}

void TestCryptoStream::secretsNeverLogged()
{
    MessageCollector collector;
    const StreamConfiguration configuration(WithHeader | Authenticated, TestKeys);
    QByteArray stream = writeStream("password=hunter2", configuration);
    stream[30] = char(stream.at(30) ^ 1);
    QByteArray out;
    readStream(stream, configuration, &out);
    stream[0] = 'X';
    readStream(stream, configuration, &out);
    KeysPair badKey{QByteArray(33, 'k'), TestKeys.second};
    writeStream("x", StreamConfiguration(WithHeader | Authenticated, badKey));
    QVERIFY(!collector.messages().isEmpty());
    for (const QString &message : collector.messages()) {
        for (const QByteArray &secret : {TestKeys.first, TestKeys.second, badKey.first}) {
            QVERIFY2(!message.contains(QString::fromLatin1(secret.toHex()), Qt::CaseInsensitive), qPrintable(message));
            QVERIFY2(!message.contains(QString::fromLatin1(secret.toBase64())), qPrintable(message));
            QVERIFY2(!message.toLatin1().contains(secret), qPrintable(message));
        }
        QVERIFY2(!message.contains("hunter2"), qPrintable(message));
    }
}

void TestCryptoStream::tagSameAsQtForEveryHash_data()
{
    QTest::addColumn<QCryptographicHash::Algorithm>("algorithm");
    QTest::newRow("md5") << QCryptographicHash::Md5;
    QTest::newRow("md4 (left to Qt)") << QCryptographicHash::Md4;
    QTest::newRow("sha1") << QCryptographicHash::Sha1;
    QTest::newRow("sha224") << QCryptographicHash::Sha224;
    QTest::newRow("sha256") << QCryptographicHash::Sha256;
    QTest::newRow("sha384") << QCryptographicHash::Sha384;
    QTest::newRow("sha512") << QCryptographicHash::Sha512;
    QTest::newRow("sha3-224") << QCryptographicHash::Sha3_224;
    QTest::newRow("sha3-256") << QCryptographicHash::Sha3_256;
    QTest::newRow("sha3-384") << QCryptographicHash::Sha3_384;
    QTest::newRow("sha3-512") << QCryptographicHash::Sha3_512;
    QTest::newRow("keccak-256 (left to Qt)") << QCryptographicHash::Keccak_256;
}

void TestCryptoStream::tagSameAsQtForEveryHash()
{
    QFETCH(QCryptographicHash::Algorithm, algorithm);
    const QByteArray data = Tools::generateRandomBytes(5000);

    // Empty, short and longer-than-a-block keys; data added in uneven pieces
    // with an empty one among them.
    for (const QByteArray &key : {QByteArray(), TestKeys.second, Tools::generateRandomBytes(200)}) {
        StreamMac mac(algorithm, key);
        mac.addData(data.left(1));
        mac.addData(QByteArray());
        mac.addData(data.mid(1, 2999));
        mac.addData(data.mid(3000));
        const QByteArray expected = QMessageAuthenticationCode::hash(data, key, algorithm);
        QCOMPARE(mac.result().toHex(), expected.toHex());
        QCOMPARE(mac.result().toHex(), expected.toHex());
    }

    // A stream under that hash ends with Qt's tag, reads back, and fails
    // with its last byte flipped.
    const StreamConfiguration configuration(WithHeader | Authenticated, Version1, defaultMagicNumber, algorithm,
                                            TestKeys);
    const QByteArray stream = writeStream(data, configuration);
    const int tagLength = QCryptographicHash::hashLength(algorithm);
    QCOMPARE(stream.right(tagLength).toHex(),
             QMessageAuthenticationCode::hash(stream.left(stream.size() - tagLength), TestKeys.second, algorithm)
                 .toHex());
    QByteArray back;
    QVERIFY(readStream(stream, configuration, &back));
    QVERIFY(back == data);
    QByteArray damaged = stream;
    damaged[damaged.size() - 1] = char(damaged.at(damaged.size() - 1) ^ 0x01);
    QVERIFY(!readStream(damaged, configuration, &back));
    QVERIFY(back == data);
}

VESTO_TEST_GUILESS_MAIN(TestCryptoStream)
#include "tst_cryptostream.moc"
