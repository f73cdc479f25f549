#pragma once

#include "storage/keychain/keychainpasswords.h"

#include <QHash>
#include <QPair>

// A keychain kept in memory only, for tests and for callers that must not
// touch the system keychain. Answers like the system keychain: NotFound for
// a missing item.
class MemoryKeychainPasswords : public KeychainPasswords
{
public:
    KeychainPasswordResult getPassword(const QString &service, const QString &account) const override;
    KeychainResult setPassword(const QString &service, const KeychainPasswordCredentials &credentials) override;
    KeychainResult removePassword(const QString &service, const QString &account) override;

    int count() const { return m_items.size(); }

private:
    QHash<QPair<QString, QString>, QByteArray> m_items;
};
