#include "storage/security/securityconfiguration.h"

#include "storage/crypto/cryptotools.h"

#include <QSettings>

const QString SecuritySection = QStringLiteral("Security/");
const QString SecurityPublicSection = SecuritySection + QStringLiteral("Public/");
const QString SecuritySaltKey = SecurityPublicSection + QStringLiteral("salt");

namespace {
// Random bytes stored before the salt and dropped on reading.
constexpr int SaltPrefixSize = 8;
} // namespace

SecurityConfiguration::SecurityConfiguration(QSettings *settings)
    : m_settings(settings)
{
}

QByteArray SecurityConfiguration::salt() const
{
    if (!m_settings)
        return QByteArray();
    const QByteArray decoded = QByteArray::fromBase64(m_settings->value(SecuritySaltKey).toString().toLatin1());
    if (decoded.size() <= SaltPrefixSize)
        return QByteArray();
    return decoded.mid(SaltPrefixSize);
}

QByteArray SecurityConfiguration::salt(int size)
{
    const QByteArray stored = salt();
    if (stored.size() == size)
        return stored;
    const QByteArray fresh = Crypto::Tools::generateRandomBytes(size);
    setSalt(fresh);
    return fresh;
}

void SecurityConfiguration::setSalt(const QByteArray &salt)
{
    if (!m_settings)
        return;
    if (salt.isEmpty()) {
        m_settings->remove(SecuritySaltKey);
        return;
    }
    const QByteArray value = Crypto::Tools::generateRandomBytes(SaltPrefixSize) + salt;
    m_settings->setValue(SecuritySaltKey, QString::fromLatin1(value.toBase64()));
    m_settings->sync();
}
