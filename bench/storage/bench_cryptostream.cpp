// The encrypted stream format against raw OpenSSL over the same bytes, in
// the same run: AES-256-CBC alone (streams without a tag) and AES-256-CBC
// plus HMAC-SHA3-256 (streams with header and tag, the form every stored
// file uses). Prints each ratio reference time / stream time (1.0 = as fast
// as raw OpenSSL; the target is 0.8 or more). The ratios come from pairs run
// back to back (order alternating, after a warm-up), so both halves of a
// pair see the same load on a shared machine; the median pair counts. One
// more pair reads the same bytes from files, as stored values are read.

#include "storage/crypto/cryptotools.h"
#include "storage/crypto/streamreader.h"
#include "storage/crypto/streamwriter.h"

#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

using namespace Crypto;

namespace {

constexpr int PayloadSize = 1 << 20;

const QByteArray &payload()
{
    static const QByteArray bytes = Tools::generateRandomBytes(PayloadSize);
    return bytes;
}

const KeysPair &keys()
{
    static const KeysPair pair{Tools::generateRandomBytes(32), Tools::generateRandomBytes(32)};
    return pair;
}

const QByteArray &iv()
{
    static const QByteArray bytes = Tools::generateRandomBytes(16);
    return bytes;
}

QByteArray streamOf(StreamFlags flags)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    StreamWriter::write(payload(), StreamConfiguration(flags, keys()), &buffer);
    return bytes;
}

// Raw EVP AES-256-CBC with PKCS#7 padding, one context per call as a
// stream has one per stream.
QByteArray evpCrypt(const QByteArray &in, bool encrypt)
{
    EVP_CIPHER_CTX *ctx = EVP_CIPHER_CTX_new();
    QByteArray out(in.size() + 16, Qt::Uninitialized);
    int n1 = 0, n2 = 0;
    EVP_CipherInit_ex(ctx, EVP_aes_256_cbc(), nullptr, reinterpret_cast<const uchar *>(keys().first.constData()),
                      reinterpret_cast<const uchar *>(iv().constData()), encrypt ? 1 : 0);
    EVP_CipherUpdate(ctx, reinterpret_cast<uchar *>(out.data()), &n1, reinterpret_cast<const uchar *>(in.constData()),
                     in.size());
    EVP_CipherFinal_ex(ctx, reinterpret_cast<uchar *>(out.data()) + n1, &n2);
    EVP_CIPHER_CTX_free(ctx);
    out.truncate(n1 + n2);
    return out;
}

QByteArray hmacSha3(const QByteArray &data)
{
    unsigned char tag[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    HMAC(EVP_sha3_256(), keys().second.constData(), keys().second.size(),
         reinterpret_cast<const uchar *>(data.constData()), size_t(data.size()), tag, &length);
    return QByteArray(reinterpret_cast<const char *>(tag), int(length));
}

void setBytes(benchmark::State &state)
{
    state.SetBytesProcessed(int64_t(state.iterations()) * PayloadSize);
}

// One operation of each side over the 1 MiB payload; false on failure.
bool rawEncrypt()
{
    const QByteArray cipher = evpCrypt(payload(), true);
    benchmark::DoNotOptimize(cipher.constData());
    return cipher.size() == PayloadSize + 16;
}

bool rawDecrypt(const QByteArray &cipher)
{
    const QByteArray plain = evpCrypt(cipher, false);
    benchmark::DoNotOptimize(plain.constData());
    return plain.size() == PayloadSize;
}

bool rawEncryptHmac()
{
    const QByteArray cipher = evpCrypt(payload(), true);
    const QByteArray tag = hmacSha3(cipher);
    benchmark::DoNotOptimize(tag.constData());
    return tag.size() == 32;
}

bool rawDecryptHmac(const QByteArray &cipher)
{
    const QByteArray tag = hmacSha3(cipher);
    benchmark::DoNotOptimize(tag.constData());
    const QByteArray plain = evpCrypt(cipher, false);
    benchmark::DoNotOptimize(plain.constData());
    return tag.size() == 32 && plain.size() == PayloadSize;
}

bool streamWrite(StreamFlags flags)
{
    QByteArray bytes;
    bytes.reserve(PayloadSize + 128);
    QBuffer buffer(&bytes);
    const bool ok = StreamWriter::write(payload(), StreamConfiguration(flags, keys()), &buffer);
    benchmark::DoNotOptimize(bytes.constData());
    return ok;
}

bool streamRead(QByteArray &stream, StreamFlags flags)
{
    QBuffer buffer(&stream);
    QByteArray out;
    const bool ok = StreamReader::read(&out, StreamConfiguration(flags, keys()), &buffer);
    benchmark::DoNotOptimize(out.constData());
    return ok && out.size() == PayloadSize;
}

// The same bytes as files, the way stored values are read: the reference
// reads its file whole, then tags and decrypts it.
const QTemporaryDir &fileDir()
{
    static const QTemporaryDir dir;
    return dir;
}

QString fileOf(const char *name, const QByteArray &bytes)
{
    const QString path = fileDir().filePath(QString::fromLatin1(name));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return QString();
    return path;
}

bool rawFileDecryptHmac(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    return rawDecryptHmac(file.readAll());
}

bool streamFileRead(const QString &path, StreamFlags flags)
{
    QFile file(path);
    QByteArray out;
    const bool ok = StreamReader::read(&out, StreamConfiguration(flags, keys()), &file);
    benchmark::DoNotOptimize(out.constData());
    return ok && out.size() == PayloadSize;
}

void run(benchmark::State &state, const std::function<bool()> &operation)
{
    for (auto _ : state) {
        if (!operation()) {
            state.SkipWithError("operation failed");
            break;
        }
    }
    setBytes(state);
}

const QByteArray &rawCipher()
{
    static const QByteArray bytes = evpCrypt(payload(), true);
    return bytes;
}

QByteArray &streamBytes(StreamFlags flags)
{
    static QByteArray plain = streamOf(StreamFlags());
    static QByteArray authenticated = streamOf(WithHeader | Authenticated);
    return flags.testFlag(Authenticated) ? authenticated : plain;
}

void BM_RawEvpEncrypt(benchmark::State &state) { run(state, rawEncrypt); }
void BM_RawEvpDecrypt(benchmark::State &state) { run(state, [] { return rawDecrypt(rawCipher()); }); }
void BM_RawEvpEncryptHmac(benchmark::State &state) { run(state, rawEncryptHmac); }
void BM_RawEvpDecryptHmac(benchmark::State &state) { run(state, [] { return rawDecryptHmac(rawCipher()); }); }
void BM_StreamWrite(benchmark::State &state) { run(state, [] { return streamWrite(StreamFlags()); }); }
void BM_StreamRead(benchmark::State &state)
{
    run(state, [] { return streamRead(streamBytes(StreamFlags()), StreamFlags()); });
}
void BM_StreamWriteAuthenticated(benchmark::State &state)
{
    run(state, [] { return streamWrite(WithHeader | Authenticated); });
}
void BM_StreamReadAuthenticated(benchmark::State &state)
{
    const StreamFlags flags = WithHeader | Authenticated;
    run(state, [flags] { return streamRead(streamBytes(flags), flags); });
}

BENCHMARK(BM_RawEvpEncrypt)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StreamWrite)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RawEvpDecrypt)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StreamRead)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RawEvpEncryptHmac)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StreamWriteAuthenticated)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RawEvpDecryptHmac)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StreamReadAuthenticated)->Unit(benchmark::kMicrosecond);

using Clock = std::chrono::steady_clock;

// Seconds for `count` calls of `operation`; negative on failure.
double timed(const std::function<bool()> &operation, int count)
{
    const Clock::time_point begin = Clock::now();
    for (int i = 0; i < count; ++i) {
        if (!operation())
            return -1;
    }
    return std::chrono::duration<double>(Clock::now() - begin).count();
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

struct PairResult
{
    double ratio = 0; // median of reference time / stream time over the pairs
    double low = 0;   // lowest and highest pair ratio
    double high = 0;
    bool ok = false;
};

// Runs reference and stream back to back, the same number of calls each,
// alternating which goes first.
PairResult paired(const std::function<bool()> &reference, const std::function<bool()> &ours)
{
    constexpr int pairs = 21;
    constexpr double sliceSeconds = 0.01;
    PairResult result;
    // Warm-up, and the number of calls that makes one side of a pair last
    // about a slice.
    if (timed(reference, 3) < 0 || timed(ours, 3) < 0)
        return result;
    const double one = std::max(timed(reference, 1), 1e-7);
    const int count = std::max(1, int(sliceSeconds / one));
    std::vector<double> ratios;
    for (int i = 0; i < pairs; ++i) {
        double r = 0;
        double o = 0;
        if (i % 2 == 0) {
            r = timed(reference, count);
            o = timed(ours, count);
        } else {
            o = timed(ours, count);
            r = timed(reference, count);
        }
        if (r <= 0 || o <= 0)
            return result;
        ratios.push_back(r / o);
    }
    result.ratio = median(ratios);
    result.low = *std::min_element(ratios.begin(), ratios.end());
    result.high = *std::max_element(ratios.begin(), ratios.end());
    result.ok = true;
    return result;
}

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();

    const StreamFlags authenticated = WithHeader | Authenticated;
    const std::function<bool()> refEncrypt = rawEncrypt;
    const std::function<bool()> refDecrypt = [] { return rawDecrypt(rawCipher()); };
    const std::function<bool()> refEncryptHmac = rawEncryptHmac;
    const std::function<bool()> refDecryptHmac = [] { return rawDecryptHmac(rawCipher()); };
    const std::function<bool()> write = [] { return streamWrite(StreamFlags()); };
    const std::function<bool()> read = [] { return streamRead(streamBytes(StreamFlags()), StreamFlags()); };
    const std::function<bool()> writeAuthenticated = [authenticated] { return streamWrite(authenticated); };
    const std::function<bool()> readAuthenticated = [authenticated] {
        return streamRead(streamBytes(authenticated), authenticated);
    };
    const QString rawFile = fileOf("raw", rawCipher());
    const QString streamFile = fileOf("stream", streamBytes(authenticated));
    const std::function<bool()> refFileDecryptHmac = [rawFile] { return rawFileDecryptHmac(rawFile); };
    const std::function<bool()> fileReadAuthenticated = [streamFile, authenticated] {
        return streamFileRead(streamFile, authenticated);
    };
    const struct
    {
        const char *label;
        const std::function<bool()> &reference;
        const std::function<bool()> &ours;
    } pairs[] = {
        {"stream write (AES only) vs raw EVP AES-256-CBC encrypt", refEncrypt, write},
        {"stream read  (AES only) vs raw EVP AES-256-CBC decrypt", refDecrypt, read},
        {"stream write (header+tag) vs raw EVP AES + HMAC-SHA3-256", refEncryptHmac, writeAuthenticated},
        {"stream read  (header+tag) vs raw EVP AES + HMAC-SHA3-256", refDecryptHmac, readAuthenticated},
        {"file read    (header+tag) vs file read + EVP AES + HMAC", refFileDecryptHmac, fileReadAuthenticated},
        {"stream write (header+tag) vs raw EVP AES-256-CBC encrypt", refEncrypt, writeAuthenticated},
        {"stream read  (header+tag) vs raw EVP AES-256-CBC decrypt", refDecrypt, readAuthenticated},
    };
    std::printf("\nratio = reference time / stream time over %d bytes, median of paired runs "
                "[lowest - highest pair] (target >= 0.8)\n",
                PayloadSize);
    int status = 0;
    for (const auto &pair : pairs) {
        const PairResult result = paired(pair.reference, pair.ours);
        if (!result.ok) {
            std::printf("  %-58s failed\n", pair.label);
            status = 1;
            continue;
        }
        std::printf("  %-58s %.2f  [%.2f - %.2f]\n", pair.label, result.ratio, result.low, result.high);
    }
    benchmark::Shutdown();
    return status;
}
