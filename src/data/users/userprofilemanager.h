#pragma once

#include "connection/callbacks/cstacallbacksconnector.h"
#include "core/asyncoperationresult.h"
#include "core/error.h"
#include "core/readyqobject.h"
#include "data/users/userprofile.h"
#include "connection/web/webrequest.h"

#include <QObject>

class ApiFeatureAvailability;
class UserCSTAListener;
class UserProfileIDsHandler;
class WebRequestManager;

namespace UserProfileWebTools {
// GET "cli_get_user_profile" at the PBX web interface (over TLS only).
WebRequest getProfilesRequest();
// The reply body read into profiles; "success": false, or a body that is not
// the expected object, fails with the reply's message.
AsyncOperationResult<UserProfiles, BasicError> getProfilesResult(const AsyncOperationResult<QByteArray, Error> &result);
} // namespace UserProfileWebTools

// Talks to the PBX about profiles: the web request, and the profile-updated
// event (its callback runs on the PBX worker thread and emits there).
class UserProfileWebManager : public QObject, public CSTACallbacksConnector
{
    Q_OBJECT

public:
    explicit UserProfileWebManager(WebRequestManager *webRequestManager, QObject *parent = nullptr);

    void connectCallbacks(_CSTACallbacks &callbacks) override;
    void loadProfiles();

signals:
    void errorOccurred(const BasicError &error);
    void profilesLoaded(const UserProfiles &profiles);
    void profilesChanged(const UserProfilesIDs &profilesIDs);

private:
    WebRequestManager *m_webRequestManager; // not owned
};

// Loads the logged-in user's profiles after login into the profile handler
// and reloads them when the PBX reports an update, when the directory gives
// the user other profiles and when SMS or MMS support changes. GUI thread.
class UserProfileManager : public ReadyQObject
{
    Q_OBJECT

public:
    UserProfileManager(WebRequestManager *webRequestManager, UserCSTAListener *listener, QObject *parent = nullptr);

    CSTACallbacksConnector *callbacksConnector() const { return m_web; }
    UserProfileHandler *handler() const { return m_handler; }
    UserProfileWebManager *webManager() const { return m_web; }

    void restore();
    void reset();

private:
    void causeError(const BasicError &error);
    void profilesLoaded(const UserProfiles &profiles);
    void profilesChanged(const UserProfilesIDs &ids);

    ApiFeatureAvailability *m_sms; // child
    ApiFeatureAvailability *m_mms; // child
    UserProfileIDsHandler *m_ids; // child
    UserProfileWebManager *m_web; // child
    UserProfileHandler *m_handler; // process-wide
};
