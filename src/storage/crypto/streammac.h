#pragma once

#include <QByteArray>
#include <QCryptographicHash>

#include <memory>

class QMessageAuthenticationCode;
typedef struct evp_mac_ctx_st EVP_MAC_CTX;

namespace Crypto {

// The HMAC tag of a stream. Computed by OpenSSL for the hashes it knows (its
// SHA-3 is markedly faster than Qt's), otherwise by
// QMessageAuthenticationCode; both give the same tag. Used by one thread at a
// time.
class StreamMac
{
public:
    StreamMac(QCryptographicHash::Algorithm algorithm, const QByteArray &key);
    ~StreamMac();
    StreamMac(const StreamMac &) = delete;
    StreamMac &operator=(const StreamMac &) = delete;

    void addData(const char *data, int length);
    void addData(const QByteArray &data) { addData(data.constData(), data.size()); }
    // The tag over everything added; later calls give the same tag and
    // addData() after it is ignored.
    QByteArray result();

private:
    EVP_MAC_CTX *m_context = nullptr;
    std::unique_ptr<QMessageAuthenticationCode> m_fallback;
    QByteArray m_result;
    bool m_finished = false;
};

} // namespace Crypto
