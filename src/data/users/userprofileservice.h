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

    bool isReady() const override;
    bool isFeatureEnabled(quint32 feature) const override;
    void restore() override;
    void reset() override;

private:
    UserProfileManager *m_manager; // not owned
};
