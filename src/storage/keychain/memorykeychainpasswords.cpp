#include "storage/keychain/memorykeychainpasswords.h"

KeychainPasswordResult MemoryKeychainPasswords::getPassword(const QString &service, const QString &account) const
{
    const auto found = m_items.constFind(qMakePair(service, account));
    if (found == m_items.constEnd())
        return KeychainError::fromStatus(KeychainStatus::ItemNotFound);
    return KeychainPasswordResult(found.value());
}

KeychainResult MemoryKeychainPasswords::setPassword(const QString &service, const KeychainPasswordCredentials &credentials)
{
    m_items.insert(qMakePair(service, credentials.account), credentials.password);
    return KeychainResult();
}

KeychainResult MemoryKeychainPasswords::removePassword(const QString &service, const QString &account)
{
    if (m_items.remove(qMakePair(service, account)) == 0)
        return KeychainError::fromStatus(KeychainStatus::ItemNotFound);
    return KeychainResult();
}
