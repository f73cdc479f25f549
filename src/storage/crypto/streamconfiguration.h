#pragma once

#include "storage/crypto/keyspair.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QFlags>
#include <QSharedDataPointer>

namespace Crypto {

enum StreamFlag {
    Authenticated = 0x1, // an HMAC tag over every preceding byte ends the stream
    WithHeader = 0x2,    // the magic number and the version byte begin the stream
};
Q_DECLARE_FLAGS(StreamFlags, StreamFlag)

enum StreamVarsion : quint8 { Version1 = 1 };

extern const QByteArray defaultMagicNumber; // "wcs"

class StreamConfigurationPrivate;

// Which parts a stream has and which keys and tag algorithm it uses. A value
// type over shared, copy-on-write data.
class StreamConfiguration
{
public:
    explicit StreamConfiguration(StreamFlags flags = StreamFlags());
    StreamConfiguration(StreamFlags flags, const KeysPair &keys);
    StreamConfiguration(StreamFlags flags, StreamVarsion version, const QByteArray &magicNumber,
                        QCryptographicHash::Algorithm algorithm, const KeysPair &keys);
    StreamConfiguration(const StreamConfiguration &other);
    StreamConfiguration &operator=(const StreamConfiguration &other);
    ~StreamConfiguration();

    StreamFlags flags() const;
    void setFlags(StreamFlags flags);
    StreamVarsion version() const;
    void setVersion(StreamVarsion version);
    QByteArray magicNumber() const;
    void setMagicNumber(const QByteArray &magicNumber);
    QCryptographicHash::Algorithm authenticationAlgorithm() const;
    void setAuthenticationAlgorithm(QCryptographicHash::Algorithm algorithm);
    KeysPair keys() const;
    void setKeys(const KeysPair &keys);

    // The tag key: `second`, or `first` when `second` is empty.
    QByteArray authenticationKey() const;

    bool operator==(const StreamConfiguration &other) const;
    bool operator!=(const StreamConfiguration &other) const { return !(*this == other); }

private:
    QSharedDataPointer<StreamConfigurationPrivate> d;
};

} // namespace Crypto

Q_DECLARE_OPERATORS_FOR_FLAGS(Crypto::StreamFlags)
