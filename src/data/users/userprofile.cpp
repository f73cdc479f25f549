#include "data/users/userprofile.h"

#include "app/base/api/apiavailability.h"
#include "data/presence/currentuserhandler.h"
#include "data/users/usercstalistener.h"

#include <QStringList>

namespace {
const char *const kFeatureTexts[] = {"BindExternal", "CHR",      "PresenceControl",   "InviteGuests", "Monitor",
                                     "ReturnCallsFromVM", "Park", "Chat",             "Softphone",    "VoiceMail",
                                     "Video",    "RecordingOnDemand", "SMS",          "MMS",          "CRM",
                                     "EditCurrentUserInfo", "CC"};

template<typename T>
void registerOnce(const char *name)
{
    if (QMetaType::type(name) == QMetaType::UnknownType)
        qRegisterMetaType<T>(name);
}
} // namespace

QString toString(UserProfileFeature feature)
{
    for (int i = 0; i < 17; ++i) {
        if (quint32(feature) == (1u << i))
            return QString::fromLatin1(kFeatureTexts[i]);
    }
    return QString();
}

QString toString(const UserProfileFeatures &features)
{
    QStringList texts;
    for (int i = 0; i < 17; ++i) {
        if (quint32(features) & (1u << i))
            texts << QString::fromLatin1(kFeatureTexts[i]);
    }
    return texts.join(QLatin1Char('|'));
}

void registerUserProfileTypes()
{
    registerOnce<CallRecordingProfile>("CallRecordingProfile");
    registerOnce<UserProfileFeatures>("UserProfileFeatures");
    registerOnce<UserProfile>("UserProfile");
    registerOnce<UserProfiles>("UserProfiles");
    registerOnce<UserProfilesIDs>("UserProfilesIDs");
}

UserProfileHandler *UserProfileHandler::instance()
{
    static UserProfileHandler *handler = new UserProfileHandler;
    return handler;
}

UserProfileHandler::UserProfileHandler(QObject *parent)
    : ReadyQObject(parent)
{
}

void UserProfileHandler::setProfiles(const UserProfiles &profiles)
{
    if (profiles == m_profiles)
        return;
    const UserProfiles old = m_profiles;
    m_profiles = profiles;
    if (old.profile != profiles.profile)
        emit profileChanged(profiles.profile);
    if (old.callRecordingProfile != profiles.callRecordingProfile)
        emit callRecordingProfileChanged(profiles.callRecordingProfile);
    emit profilesChanged(profiles);
}

void UserProfileHandler::setProfilesAndReady(const UserProfiles &profiles, bool ready)
{
    if (!ready && isReady())
        setReady(false);
    setProfiles(profiles);
    if (ready && !isReady())
        setReady(true);
}

void UserProfileHandler::setProfileFeature(UserProfileFeature feature, bool on)
{
    if (UserProfileFeatureTest::isEnabled(m_profiles.profile.features, feature) == on)
        return;
    m_profiles.profile.features.setFlag(feature, on);
    emit profileChanged(m_profiles.profile);
    emit profilesChanged(m_profiles);
}

UserProfileIDsHandler::UserProfileIDsHandler(UserCSTAListener *listener, QObject *parent)
    : QObject(parent)
{
    if (!listener)
        return;
    connect(listener, &UserCSTAListener::usersLoaded, this, [this](const UsersLoadResult &result) {
        if (result.hasError())
            return;
        for (const User &user : result.value())
            userReported(user);
    });
    connect(listener, &UserCSTAListener::userChanged, this, &UserProfileIDsHandler::userReported);
    connect(
        listener, &UserCSTAListener::userRemoved, this,
        [this](const QString &id) {
            if (id == CurrentUserInfo::id())
                m_ids = UserProfilesIDs();
        },
        Qt::QueuedConnection);
}

void UserProfileIDsHandler::userReported(const User &user)
{
    if (user.id == CurrentUserInfo::id())
        setProfilesIDs(user.profileIDs);
}

void UserProfileIDsHandler::setProfilesIDs(const UserProfilesIDs &ids)
{
    if (ids == m_ids)
        return;
    m_ids = ids;
    emit profilesIDsChanged(ids);
}

void UserProfileIDsHandler::invalidate()
{
    setProfilesIDs(UserProfilesIDs());
}

UserProfileFeatureControl *UserProfileFeatureControl::instance()
{
    static UserProfileFeatureControl *control = new UserProfileFeatureControl;
    return control;
}

UserProfileFeatureControl::UserProfileFeatureControl(QObject *parent)
    : QObject(parent)
    , m_api(new ApiFeatureAvailability(ApiFeature::UserProfileSupport, this))
{
    UserProfileHandler *handler = UserProfileHandler::instance();
    connect(m_api, &ApiFeatureAvailability::availableChanged, this, &UserProfileFeatureControl::setApiAvailable);
    connect(handler, &UserProfileHandler::profileChanged, this, [this](const UserProfile &profile) {
        if (m_api->isAvailable())
            setFeatures(profile.features);
    });
    setFeatures(getFeatures(m_api->isAvailable()));
}

UserProfileFeatures UserProfileFeatureControl::getFeatures(bool apiAvailable) const
{
    return apiAvailable ? UserProfileHandler::instance()->profiles().profile.features
                        : UserProfileFeatures(0xFFFFFFFFu);
}

void UserProfileFeatureControl::setApiAvailable(bool available)
{
    setFeatures(getFeatures(available));
}

void UserProfileFeatureControl::setFeatures(UserProfileFeatures features)
{
    if (features == m_features)
        return;
    const UserProfileFeatures changed = features ^ m_features;
    m_features = features;
    emit featuresChanged(features, changed);
}

namespace UserProfileFeatureTest {
bool isEnabled(UserProfileFeatures set, UserProfileFeatures feature)
{
    return (set & feature) == feature && (feature != 0 || set == 0);
}
bool isEnabled(UserProfileFeatures features)
{
    return isEnabled(UserProfileFeatureControl::instance()->features(), features);
}
bool isEnabled(UserProfileFeature feature)
{
    return isEnabled(UserProfileFeatureControl::instance()->features(), UserProfileFeatures(feature));
}
} // namespace UserProfileFeatureTest

UserProfileFeatureAvailability::UserProfileFeatureAvailability(TestValuesPolicy policy, UserProfileFeatures features,
                                                               QObject *parent)
    : ObjectAvailabilityV2(parent)
    , m_policy(policy)
    , m_features(features)
{
    connect(UserProfileFeatureControl::instance(), &UserProfileFeatureControl::featuresChanged, this,
            [this](UserProfileFeatures effective) { ObjectAvailability::setAvailable(getAvailable(effective)); });
    setAvailable();
}

bool UserProfileFeatureAvailability::getAvailable(UserProfileFeatures effective) const
{
    if (m_features == 0)
        return effective == 0;
    if (m_policy == TestValuesPolicy::All)
        return (effective & m_features) == m_features;
    return (effective & m_features) != 0;
}

bool UserProfileFeatureAvailability::getAvailable() const
{
    return getAvailable(UserProfileFeatureControl::instance()->features());
}

void UserProfileFeatureAvailability::setPolicy(TestValuesPolicy policy)
{
    if (policy == m_policy)
        return;
    m_policy = policy;
    setAvailable();
}
