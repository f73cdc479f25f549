#pragma once

#include "storage/keychain/keychainpasswords.h"

#include <QHash>
#include <QPair>

// Remembers the last read of each (service, account), a failure included,
// so the keychain is asked once; follows successful writes and removals and
// is emptied when the source changes.
class KeychainPasswordsCache : public KeychainPasswordsProxy
{
public:
    using KeychainPasswordsProxy::KeychainPasswordsProxy;

    KeychainPasswordResult getPassword(const QString &service, const QString &account) const override;
    KeychainResult setPassword(const QString &service, const KeychainPasswordCredentials &credentials) override;
    KeychainResult removePassword(const QString &service, const QString &account) override;
    void setSourcePasswords(KeychainPasswords *source, bool owned = true) override;

private:
    using Key = QPair<QString, QString>;
    mutable QHash<Key, KeychainPasswordResult> m_cache;
};

// The process-wide keychain: a cache over the system keychain. Used from
// one thread at a time.
class KeychainGlobalPasswords : public KeychainPasswordsCache
{
public:
    KeychainGlobalPasswords();

    static KeychainGlobalPasswords *instance();
};
