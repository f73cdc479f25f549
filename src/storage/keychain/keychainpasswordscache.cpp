#include "storage/keychain/keychainpasswordscache.h"

KeychainPasswordResult KeychainPasswordsCache::getPassword(const QString &service, const QString &account) const
{
    const Key key(service, account);
    const auto found = m_cache.constFind(key);
    if (found != m_cache.constEnd())
        return found.value();
    const KeychainPasswordResult result = KeychainPasswordsProxy::getPassword(service, account);
    m_cache.insert(key, result);
    return result;
}

KeychainResult KeychainPasswordsCache::setPassword(const QString &service, const KeychainPasswordCredentials &credentials)
{
    const KeychainResult result = KeychainPasswordsProxy::setPassword(service, credentials);
    if (result.hasValue())
        m_cache.insert(Key(service, credentials.account), KeychainPasswordResult(credentials.password));
    return result;
}

KeychainResult KeychainPasswordsCache::removePassword(const QString &service, const QString &account)
{
    const KeychainResult result = KeychainPasswordsProxy::removePassword(service, account);
    if (result.hasValue())
        m_cache.remove(Key(service, account));
    return result;
}

void KeychainPasswordsCache::setSourcePasswords(KeychainPasswords *source, bool owned)
{
    m_cache.clear();
    KeychainPasswordsProxy::setSourcePasswords(source, owned);
}

KeychainGlobalPasswords::KeychainGlobalPasswords()
    : KeychainPasswordsCache(KeychainPasswords::createNative(), true)
{
}

Q_GLOBAL_STATIC(KeychainGlobalPasswords, globalKeychainPasswords)

KeychainGlobalPasswords *KeychainGlobalPasswords::instance()
{
    return globalKeychainPasswords();
}
