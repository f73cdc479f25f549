#pragma once

#include "session/cstasession.h"

class UserProfileManager;

// What the session asks about the logged-in user's profile, answered by the
// profile manager and the process-wide profile handler. GUI thread.
class UserProfileSessionService : public UserProfileService
{
public:
    // Not owned.
    explicit UserProfileSessionService(UserProfileManager *manager);
    ~UserProfileSessionService() override;

    // Loaded, or its load failed: what waits for the profile goes on then
    // (with the features of no profile) rather than waiting for ever.

    bool isReady() const override;
    bool isFeatureEnabled(quint32 feature) const override;
    void restore() override;
    void reset() override;

private:
    UserProfileManager *m_manager; // not owned
    bool m_loadFailed = false;
    QMetaObject::Connection m_failure;
};
