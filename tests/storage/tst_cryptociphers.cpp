// AES-CBC, paddings, incremental cryptors, HMAC cryptors and the random
// source, checked against published and independently computed values.

#include "storage/crypto/aes.h"
#include "storage/crypto/aescbcengine.h"
#include "storage/crypto/cryptor.h"
#include "storage/crypto/cryptotools.h"
#include "storage/crypto/operationcipher.h"
#include "storage/crypto/paddingwrapper.h"

#include "support/testmain.h"

#include <QMessageAuthenticationCode>
#include <QPasswordDigestor>
#include <QtTest>

#include <memory>

using namespace Crypto;

Q_DECLARE_METATYPE(Crypto::Padding)
Q_DECLARE_METATYPE(Crypto::OperationError)

namespace {

const QByteArray NistIv = QByteArray::fromHex("000102030405060708090a0b0c0d0e0f");
const QByteArray NistPlain = QByteArray::fromHex("6bc1bee22e409f96e93d7e117393172a"
                                                 "ae2d8a571e03ac9c9eb76fac45af8e51"
                                                 "30c81c46a35ce411e5fbc1191a0a52ef"
                                                 "f69f2445df4f9b17ad2b417be66c3710");
const QByteArray Key256 = QByteArray::fromHex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");
const QByteArray Cipher256 = QByteArray::fromHex("f58c4c04d6e5f1ba779eabfb5f7bfbd6"
                                                 "9cfc4e967edb808d679f777bc6702c7d"
                                                 "39f23369a9d9bacfa530e26304231461"
                                                 "b2eb05e2c39be9fcda6c19078c6a9d1b");

QByteArray feed(Cryptor &cryptor, const QList<QByteArray> &pieces, QList<int> *sizes = nullptr)
{
    QByteArray all;
    for (int i = 0; i < pieces.size(); ++i) {
        const OperationResult r = cryptor.update(pieces.at(i), i == pieces.size() - 1);
        if (!r.hasValue())
            return QByteArray("<error>");
        if (sizes)
            sizes->append(r.value().size());
        all += r.value();
    }
    return all;
}

} // namespace

class TestCryptoCiphers : public QObject
{
    Q_OBJECT

private slots:
    void nistCbcVectors_data();
    void nistCbcVectors();
    void sequentialCipherChainsLikeOneCall();
    void cbcChecksInOrder_data();
    void cbcChecksInOrder();
    void invalidKeyFailsEveryCall();
    void oneShotIsNotChained();
    void oneShotRoundTripWithEachPadding_data();
    void oneShotRoundTripWithEachPadding();
    void otherModeHasNoSource();
    void paddingValues_data();
    void paddingValues();
    void paddingRemoval_data();
    void paddingRemoval();
    void cryptorPieceSizes();
    void cryptorSplitsMatchOneShot_data();
    void cryptorSplitsMatchOneShot();
    void decryptorNeedsLastBlockInFinalCall();
    void cryptorWithoutDataProducesNothing();
    void cryptorFailureKeepsPending();
    void hmacKnownAnswers_data();
    void hmacKnownAnswers();
    void hmacCryptorsRoundTripInAnySplit();
    void hmacDecryptorRejects_data();
    void hmacDecryptorRejects();
    void pbkdf2KnownAnswers_data();
    void pbkdf2KnownAnswers();
    void proxyCryptorRefusesOtherOperation();
    void randomBytes();
};

void TestCryptoCiphers::nistCbcVectors_data()
{
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<QByteArray>("ciphertext");
    // SP 800-38A F.2.1, F.2.3, F.2.5 (checked with `openssl enc -nopad`).
    QTest::newRow("AES-128") << QByteArray::fromHex("2b7e151628aed2a6abf7158809cf4f3c")
                             << QByteArray::fromHex("7649abac8119b246cee98e9b12e9197d5086cb9b507219ee95db113a917678b2"
                                                    "73bed6b8e3c1743b7116e69e222295163ff1caa1681fac09120eca307586e1a7");
    QTest::newRow("AES-192") << QByteArray::fromHex("8e73b0f7da0e6452c810f32b809079e562f8ead2522c6b7b")
                             << QByteArray::fromHex("4f021db243bc633d7178183a9fa071e8b4d9ada9ad7dedf4e5e738763f69145a"
                                                    "571b242012fb7ae07fa9baac3df102e008b0e27988598881d920a9e64f5615cd");
    QTest::newRow("AES-256") << Key256 << Cipher256;
}

void TestCryptoCiphers::nistCbcVectors()
{
    QFETCH(QByteArray, key);
    QFETCH(QByteArray, ciphertext);

    AES aes(CBC(NistIv), key, NoPadding);
    const OperationResult enc = aes.encrypt(NistPlain);
    QVERIFY(enc.hasValue());
    QCOMPARE(enc.value().toHex(), ciphertext.toHex());
    const OperationResult dec = aes.decrypt(ciphertext);
    QVERIFY(dec.hasValue());
    QCOMPARE(dec.value().toHex(), NistPlain.toHex());

    // The incremental cryptor, fed in odd pieces, gives the same bytes.
    std::unique_ptr<Cryptor> encryptor(aes.cryptor(Encrypt));
    QVERIFY(encryptor);
    QCOMPARE(feed(*encryptor, {NistPlain.left(5), NistPlain.mid(5, 30), NistPlain.mid(35)}).toHex(),
             ciphertext.toHex());
    std::unique_ptr<Cryptor> decryptor(aes.cryptor(Decrypt));
    QCOMPARE(feed(*decryptor, {ciphertext.left(17), ciphertext.mid(17)}).toHex(), NistPlain.toHex());
}

void TestCryptoCiphers::sequentialCipherChainsLikeOneCall()
{
    auto block = [](const QByteArray &iv, const QByteArray &data, Operation op) {
        return cbcEncrypt(Key256, iv, data, op);
    };
    CBCCipher whole(NistIv, 16, block);
    SequentialCBCCipher sequential(NistIv, 16, block);
    const OperationResult a = sequential.encrypt(NistPlain.left(32), Encrypt);
    // A failed call leaves the chain where it was.
    QVERIFY(!sequential.encrypt(QByteArray(17, 'x'), Encrypt).hasValue());
    const OperationResult b = sequential.encrypt(NistPlain.mid(32), Encrypt);
    QVERIFY(a.hasValue() && b.hasValue());
    QCOMPARE((a.value() + b.value()).toHex(), whole.encrypt(NistPlain, Encrypt).value().toHex());
    QCOMPARE((a.value() + b.value()).toHex(), Cipher256.toHex());

    SequentialCBCCipher reverse(NistIv, 16, block);
    const QByteArray firstPlain = reverse.encrypt(Cipher256.left(16), Decrypt).value();
    const QByteArray restPlain = reverse.encrypt(Cipher256.mid(16), Decrypt).value();
    QCOMPARE((firstPlain + restPlain).toHex(), NistPlain.toHex());
}

void TestCryptoCiphers::cbcChecksInOrder_data()
{
    QTest::addColumn<QByteArray>("iv");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<OperationError>("error");
    QTest::newRow("empty data before bad IV") << QByteArray(15, 'i') << QByteArray() << InvalidData;
    QTest::newRow("17 bytes before bad IV") << QByteArray(15, 'i') << QByteArray(17, 'd') << InvalidDataSize;
    QTest::newRow("15-byte IV") << QByteArray(15, 'i') << QByteArray(16, 'd') << InvalidIv;
    QTest::newRow("17-byte IV") << QByteArray(17, 'i') << QByteArray(32, 'd') << InvalidIv;
}

void TestCryptoCiphers::cbcChecksInOrder()
{
    QFETCH(QByteArray, iv);
    QFETCH(QByteArray, data);
    QFETCH(OperationError, error);
    auto block = [](const QByteArray &i, const QByteArray &d, Operation op) { return cbcEncrypt(Key256, i, d, op); };
    const CBCCipher own(iv, 16, block);
    const OperationResult a = own.encrypt(data, Encrypt);
    QVERIFY(!a.hasValue());
    QCOMPARE(a.errorOr(OperationError(0)), error);
    const CBCCipher explicitIv(NistIv, 16, block);
    QCOMPARE(explicitIv.encrypt(iv, data, Decrypt).errorOr(OperationError(0)), error);
}

void TestCryptoCiphers::invalidKeyFailsEveryCall()
{
    for (int size : {0, 15, 17, 31, 33, 64}) {
        AES aes(CBC(NistIv), QByteArray(size, 'k'), Pkcs7Padding);
        QCOMPARE(aes.encrypt("data").errorOr(OperationError(0)), InvalidKey);
        QCOMPARE(aes.decrypt(QByteArray(16, 'c')).errorOr(OperationError(0)), InvalidKey);
        std::unique_ptr<Cryptor> c(aes.cryptor(Encrypt));
        QCOMPARE(c->update(QByteArray(40, 'x'), false).errorOr(OperationError(0)), InvalidKey);
    }
}

void TestCryptoCiphers::oneShotIsNotChained()
{
    AES aes(CBC(NistIv), Key256, Pkcs7Padding);
    const OperationResult a = aes.encrypt("same plaintext");
    const OperationResult b = aes.encrypt("same plaintext");
    QVERIFY(a.hasValue());
    QCOMPARE(a.value(), b.value());
    QCOMPARE(a.value().size(), 16);
}

void TestCryptoCiphers::oneShotRoundTripWithEachPadding_data()
{
    QTest::addColumn<Padding>("padding");
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("cipherSize");
    QTest::newRow("pkcs7 0") << Pkcs7Padding << 0 << 16;
    QTest::newRow("pkcs7 15") << Pkcs7Padding << 15 << 16;
    QTest::newRow("pkcs7 16") << Pkcs7Padding << 16 << 32;
    QTest::newRow("iso7816 16") << Iso7816Padding << 16 << 32;
    QTest::newRow("iso10126 33") << Iso10126Padding << 33 << 48;
    QTest::newRow("zero 31") << ZeroPadding << 31 << 32;
    QTest::newRow("none 48") << NoPadding << 48 << 48;
}

void TestCryptoCiphers::oneShotRoundTripWithEachPadding()
{
    QFETCH(Padding, padding);
    QFETCH(int, size);
    QFETCH(int, cipherSize);
    QByteArray plain(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        plain[i] = char(i + 1); // no trailing zero: zero padding round-trips
    AES aes(CBC(Tools::generateRandomBytes(16)), Tools::generateRandomBytes(32), padding);
    const OperationResult enc = aes.encrypt(plain);
    QVERIFY(enc.hasValue());
    QCOMPARE(enc.value().size(), cipherSize);
    const OperationResult dec = aes.decrypt(enc.value());
    QVERIFY(dec.hasValue());
    QCOMPARE(dec.value(), plain);
}

void TestCryptoCiphers::otherModeHasNoSource()
{
    AES aes(ECB(), Key256, Pkcs7Padding);
    QCOMPARE(aes.encrypt("x").errorOr(OperationError(0)), NoSource);
    QCOMPARE(aes.decrypt(QByteArray(16, 'x')).errorOr(OperationError(0)), NoSource);
    QVERIFY(!aes.cryptor(Encrypt));
}

void TestCryptoCiphers::paddingValues_data()
{
    QTest::addColumn<Padding>("padding");
    QTest::addColumn<int>("size");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("pkcs7 16") << Pkcs7Padding << 16 << QByteArray(16, char(16));
    QTest::newRow("pkcs7 15") << Pkcs7Padding << 15 << QByteArray(1, char(1));
    QTest::newRow("zero 32") << ZeroPadding << 32 << QByteArray();
    QTest::newRow("zero 33") << ZeroPadding << 33 << QByteArray(15, '\0');
    QTest::newRow("iso7816 16") << Iso7816Padding << 16 << QByteArray(1, char(0x80)) + QByteArray(15, '\0');
    QTest::newRow("iso7816 31") << Iso7816Padding << 31 << QByteArray(1, char(0x80));
    QTest::newRow("none 5") << NoPadding << 5 << QByteArray();
    QTest::newRow("unknown value 5") << Padding(9) << 5 << QByteArray();
}

void TestCryptoCiphers::paddingValues()
{
    QFETCH(Padding, padding);
    QFETCH(int, size);
    QFETCH(QByteArray, expected);
    QCOMPARE(PaddingWrapper(padding).value(size, 16).toHex(), expected.toHex());

    // ISO 10126: random filler, the length last.
    const QByteArray iso = PaddingWrapper(Iso10126Padding).value(size, 16);
    const int n = size % 16 ? 16 - size % 16 : 16;
    QCOMPARE(iso.size(), n);
    QCOMPARE(int(quint8(iso.back())), n);
}

void TestCryptoCiphers::paddingRemoval_data()
{
    QTest::addColumn<Padding>("padding");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("zero strips real zeros too") << ZeroPadding << QByteArray("ab\0\0\0", 5) << QByteArray("ab");
    QTest::newRow("zero all zero") << ZeroPadding << QByteArray(16, '\0') << QByteArray();
    QTest::newRow("pkcs7") << Pkcs7Padding << QByteArray("abc\x03\x03\x03") << QByteArray("abc");
    QTest::newRow("pkcs7 length beyond data") << Pkcs7Padding << QByteArray("ab\x09") << QByteArray();
    QTest::newRow("pkcs7 length 0 drops nothing") << Pkcs7Padding << QByteArray("ab\0", 3) << QByteArray("ab\0", 3);
    QTest::newRow("iso10126") << Iso10126Padding << QByteArray("abcXY\x03") << QByteArray("abc");
    QTest::newRow("iso7816") << Iso7816Padding << QByteArray("ab\x80\0\0", 5) << QByteArray("ab");
    QTest::newRow("iso7816 no marker") << Iso7816Padding << QByteArray("ab\x7f\0", 4) << QByteArray("ab\x7f\0", 4);
    QTest::newRow("iso7816 all zero") << Iso7816Padding << QByteArray(4, '\0') << QByteArray(4, '\0');
    QTest::newRow("none") << NoPadding << QByteArray("ab\x01") << QByteArray("ab\x01");
    QTest::newRow("empty") << Pkcs7Padding << QByteArray() << QByteArray();
}

void TestCryptoCiphers::paddingRemoval()
{
    QFETCH(Padding, padding);
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, expected);
    PaddingWrapper(padding).remove(input);
    QCOMPARE(input.toHex(), expected.toHex());
}

void TestCryptoCiphers::cryptorPieceSizes()
{
    AES aes(CBC(NistIv), Key256, Pkcs7Padding);
    const QByteArray plain = Tools::generateRandomBytes(17);

    std::unique_ptr<Cryptor> enc(aes.cryptor(Encrypt));
    QList<int> sizes;
    const QByteArray cipher = feed(*enc, {plain.left(10), plain.mid(10), QByteArray()}, &sizes);
    QCOMPARE(sizes, QList<int>({0, 16, 16}));

    std::unique_ptr<Cryptor> dec(aes.cryptor(Decrypt));
    sizes.clear();
    QCOMPARE(feed(*dec, {cipher.left(20), cipher.mid(20)}, &sizes), plain);
    QCOMPARE(sizes, QList<int>({16, 1}));
}

void TestCryptoCiphers::cryptorSplitsMatchOneShot_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("step");
    QTest::newRow("1 byte") << 1 << 1;
    QTest::newRow("100 in 7s") << 100 << 7;
    QTest::newRow("4096 in 1000s") << 4096 << 1000;
    QTest::newRow("64 in 16s") << 64 << 16;
}

void TestCryptoCiphers::cryptorSplitsMatchOneShot()
{
    QFETCH(int, size);
    QFETCH(int, step);
    const QByteArray plain = Tools::generateRandomBytes(size);
    AES aes(CBC(NistIv), Key256, Pkcs7Padding);
    const QByteArray oneShot = aes.encrypt(plain).value();

    QList<QByteArray> pieces;
    for (int i = 0; i < size; i += step)
        pieces.append(plain.mid(i, step));
    pieces.append(QByteArray());
    std::unique_ptr<Cryptor> enc(aes.cryptor(Encrypt));
    QCOMPARE(feed(*enc, pieces), oneShot);

    pieces.clear();
    for (int i = 0; i < oneShot.size(); i += step)
        pieces.append(oneShot.mid(i, step));
    std::unique_ptr<Cryptor> dec(aes.cryptor(Decrypt));
    QCOMPARE(feed(*dec, pieces), plain);

    // Pieces handed over for reuse give the same bytes, in both directions,
    // and the caller's copies stay intact.
    const QList<QByteArray> kept = pieces;
    std::unique_ptr<Cryptor> consumer(aes.cryptor(Decrypt));
    QByteArray consumed;
    for (int i = 0; i < pieces.size(); ++i) {
        QByteArray piece = pieces.at(i);
        piece.detach();
        const OperationResult r = consumer->consume(std::move(piece), i == pieces.size() - 1);
        QVERIFY(r.hasValue());
        consumed += r.value();
    }
    QCOMPARE(consumed, plain);
    QCOMPARE(pieces, kept);
    std::unique_ptr<Cryptor> encryptor(aes.cryptor(Encrypt));
    QByteArray sealed;
    for (int i = 0; i < size; i += step)
        sealed += encryptor->consume(plain.mid(i, step), false).value();
    sealed += encryptor->consume(QByteArray(), true).value();
    QCOMPARE(sealed, oneShot);
}

void TestCryptoCiphers::decryptorNeedsLastBlockInFinalCall()
{
    AES aes(CBC(NistIv), Key256, Pkcs7Padding);
    const QByteArray cipher = aes.encrypt(QByteArray(17, 'p')).value();
    std::unique_ptr<Cryptor> dec(aes.cryptor(Decrypt));
    const OperationResult all = dec->update(cipher, false);
    QVERIFY(all.hasValue());
    QCOMPARE(all.value().size(), 32); // padding still on
    QCOMPARE(dec->update(QByteArray(), true).errorOr(OperationError(0)), InvalidData);

    // Left-over bytes that are not whole blocks fail the final call.
    std::unique_ptr<Cryptor> partial(aes.cryptor(Decrypt));
    QCOMPARE(partial->update(cipher.left(20), true).errorOr(OperationError(0)), InvalidDataSize);
    AES raw(CBC(NistIv), Key256, NoPadding);
    std::unique_ptr<Cryptor> rawEnc(raw.cryptor(Encrypt));
    QCOMPARE(rawEnc->update(QByteArray(5, 'x'), true).errorOr(OperationError(0)), InvalidDataSize);
}

void TestCryptoCiphers::cryptorWithoutDataProducesNothing()
{
    AES aes(CBC(NistIv), Key256, Pkcs7Padding);
    std::unique_ptr<Cryptor> enc(aes.cryptor(Encrypt));
    QVERIFY(enc->update(QByteArray(), false).value().isEmpty());
    const OperationResult last = enc->update(QByteArray(), true);
    QVERIFY(last.hasValue());
    QVERIFY(last.value().isEmpty()); // not even a padding block
}

void TestCryptoCiphers::cryptorFailureKeepsPending()
{
    // A cipher that fails once, then works: the failed final call must not
    // lose or double-pad the pending bytes.
    int calls = 0;
    auto flaky = new ExpressionCipher([&calls](const QByteArray &data, Operation) {
        return ++calls == 1 ? operationError(InvalidKey) : operationValue(data);
    });
    BlockCryptor cryptor(Encrypt, 16, Pkcs7Padding, flaky);
    QVERIFY(cryptor.update("abc", false).value().isEmpty());
    QVERIFY(!cryptor.update(QByteArray(), true).hasValue());
    const OperationResult retry = cryptor.update(QByteArray(), true);
    QVERIFY(retry.hasValue());
    QCOMPARE(retry.value(), QByteArray("abc") + QByteArray(13, char(13)));
}

void TestCryptoCiphers::hmacKnownAnswers_data()
{
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<QByteArray>("message");
    QTest::addColumn<QByteArray>("tag");
    // Computed with Python's hmac and hashlib.sha3_256.
    QTest::newRow("32-byte key") << QByteArray::fromHex("000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f")
                                 << QByteArray("The quick brown fox jumps over the lazy dog")
                                 << QByteArray::fromHex("147d7580b74be73a6c117f3320568ddf71834893daaa4631894ade39ca08e709");
    QTest::newRow("empty message") << QByteArray("key") << QByteArray()
                                   << QByteArray::fromHex("74f3c030ecc36a1835d04a333ebb7fce2688c0c78fb0bcf9592213331c884c75");
    QTest::newRow("key longer than block") << QByteArray(200, char(0xaa))
                                           << QByteArray("Test Using Larger Than Block-Size Key")
                                           << QByteArray::fromHex("2a281faed560e4fa31e8f3e7d01d5413118308c07804aeb1a5c71a601edb7041");
}

void TestCryptoCiphers::hmacKnownAnswers()
{
    QFETCH(QByteArray, key);
    QFETCH(QByteArray, message);
    QFETCH(QByteArray, tag);
    HMACEncryptor enc(QCryptographicHash::Sha3_256, key);
    QByteArray out = enc.update(message.left(3), false).value();
    out += enc.update(message.mid(3), true).value();
    QCOMPARE(out.toHex(), (message + tag).toHex());
}

void TestCryptoCiphers::hmacCryptorsRoundTripInAnySplit()
{
    const QByteArray key = Tools::generateRandomBytes(32);
    const QByteArray message = Tools::generateRandomBytes(100);
    HMACEncryptor enc(QCryptographicHash::Sha3_256, key);
    const QByteArray sealed = enc.update(message, true).value();
    QCOMPARE(sealed.size(), 132);
    for (int first : {0, 1, 31, 32, 33, 99, 100, 101, 131, 132}) {
        for (int second : {0, 5, 40}) {
            HMACDecryptor dec(QCryptographicHash::Sha3_256, key);
            const int a = qMin(first, sealed.size());
            const int b = qMin(a + second, sealed.size());
            QCOMPARE(feed(dec, {sealed.left(a), sealed.mid(a, b - a), sealed.mid(b)}), message);
        }
    }
}

void TestCryptoCiphers::hmacDecryptorRejects_data()
{
    QTest::addColumn<int>("flip");  // byte to flip, -1 for none
    QTest::addColumn<int>("keep");  // bytes of the sealed text given
    QTest::newRow("shorter than tag") << -1 << 31;
    QTest::newRow("tag only of other data") << -1 << 32;
    QTest::newRow("flipped data") << 3 << 42;
    QTest::newRow("flipped tag") << 41 << 42;
}

void TestCryptoCiphers::hmacDecryptorRejects()
{
    QFETCH(int, flip);
    QFETCH(int, keep);
    const QByteArray key("k");
    HMACEncryptor enc(QCryptographicHash::Sha3_256, key);
    QByteArray sealed = enc.update("0123456789", true).value().left(keep);
    if (flip >= 0)
        sealed[flip] = char(sealed.at(flip) ^ 0x01);
    HMACDecryptor dec(QCryptographicHash::Sha3_256, key);
    QCOMPARE(dec.update(sealed, true).errorOr(OperationError(0)), InvalidData);
}

void TestCryptoCiphers::pbkdf2KnownAnswers_data()
{
    QTest::addColumn<QByteArray>("password");
    QTest::addColumn<QByteArray>("salt");
    QTest::addColumn<int>("iterations");
    QTest::addColumn<QByteArray>("derived");
    // Computed with Python's hashlib.pbkdf2_hmac('sha3_512', ...).
    QTest::newRow("1 iteration") << QByteArray("password") << QByteArray("salt") << 1
                                 << QByteArray::fromHex("f7a2684630ec0f81f23abbf606278deeaad1a35053db3c066903d9114ed3fd6e"
                                                        "44c23dd5bddbe4e81626880cef267ef7dcf13b183194a5530f154ec57f646e2d");
    QTest::newRow("2 iterations") << QByteArray("password") << QByteArray("salt") << 2
                                  << QByteArray::fromHex("d6824ab17801706ad465f3196eb80dde20378696ab1fd6c68345c35825657a76"
                                                         "954a1b24c7bc6589def0fe3eafae8b657c590bf0f065620b32d4d5450c8d2ee1");
    QTest::newRow("60000 iterations, 16-byte salt")
        << QByteArray("correct horse battery staple") << QByteArray::fromHex("000102030405060708090a0b0c0d0e0f") << 60000
        << QByteArray::fromHex("465196d46ac53d5b19a63e55e0be2e6e4143e089b9171a565f0ae3c7bdd4a06f"
                               "b3853283600e207b8d7dd911afddbc594c3c81cd489f8f2a7d1f09d1705f39bf");
}

void TestCryptoCiphers::pbkdf2KnownAnswers()
{
    QFETCH(QByteArray, password);
    QFETCH(QByteArray, salt);
    QFETCH(int, iterations);
    QFETCH(QByteArray, derived);
    QCOMPARE(QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha3_512, password, salt, iterations, 64).toHex(),
             derived.toHex());
}

void TestCryptoCiphers::proxyCryptorRefusesOtherOperation()
{
    AES aes(CBC(NistIv), Key256, Pkcs7Padding);
    ProxyCryptor proxy(Encrypt);
    QCOMPARE(proxy.update("x", true).errorOr(OperationError(0)), NoSource);

    Cryptor *encryptor = aes.cryptor(Encrypt);
    QVERIFY(proxy.setSourceCryptor(encryptor));
    std::unique_ptr<Cryptor> decryptor(aes.cryptor(Decrypt));
    QVERIFY(!proxy.setSourceCryptor(decryptor.get()));
    QCOMPARE(proxy.sourceCryptor(), encryptor);
    QCOMPARE(proxy.update(NistPlain.left(15), true).value(), aes.encrypt(NistPlain.left(15)).value());
}

void TestCryptoCiphers::randomBytes()
{
    QCOMPARE(Tools::generateRandomBytes(0).size(), 0);
    const QByteArray a = Tools::generateRandomBytes(64);
    const QByteArray b = Tools::generateRandomBytes(64);
    QCOMPARE(a.size(), 64);
    QVERIFY(a != b);
    // Every byte value shows up in a large draw: no byte is masked or biased away.
    const QByteArray big = Tools::generateRandomBytes(65536);
    QVector<int> seen(256, 0);
    for (char c : big)
        ++seen[quint8(c)];
    QVERIFY(!seen.contains(0));
}

VESTO_TEST_GUILESS_MAIN(TestCryptoCiphers)
#include "tst_cryptociphers.moc"
