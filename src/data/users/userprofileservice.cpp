#include "data/users/userprofileservice.h"

#include "data/users/userprofilemanager.h"

UserProfileSessionService::UserProfileSessionService(UserProfileManager *manager)
    : m_manager(manager)
{
    m_failure = QObject::connect(manager->webManager(), &UserProfileWebManager::errorOccurred, manager,
                                 [this] { m_loadFailed = true; });
}

UserProfileSessionService::~UserProfileSessionService()
{
    QObject::disconnect(m_failure);
}

bool UserProfileSessionService::isReady() const
{
    return m_manager->isReady() || m_loadFailed;
}

bool UserProfileSessionService::isFeatureEnabled(quint32 feature) const
{
    // The effective set: the profile's features while the PBX offers
    // profiles, every feature otherwise.
    return UserProfileFeatureTest::isEnabled(UserProfileFeatures(QFlag(int(feature))));
}

void UserProfileSessionService::restore()
{
    m_loadFailed = false;
    m_manager->restore();
}

void UserProfileSessionService::reset()
{
    m_loadFailed = false;
    m_manager->reset();
}
