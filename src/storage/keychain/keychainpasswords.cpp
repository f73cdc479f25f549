#include "storage/keychain/keychainpasswords.h"

#include "storage/keychain/secretservicekeychainpasswords.h"

KeychainPasswords *KeychainPasswords::createNative()
{
    return new SecretServiceKeychainPasswords;
}

KeychainPasswordsProxy::KeychainPasswordsProxy(KeychainPasswords *source, bool owned)
    : m_source(source)
    , m_owned(owned)
{
}

KeychainPasswordsProxy::~KeychainPasswordsProxy()
{
    if (m_owned)
        delete m_source;
}

KeychainPasswordResult KeychainPasswordsProxy::getPassword(const QString &service, const QString &account) const
{
    if (!m_source)
        return KeychainPasswordResult(QByteArray());
    return m_source->getPassword(service, account);
}

KeychainResult KeychainPasswordsProxy::setPassword(const QString &service, const KeychainPasswordCredentials &credentials)
{
    if (!m_source)
        return KeychainResult();
    return m_source->setPassword(service, credentials);
}

KeychainResult KeychainPasswordsProxy::removePassword(const QString &service, const QString &account)
{
    if (!m_source)
        return KeychainResult();
    return m_source->removePassword(service, account);
}

KeychainPasswords *KeychainPasswordsProxy::sourcePasswords() const
{
    return m_source;
}

void KeychainPasswordsProxy::setSourcePasswords(KeychainPasswords *source, bool owned)
{
    if (source != m_source) {
        if (m_owned)
            delete m_source;
        m_source = source;
    }
    m_owned = owned;
}
