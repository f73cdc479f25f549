#include "csta/xml/textconversion.h"

#include <openssl/bio.h>
#include <openssl/evp.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

std::string to_base64(const char* data, int length)
{
    if (!data || length <= 0)
        return std::string();
    BIO* b64 = BIO_new(BIO_f_base64());
    BIO* sink = BIO_new(BIO_s_mem());
    if (!b64 || !sink) {
        BIO_free(b64);
        BIO_free(sink);
        return std::string();
    }
    BIO* chain = BIO_push(b64, sink);
    std::string result;
    if (BIO_write(chain, data, length) == length && BIO_flush(chain) == 1) {
        char* out = nullptr;
        const long size = BIO_get_mem_data(sink, &out);
        if (out && size > 0)
            result.assign(out, static_cast<std::size_t>(size));
    }
    BIO_free_all(chain);
    return result;
}

char* from_base64(const char* text, int length, int* decodedLength)
{
    // Decoded data is never longer than its text; one extra byte keeps the
    // allocation valid for an empty text.
    const int capacity = length > 0 ? length : 0;
    char* buffer = static_cast<char*>(std::calloc(static_cast<std::size_t>(capacity) + 1, 1));
    int count = 0;
    if (buffer && text && capacity > 0) {
        // EVP_DecodeUpdate accepts the encoder's line-broken output as well as
        // unbroken text, and skips blanks and line ends.
        EVP_ENCODE_CTX* ctx = EVP_ENCODE_CTX_new();
        if (ctx) {
            EVP_DecodeInit(ctx);
            int written = 0;
            if (EVP_DecodeUpdate(ctx, reinterpret_cast<unsigned char*>(buffer), &written,
                                 reinterpret_cast<const unsigned char*>(text), capacity) >= 0) {
                int tail = 0;
                if (EVP_DecodeFinal(ctx, reinterpret_cast<unsigned char*>(buffer) + written, &tail) >= 0)
                    count = written + tail;
                else
                    count = -1;
            } else {
                count = -1;
            }
            EVP_ENCODE_CTX_free(ctx);
        }
    }
    if (decodedLength)
        *decodedLength = count;
    return buffer;
}

namespace {

// The value of each Base64 character; 0xff for every other byte.
struct Base64Table
{
    unsigned char value[256];
    Base64Table()
    {
        std::memset(value, 0xff, sizeof value);
        const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
        for (int i = 0; i < 64; ++i)
            value[static_cast<unsigned char>(alphabet[i])] = static_cast<unsigned char>(i);
    }
};

// Decodes whole quads without line breaks, "=" padding only at the end.
// False for anything else (the caller then takes the general path).
bool decodeUnbroken(const unsigned char* text, std::size_t length, std::vector<char>* out)
{
    static const Base64Table table;
    if (length == 0 || length % 4 != 0)
        return false;
    std::size_t padding = 0;
    if (text[length - 1] == '=')
        padding = text[length - 2] == '=' ? 2 : 1;
    out->resize(length / 4 * 3 - padding);
    unsigned char* target = reinterpret_cast<unsigned char*>(out->data());
    const std::size_t fullQuads = length / 4 - (padding ? 1 : 0);
    const unsigned char* v = table.value;
    for (std::size_t q = 0; q < fullQuads; ++q, text += 4, target += 3) {
        const unsigned a = v[text[0]], b = v[text[1]], c = v[text[2]], d = v[text[3]];
        if ((a | b | c | d) & 0x80)
            return false;
        const unsigned bits = (a << 18) | (b << 12) | (c << 6) | d;
        target[0] = static_cast<unsigned char>(bits >> 16);
        target[1] = static_cast<unsigned char>(bits >> 8);
        target[2] = static_cast<unsigned char>(bits);
    }
    if (padding) {
        const unsigned a = v[text[0]], b = v[text[1]];
        const unsigned c = padding == 1 ? v[text[2]] : 0;
        if ((a | b | c) & 0x80)
            return false;
        const unsigned bits = (a << 18) | (b << 12) | (c << 6);
        target[0] = static_cast<unsigned char>(bits >> 16);
        if (padding == 1)
            target[1] = static_cast<unsigned char>(bits >> 8);
    }
    return true;
}

} // namespace

bool decodeBase64(const char* text, std::size_t length, std::vector<char>* out)
{
    out->clear();
    if (!text || length == 0)
        return true;
    if (decodeUnbroken(reinterpret_cast<const unsigned char*>(text), length, out))
        return true;
    if (length > std::size_t(0x7ffffff0)) {
        out->clear();
        return false;
    }
    int decoded = 0;
    char* bytes = from_base64(text, int(length), &decoded);
    if (decoded > 0)
        out->assign(bytes, bytes + decoded);
    else
        out->clear();
    std::free(bytes);
    return decoded >= 0;
}

std::wstring toWstring(const std::string& utf8)
{
    std::wstring out;
    out.reserve(utf8.size());
    const auto* p = reinterpret_cast<const unsigned char*>(utf8.data());
    const auto* end = p + utf8.size();
    while (p < end) {
        const unsigned char c = *p;
        if (c < 0x80) {
            out += static_cast<wchar_t>(c);
            ++p;
            continue;
        }
        int extra = 0;
        char32_t cp = 0;
        char32_t min = 0;
        if ((c & 0xE0) == 0xC0) {
            extra = 1; cp = c & 0x1F; min = 0x80;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2; cp = c & 0x0F; min = 0x800;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3; cp = c & 0x07; min = 0x10000;
        } else {
            out += static_cast<wchar_t>(0xFFFD);
            ++p;
            continue;
        }
        const unsigned char* q = p + 1;
        bool ok = (end - q) >= extra;
        for (int i = 0; ok && i < extra; ++i) {
            if ((q[i] & 0xC0) != 0x80)
                ok = false;
            else
                cp = (cp << 6) | (q[i] & 0x3F);
        }
        if (!ok || cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out += static_cast<wchar_t>(0xFFFD);
            ++p;
            continue;
        }
        out += static_cast<wchar_t>(cp);
        p = q + extra;
    }
    return out;
}

std::string toString(const std::wstring& text)
{
    std::string out;
    out.reserve(text.size());
    for (wchar_t wc : text) {
        auto cp = static_cast<char32_t>(wc);
        if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            cp = 0xFFFD;
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (cp >> 18));
            out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }
    return out;
}
