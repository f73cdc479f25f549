#pragma once

#include "core/syncoperationresult.h"
#include "storage/keychain/keychainerror.h"

#include <QByteArray>
#include <QString>

using KeychainPasswordResult = SyncOperationResult<QByteArray, KeychainError>;
using KeychainResult = SyncOperationResult<void, KeychainError>;

struct KeychainPasswordCredentials
{
    QString account;
    // A text from the caller shown by keychain managers as the item's name;
    // not part of the item's address.
    QString label;
    QByteArray password;
};

// Generic passwords addressed by (service, account). Implementations lock
// nothing: one call at a time.
class KeychainPasswords
{
public:
    KeychainPasswords() = default;
    virtual ~KeychainPasswords() = default;
    KeychainPasswords(const KeychainPasswords &) = delete;
    KeychainPasswords &operator=(const KeychainPasswords &) = delete;

    virtual KeychainPasswordResult getPassword(const QString &service, const QString &account) const = 0;
    virtual KeychainResult setPassword(const QString &service, const KeychainPasswordCredentials &credentials) = 0;
    virtual KeychainResult removePassword(const QString &service, const QString &account) = 0;

    // The system keychain of this platform, owned by the caller.
    static KeychainPasswords *createNative();
};

// Forwards to a source store; without one, reads give an empty password and
// writes succeed without effect.
class KeychainPasswordsProxy : public KeychainPasswords
{
public:
    explicit KeychainPasswordsProxy(KeychainPasswords *source = nullptr, bool owned = true);
    ~KeychainPasswordsProxy() override;

    KeychainPasswordResult getPassword(const QString &service, const QString &account) const override;
    KeychainResult setPassword(const QString &service, const KeychainPasswordCredentials &credentials) override;
    KeychainResult removePassword(const QString &service, const QString &account) override;

    virtual KeychainPasswords *sourcePasswords() const;
    // Destroys the old source when owned; `owned` says whether the proxy
    // owns the new one.
    virtual void setSourcePasswords(KeychainPasswords *source, bool owned = true);

private:
    KeychainPasswords *m_source = nullptr;
    bool m_owned = true;
};
