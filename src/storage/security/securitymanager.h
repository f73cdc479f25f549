#pragma once

#include "storage/crypto/keyspair.h"
#include "storage/security/securityphrase.h"

#include <QObject>

#include <functional>
#include <memory>

class QSettings;

// Derives the user's key pair from the security phrase (PBKDF2 with
// HMAC-SHA3-512, 60000 iterations, a 16-byte salt kept in the profile's
// settings) and announces every change of the pair. The derivation runs
// synchronously, once per change of phrase. GUI thread; locks nothing.
class SecurityManager : public QObject
{
    Q_OBJECT

public:
    // Opens the current login profile's settings.
    using SettingsFactory = std::function<std::unique_ptr<QSettings>()>;

    static constexpr int SaltSize = 16;
    static constexpr int Iterations = 60000;

    static SecurityManager *instance();

    SecurityPhrase phrase() const;
    Crypto::KeysPair keys() const;

    void setPhrase(const SecurityPhrase &phrase);
    // Replaces the pair and announces it when it differs.
    void setKeys(const Crypto::KeysPair &keys);

    // Installed by the application shell with its profile-scope settings.
    // Until then the profile's group of the application's settings is used:
    // "Profiles/<profile name>".
    void setSettingsFactory(SettingsFactory factory);

    // The pair for a phrase and salt: the first 32 of 64 derived bytes
    // encrypt, the last 32 authenticate.
    static Crypto::KeysPair deriveKeys(const QByteArray &phrase, const QByteArray &salt);

signals:
    void keysChanged(const Crypto::KeysPair &keys, QPrivateSignal);

private:
    explicit SecurityManager(QObject *parent = nullptr);
    friend class SecurityManagerHolder;

    SecurityPhrase m_phrase;
    Crypto::KeysPair m_keys;
    SettingsFactory m_settingsFactory;
};
