#include "storage/security/securitymanager.h"

#include "storage/localdatapaths.h"
#include "storage/security/securityconfiguration.h"

#include <QSettings>

#include <openssl/crypto.h>
#include <openssl/evp.h>

class SecurityManagerHolder
{
public:
    SecurityManager manager;
};

Q_GLOBAL_STATIC(SecurityManagerHolder, securityManagerHolder)

SecurityManager *SecurityManager::instance()
{
    return &securityManagerHolder()->manager;
}

SecurityManager::SecurityManager(QObject *parent)
    : QObject(parent)
    , m_settingsFactory([] {
        auto settings = std::make_unique<QSettings>();
        settings->beginGroup(QStringLiteral("Profiles/") + LocalDataPaths::profileName());
        return settings;
    })
{
    qRegisterMetaType<Crypto::KeysPair>();
}

SecurityPhrase SecurityManager::phrase() const
{
    return m_phrase;
}

Crypto::KeysPair SecurityManager::keys() const
{
    return m_keys;
}

void SecurityManager::setSettingsFactory(SettingsFactory factory)
{
    m_settingsFactory = std::move(factory);
}

Crypto::KeysPair SecurityManager::deriveKeys(const QByteArray &phrase, const QByteArray &salt)
{
    // PBKDF2 (RFC 8018) with HMAC-SHA3-512, as Qt's password digestor
    // computes it, through OpenSSL so the storage layer needs no Qt Network.
    QByteArray derived(64, '\0');
    const int ok = PKCS5_PBKDF2_HMAC(phrase.constData(), phrase.size(),
                                     reinterpret_cast<const unsigned char *>(salt.constData()), salt.size(),
                                     Iterations, EVP_sha3_512(), derived.size(),
                                     reinterpret_cast<unsigned char *>(derived.data()));
    if (ok != 1)
        return Crypto::KeysPair();
    const Crypto::KeysPair keys{derived.left(32), derived.mid(32, 32)};
    OPENSSL_cleanse(derived.data(), size_t(derived.size()));
    return keys;
}

void SecurityManager::setPhrase(const SecurityPhrase &phrase)
{
    if (phrase == m_phrase)
        return;
    m_phrase = phrase;

    Crypto::KeysPair keys;
    if (phrase.kind != 0 && !phrase.phrase.isEmpty()) {
        const std::unique_ptr<QSettings> settings = m_settingsFactory ? m_settingsFactory() : nullptr;
        const QByteArray salt = SecurityConfiguration(settings.get()).salt(SaltSize);
        keys = deriveKeys(phrase.phrase, salt);
    }
    setKeys(keys);
}

void SecurityManager::setKeys(const Crypto::KeysPair &keys)
{
    if (keys == m_keys)
        return;
    m_keys = keys;
    emit keysChanged(m_keys, QPrivateSignal());
}
