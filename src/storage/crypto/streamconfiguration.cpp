#include "storage/crypto/streamconfiguration.h"

#include <QSharedData>

namespace Crypto {

const QByteArray defaultMagicNumber = QByteArrayLiteral("wcs");

class StreamConfigurationPrivate : public QSharedData
{
public:
    StreamFlags flags;
    StreamVarsion version = Version1;
    QByteArray magicNumber = defaultMagicNumber;
    QCryptographicHash::Algorithm algorithm = QCryptographicHash::Sha3_256;
    KeysPair keys;
};

StreamConfiguration::StreamConfiguration(StreamFlags flags)
    : d(new StreamConfigurationPrivate)
{
    d->flags = flags;
}

StreamConfiguration::StreamConfiguration(StreamFlags flags, const KeysPair &keys)
    : StreamConfiguration(flags)
{
    d->keys = keys;
}

StreamConfiguration::StreamConfiguration(StreamFlags flags, StreamVarsion version, const QByteArray &magicNumber,
                                         QCryptographicHash::Algorithm algorithm, const KeysPair &keys)
    : StreamConfiguration(flags, keys)
{
    d->version = version;
    d->magicNumber = magicNumber;
    d->algorithm = algorithm;
}

StreamConfiguration::StreamConfiguration(const StreamConfiguration &other) = default;
StreamConfiguration &StreamConfiguration::operator=(const StreamConfiguration &other) = default;
StreamConfiguration::~StreamConfiguration() = default;

StreamFlags StreamConfiguration::flags() const { return d->flags; }
StreamVarsion StreamConfiguration::version() const { return d->version; }
QByteArray StreamConfiguration::magicNumber() const { return d->magicNumber; }
QCryptographicHash::Algorithm StreamConfiguration::authenticationAlgorithm() const { return d->algorithm; }
KeysPair StreamConfiguration::keys() const { return d->keys; }

void StreamConfiguration::setFlags(StreamFlags flags)
{
    if (d.constData()->flags != flags)
        d->flags = flags;
}

void StreamConfiguration::setVersion(StreamVarsion version)
{
    if (d.constData()->version != version)
        d->version = version;
}

void StreamConfiguration::setMagicNumber(const QByteArray &magicNumber)
{
    if (d.constData()->magicNumber != magicNumber)
        d->magicNumber = magicNumber;
}

void StreamConfiguration::setAuthenticationAlgorithm(QCryptographicHash::Algorithm algorithm)
{
    if (d.constData()->algorithm != algorithm)
        d->algorithm = algorithm;
}

void StreamConfiguration::setKeys(const KeysPair &keys)
{
    if (d.constData()->keys != keys)
        d->keys = keys;
}

QByteArray StreamConfiguration::authenticationKey() const
{
    return d->keys.second.isEmpty() ? d->keys.first : d->keys.second;
}

bool StreamConfiguration::operator==(const StreamConfiguration &other) const
{
    if (d == other.d)
        return true;
    return d->flags == other.d->flags && d->version == other.d->version && d->magicNumber == other.d->magicNumber
           && d->algorithm == other.d->algorithm && d->keys == other.d->keys;
}

} // namespace Crypto
