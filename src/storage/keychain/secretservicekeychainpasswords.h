#pragma once

#include "storage/keychain/keychainpasswords.h"

// Stands in for the macOS keychain: generic passwords kept by the desktop's
// Secret Service (GNOME Keyring, KWallet) through libsecret, addressed by the
// attributes "service" and "account". There is no plaintext fallback: when
// no Secret Service is reachable every call fails with "No keychain is
// available" and nothing is written anywhere. Calls block until the service
// answers; one call at a time.
class SecretServiceKeychainPasswords : public KeychainPasswords
{
public:
    KeychainPasswordResult getPassword(const QString &service, const QString &account) const override;
    KeychainResult setPassword(const QString &service, const KeychainPasswordCredentials &credentials) override;
    KeychainResult removePassword(const QString &service, const QString &account) override;
};
