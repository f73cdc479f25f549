#include "app/base/password/localpassword.h"

#include "app/base/settings/settings.h"
#include "storage/crypto/aes.h"
#include "storage/crypto/blockmode.h"
#include "storage/crypto/cryptotools.h"
#include "storage/keychain/keychainpasswordsservice.h"

#include <openssl/crypto.h>

namespace {

const char StoredVersion = 0x01;
const int KeySize = 32;
const int IvSize = 16;

// Checks and strips PKCS#7 padding: the cipher layer strips by the last
// byte alone, which would turn a wrong key into a wrong password.
bool removePkcs7Padding(QByteArray &bytes)
{
    if (bytes.isEmpty() || bytes.size() % IvSize != 0)
        return false;
    const int n = quint8(bytes.at(bytes.size() - 1));
    if (n < 1 || n > IvSize)
        return false;
    for (int i = bytes.size() - n; i < bytes.size(); ++i) {
        if (quint8(bytes.at(i)) != n)
            return false;
    }
    bytes.chop(n);
    return true;
}

// Overwrites a buffer that held a secret before it is released.
void wipe(QByteArray &bytes)
{
    if (!bytes.isEmpty())
        OPENSSL_cleanse(bytes.data(), size_t(bytes.size()));
    bytes.clear();
}

} // namespace

LocalPasswordSettings::LocalPasswordSettings(LocalPasswordType type)
    : m_key(type == LocalPasswordType::CRM ? QStringLiteral("Credentials/CRM/password")
                                           : QStringLiteral("Credentials/password"))
{
}

QByteArray LocalPasswordSettings::getPassword(const QString &profileKey) const
{
    return Settings(profileKey).value(m_key, QByteArray()).toByteArray();
}

void LocalPasswordSettings::setPassword(const QString &profileKey, const QByteArray &value)
{
    Settings settings(profileKey);
    if (value.isEmpty())
        settings.remove(m_key);
    else
        settings.setValue(m_key, value);
}

void LocalPasswordSettings::removePassword(const QString &profileKey)
{
    Settings(profileKey).remove(m_key);
}

LocalPassword::LocalPassword(LocalPasswordType type, const ProfileDetails &profile)
    : LocalPassword(type, ProfileDetails(profile))
{
}

LocalPassword::LocalPassword(LocalPasswordType type, ProfileDetails &&profile)
    : m_type(type)
    , m_profile(std::move(profile))
    , m_settings(type)
    , m_keychain(std::make_unique<KeychainPasswordsStandardService>(serviceName(type)))
{
}

LocalPassword::~LocalPassword() = default;

QString LocalPassword::serviceName(LocalPasswordType type)
{
    return type == LocalPasswordType::CRM ? QStringLiteral("VESTO_CRM") : QStringLiteral("VESTO");
}

QString LocalPassword::getPassword() const
{
    if (m_profile.isEmpty())
        return QString();
    const QByteArray stored = m_settings.getPassword(m_profile.getKey());
    if (stored.isEmpty())
        return QString();
    // Versions 0 and 1 are read alike.
    if (quint8(stored.at(0)) > quint8(StoredVersion) || stored.size() < 2)
        return QString();

    const KeychainPasswordResult keychain = m_keychain->getPassword(m_profile.getName());
    if (!keychain.hasValue()) {
        qWarning("LocalPassword::getPassword: %s", qUtf8Printable(keychain.error().toString()));
        return QString();
    }
    QByteArray key = QByteArray::fromBase64(keychain.value());
    const QByteArray sealed = QByteArray::fromBase64(stored.mid(1));
    if (key.size() != KeySize || sealed.size() <= IvSize) {
        wipe(key);
        qWarning("LocalPassword::getPassword: invalid data");
        return QString();
    }
    const Crypto::AES aes(Crypto::CBC(sealed.left(IvSize)), key, Crypto::NoPadding);
    wipe(key);
    Crypto::OperationResult plain = aes.decrypt(sealed.mid(IvSize));
    if (!plain.hasValue() || !removePkcs7Padding(plain.value())) {
        if (plain.hasValue())
            wipe(plain.value());
        qWarning("LocalPassword::getPassword: invalid data");
        return QString();
    }
    QByteArray &bytes = plain.value();
    const int end = bytes.indexOf('\0');
    const QString password = QString::fromUtf8(end < 0 ? bytes : bytes.left(end));
    wipe(bytes);
    return password;
}

void LocalPassword::setPassword(const QString &password)
{
    if (m_profile.isEmpty() || password.isEmpty())
        return;
    if (getPassword() == password)
        return;

    QByteArray key = Crypto::Tools::generateRandomBytes(KeySize);
    const QByteArray iv = Crypto::Tools::generateRandomBytes(IvSize);
    QByteArray plain = password.toUtf8();
    const Crypto::AES aes(Crypto::CBC(iv), key, Crypto::Pkcs7Padding);
    const Crypto::OperationResult sealed = aes.encrypt(plain);
    wipe(plain);
    if (key.size() != KeySize || iv.size() != IvSize || !sealed.hasValue()) {
        wipe(key);
        qWarning("LocalPassword::setPassword: can't encrypt data");
        return;
    }

    KeychainPasswordCredentials credentials;
    credentials.account = m_profile.getName();
    credentials.label = m_profile.loginName();
    credentials.password = key.toBase64();
    wipe(key);
    const KeychainResult written = m_keychain->setPassword(credentials);
    wipe(credentials.password);
    if (!written.hasValue()) {
        qWarning("LocalPassword::setPassword: %s", qUtf8Printable(written.error().toString()));
        return;
    }
    m_settings.setPassword(m_profile.getKey(), QByteArray(1, StoredVersion) + (iv + sealed.value()).toBase64());
}

void LocalPassword::removePassword()
{
    if (m_profile.isEmpty())
        return;
    m_settings.removePassword(m_profile.getKey());
    const KeychainResult removed = m_keychain->removePassword(m_profile.getName());
    if (!removed.hasValue() && removed.error().type() != KeychainErrorType::NotFound)
        qWarning("LocalPassword::removePassword: %s", qUtf8Printable(removed.error().toString()));
}
