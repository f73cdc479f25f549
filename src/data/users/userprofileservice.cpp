#include "data/users/userprofileservice.h"

#include "data/users/userprofilemanager.h"

UserProfileSessionService::UserProfileSessionService(UserProfileManager *manager)
    : m_manager(manager)
{
}

bool UserProfileSessionService::isReady() const
{
    return m_manager->isReady();
}

bool UserProfileSessionService::isFeatureEnabled(quint32 feature) const
{
    // The effective set: the profile's features while the PBX offers
    // profiles, every feature otherwise.
    return UserProfileFeatureTest::isEnabled(UserProfileFeatures(QFlag(int(feature))));
}

void UserProfileSessionService::restore()
{
    m_manager->restore();
}

void UserProfileSessionService::reset()
{
    m_manager->reset();
}
