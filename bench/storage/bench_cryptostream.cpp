// The encrypted stream format against raw OpenSSL over the same bytes, in
// the same run: AES-256-CBC alone (streams without a tag) and AES-256-CBC
// plus HMAC-SHA3-256 (streams with header and tag, the form every stored
// file uses). Prints each ratio reference time / stream time (1.0 = as fast
// as raw OpenSSL; the target is 0.8 or more).

#include "storage/crypto/cryptotools.h"
#include "storage/crypto/streamreader.h"
#include "storage/crypto/streamwriter.h"

#include <benchmark/benchmark.h>

#include <QBuffer>

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <cstdio>
#include <map>
#include <set>
#include <string>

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

void BM_RawEvpEncrypt(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(evpCrypt(payload(), true));
    setBytes(state);
}

void BM_RawEvpDecrypt(benchmark::State &state)
{
    const QByteArray cipher = evpCrypt(payload(), true);
    for (auto _ : state)
        benchmark::DoNotOptimize(evpCrypt(cipher, false));
    setBytes(state);
}

void BM_RawEvpEncryptHmac(benchmark::State &state)
{
    for (auto _ : state) {
        const QByteArray cipher = evpCrypt(payload(), true);
        benchmark::DoNotOptimize(hmacSha3(cipher));
    }
    setBytes(state);
}

void BM_RawEvpDecryptHmac(benchmark::State &state)
{
    const QByteArray cipher = evpCrypt(payload(), true);
    for (auto _ : state) {
        benchmark::DoNotOptimize(hmacSha3(cipher));
        benchmark::DoNotOptimize(evpCrypt(cipher, false));
    }
    setBytes(state);
}

void streamWrite(benchmark::State &state, StreamFlags flags)
{
    for (auto _ : state) {
        QByteArray bytes;
        bytes.reserve(PayloadSize + 128);
        QBuffer buffer(&bytes);
        if (!StreamWriter::write(payload(), StreamConfiguration(flags, keys()), &buffer))
            state.SkipWithError("stream write failed");
        benchmark::DoNotOptimize(bytes);
    }
    setBytes(state);
}

void streamRead(benchmark::State &state, StreamFlags flags)
{
    QByteArray stream = streamOf(flags);
    for (auto _ : state) {
        QBuffer buffer(&stream);
        QByteArray out;
        if (!StreamReader::read(&out, StreamConfiguration(flags, keys()), &buffer) || out.size() != PayloadSize)
            state.SkipWithError("stream read failed");
        benchmark::DoNotOptimize(out);
    }
    setBytes(state);
}

void BM_StreamWrite(benchmark::State &state) { streamWrite(state, StreamFlags()); }
void BM_StreamRead(benchmark::State &state) { streamRead(state, StreamFlags()); }
void BM_StreamWriteAuthenticated(benchmark::State &state) { streamWrite(state, WithHeader | Authenticated); }
void BM_StreamReadAuthenticated(benchmark::State &state) { streamRead(state, WithHeader | Authenticated); }

BENCHMARK(BM_RawEvpEncrypt)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StreamWrite)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RawEvpDecrypt)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StreamRead)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RawEvpEncryptHmac)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StreamWriteAuthenticated)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RawEvpDecryptHmac)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StreamReadAuthenticated)->Unit(benchmark::kMicrosecond);

// Keeps each benchmark's time per iteration for the ratios.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        // With --benchmark_repetitions the median stands for the benchmark.
        for (const Run &run : runs) {
            if (run.error_occurred)
                continue;
            if (run.run_type == Run::RT_Aggregate) {
                if (run.aggregate_name == "median")
                    times[run.run_name.function_name] = run.GetAdjustedRealTime();
            } else if (!medians.count(run.run_name.function_name)) {
                times[run.benchmark_name()] = run.GetAdjustedRealTime();
            }
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                medians.insert(run.run_name.function_name);
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
    std::set<std::string> medians;
};

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    const struct { const char *label; const char *reference; const char *ours; } pairs[] = {
        {"stream write (AES only) vs raw EVP AES-256-CBC encrypt", "BM_RawEvpEncrypt", "BM_StreamWrite"},
        {"stream read  (AES only) vs raw EVP AES-256-CBC decrypt", "BM_RawEvpDecrypt", "BM_StreamRead"},
        {"stream write (header+tag) vs raw EVP AES + HMAC-SHA3-256", "BM_RawEvpEncryptHmac", "BM_StreamWriteAuthenticated"},
        {"stream read  (header+tag) vs raw EVP AES + HMAC-SHA3-256", "BM_RawEvpDecryptHmac", "BM_StreamReadAuthenticated"},
        {"stream write (header+tag) vs raw EVP AES-256-CBC encrypt", "BM_RawEvpEncrypt", "BM_StreamWriteAuthenticated"},
        {"stream read  (header+tag) vs raw EVP AES-256-CBC decrypt", "BM_RawEvpDecrypt", "BM_StreamReadAuthenticated"},
    };
    std::printf("\nratio = reference time / stream time over %d bytes (target >= 0.8)\n", PayloadSize);
    for (const auto &pair : pairs) {
        const auto ref = reporter.times.find(pair.reference);
        const auto ours = reporter.times.find(pair.ours);
        if (ref == reporter.times.end() || ours == reporter.times.end() || ours->second <= 0)
            continue;
        std::printf("  %-58s %.2f\n", pair.label, ref->second / ours->second);
    }
    benchmark::Shutdown();
    return 0;
}
