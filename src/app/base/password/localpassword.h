#pragma once

#include "app/base/profile/profiledetails.h"

#include <QByteArray>
#include <QString>

#include <memory>

class KeychainPasswordsService;

enum class LocalPasswordType : qint32 {
    PbxLogin = 0, // the PBX login's password
    CRM = 1,      // the CRM integration's password
};

// The encrypted password entry of one type in a profile's settings.
class LocalPasswordSettings
{
public:
    explicit LocalPasswordSettings(LocalPasswordType type);

    QString key() const { return m_key; }
    // Each call opens the profile scope of profileKey.
    QByteArray getPassword(const QString &profileKey) const;
    // An empty value removes the entry.
    void setPassword(const QString &profileKey, const QByteArray &value);
    void removePassword(const QString &profileKey);

private:
    QString m_key;
};

// A saved password of one login profile. The password is encrypted with
// AES-256-CBC under a random key; the ciphertext lies in the profile's
// settings ("Credentials/password" or "Credentials/CRM/password"), the key
// in the system keychain (services "VESTO" and "VESTO_CRM", the profile
// name as account). Without a keychain nothing is saved: the failure is
// logged, never a secret. GUI thread.
class LocalPassword
{
public:
    LocalPassword(LocalPasswordType type, const ProfileDetails &profile);
    LocalPassword(LocalPasswordType type, ProfileDetails &&profile);
    ~LocalPassword();

    // The saved password; empty when there is none or it cannot be read.
    QString getPassword() const;
    // Saves the password; an empty one changes nothing.
    void setPassword(const QString &password);
    void removePassword();

    static QString serviceName(LocalPasswordType type);

private:
    LocalPasswordType m_type;
    ProfileDetails m_profile;
    LocalPasswordSettings m_settings;
    std::unique_ptr<KeychainPasswordsService> m_keychain;
};
