#pragma once

#include "core/objectavailabilityv2.h"
#include "core/readyqobject.h"
#include "data/users/usertypes.h"
#include "session/devicetypes.h"

#include <QFlags>
#include <QMetaType>
#include <QObject>

#include <optional>

class ApiFeatureAvailability;
class UserCSTAListener;

enum class UserProfileFeature : quint32 {
    BindExternal = 1,
    CHR = 2,
    PresenceControl = 4,
    InviteGuests = 8,
    Monitor = 16,
    ReturnCallsFromVM = 32,
    Park = 64,
    Chat = 128,
    Softphone = 256,
    VoiceMail = 512,
    Video = 1024,
    RecordingOnDemand = 2048,
    SMS = 4096,
    MMS = 8192,
    CRM = 16384,
    EditCurrentUserInfo = 32768,
    CC = 65536,
};
Q_DECLARE_FLAGS(UserProfileFeatures, UserProfileFeature)
Q_DECLARE_OPERATORS_FOR_FLAGS(UserProfileFeatures)


enum class CallRecordingProfileFlag : quint32 {
    ManageEmergency = 1,
    ManageGroup = 2,
    ManagePersonal = 4,
    PlayEmergency = 8,
    PlayGroup = 16,
    PlayPersonal = 32,
};
Q_DECLARE_FLAGS(CallRecordingProfileFlags, CallRecordingProfileFlag)
Q_DECLARE_OPERATORS_FOR_FLAGS(CallRecordingProfileFlags)

struct CallRecordingProfile
{
    QString id;
    bool autoRecording = false;
    bool onDemand = false;
    CallRecordingProfileFlags flags;

    friend bool operator==(const CallRecordingProfile &a, const CallRecordingProfile &b)
    {
        return a.id == b.id && a.autoRecording == b.autoRecording && a.onDemand == b.onDemand && a.flags == b.flags;
    }
    friend bool operator!=(const CallRecordingProfile &a, const CallRecordingProfile &b) { return !(a == b); }
};

struct UserProfile
{
    QString id;
    UserProfileFeatures features;
    std::optional<DeviceCallControlMode> deviceCallControlMode;
    bool personalCHRFirst = false;
    QString webServerAddress;
    qint32 maxCallLogPeriod = -1;
    qint32 maxMsgPeriod = -1;
    qint32 maxFilePeriod = -1;

    friend bool operator==(const UserProfile &a, const UserProfile &b)
    {
        return a.id == b.id && a.features == b.features && a.deviceCallControlMode == b.deviceCallControlMode
            && a.personalCHRFirst == b.personalCHRFirst && a.webServerAddress == b.webServerAddress
            && a.maxCallLogPeriod == b.maxCallLogPeriod && a.maxMsgPeriod == b.maxMsgPeriod
            && a.maxFilePeriod == b.maxFilePeriod;
    }
    friend bool operator!=(const UserProfile &a, const UserProfile &b) { return !(a == b); }
};

struct UserProfiles
{
    UserProfile profile;
    CallRecordingProfile callRecordingProfile;

    friend bool operator==(const UserProfiles &a, const UserProfiles &b)
    {
        return a.profile == b.profile && a.callRecordingProfile == b.callRecordingProfile;
    }
    friend bool operator!=(const UserProfiles &a, const UserProfiles &b) { return !(a == b); }
};

enum class TestValuesPolicy : qint32 { Any = 0, All = 1 };

QString toString(UserProfileFeature feature);
// The set bits' texts joined with "|" (for logs).
QString toString(const UserProfileFeatures &features);
void registerUserProfileTypes();

// The logged-in user's profiles; one for the process. GUI thread.
class UserProfileHandler : public ReadyQObject
{
    Q_OBJECT

public:
    static UserProfileHandler *instance();

    const UserProfiles &profiles() const { return m_profiles; }
    void setProfiles(const UserProfiles &profiles);
    void setProfilesAndReady(const UserProfiles &profiles, bool ready);
    void setProfileFeature(UserProfileFeature feature, bool on);
    void setHandlerReady(bool ready) { setReady(ready); }

signals:
    void profilesChanged(const UserProfiles &profiles);
    void profileChanged(const UserProfile &profile);
    void callRecordingProfileChanged(const CallRecordingProfile &profile);

private:
    explicit UserProfileHandler(QObject *parent = nullptr);
    UserProfiles m_profiles;
};

// Follows the logged-in user's profile ids in the directory. GUI thread.
class UserProfileIDsHandler : public QObject
{
    Q_OBJECT

public:
    explicit UserProfileIDsHandler(UserCSTAListener *listener, QObject *parent = nullptr);

    const UserProfilesIDs &profilesIDs() const { return m_ids; }
    void setProfilesIDs(const UserProfilesIDs &ids);
    void invalidate();

signals:
    void profilesIDsChanged(const UserProfilesIDs &profilesIDs);

private:
    void userReported(const User &user);
    UserProfilesIDs m_ids;
};

// The effective feature set every gate uses: the profile's features while
// the PBX offers user profiles (API feature 21), every bit otherwise. One
// for the process. GUI thread.
class UserProfileFeatureControl : public QObject
{
    Q_OBJECT

public:
    static UserProfileFeatureControl *instance();

    UserProfileFeatures features() const { return m_features; }
    UserProfileFeatures getFeatures(bool apiAvailable) const;
    void setFeatures(UserProfileFeatures features);
    void setApiAvailable(bool available);

signals:
    void featuresChanged(UserProfileFeatures features, UserProfileFeatures exclusiveFeatures);

private:
    explicit UserProfileFeatureControl(QObject *parent = nullptr);
    ApiFeatureAvailability *m_api; // child
    UserProfileFeatures m_features;
};

namespace UserProfileFeatureTest {
// Every bit of feature is enabled (a zero value only against an empty set).
bool isEnabled(UserProfileFeature feature);
// A combination: every one of its bits.
bool isEnabled(UserProfileFeatures features);
bool isEnabled(UserProfileFeatures set, UserProfileFeatures feature);
} // namespace UserProfileFeatureTest

// Available while the effective features satisfy the required ones under the
// policy; with none required, while the effective set is empty. GUI thread.
class UserProfileFeatureAvailability : public ObjectAvailabilityV2
{
    Q_OBJECT

public:
    UserProfileFeatureAvailability(TestValuesPolicy policy, UserProfileFeatures features, QObject *parent = nullptr);

    bool getAvailable(UserProfileFeatures effective) const;
    void setPolicy(TestValuesPolicy policy);

protected:
    bool getAvailable() const override;

private:
    TestValuesPolicy m_policy;
    UserProfileFeatures m_features;
};

Q_DECLARE_METATYPE(UserProfileFeatures)
Q_DECLARE_METATYPE(UserProfile)
Q_DECLARE_METATYPE(UserProfiles)
Q_DECLARE_METATYPE(CallRecordingProfile)
