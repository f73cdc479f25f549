#pragma once

#include "storage/keychain/keychainpasswords.h"

// A keychain bound to one service name.
class KeychainPasswordsService
{
public:
    virtual ~KeychainPasswordsService() = default;

    virtual KeychainPasswordResult getPassword(const QString &account) const = 0;
    virtual KeychainResult setPassword(const KeychainPasswordCredentials &credentials) = 0;
    virtual KeychainResult removePassword(const QString &account) = 0;
};

class KeychainGlobalPasswords;

// The service's passwords in the process-wide keychain.
class KeychainPasswordsStandardService : public KeychainPasswordsService
{
public:
    explicit KeychainPasswordsStandardService(const QString &service);

    KeychainPasswordResult getPassword(const QString &account) const override;
    KeychainResult setPassword(const KeychainPasswordCredentials &credentials) override;
    KeychainResult removePassword(const QString &account) override;

    QString service() const { return m_service; }

private:
    QString m_service;
    KeychainGlobalPasswords *m_passwords; // Not owned.
};
