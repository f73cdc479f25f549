#include "storage/keychain/keychainpasswordsservice.h"

#include "storage/keychain/keychainpasswordscache.h"

KeychainPasswordsStandardService::KeychainPasswordsStandardService(const QString &service)
    : m_service(service)
    , m_passwords(KeychainGlobalPasswords::instance())
{
}

KeychainPasswordResult KeychainPasswordsStandardService::getPassword(const QString &account) const
{
    return m_passwords->getPassword(m_service, account);
}

KeychainResult KeychainPasswordsStandardService::setPassword(const KeychainPasswordCredentials &credentials)
{
    return m_passwords->setPassword(m_service, credentials);
}

KeychainResult KeychainPasswordsStandardService::removePassword(const QString &account)
{
    return m_passwords->removePassword(m_service, account);
}
