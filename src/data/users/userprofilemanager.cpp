#include "data/users/userprofilemanager.h"

#include "app/base/api/apiavailability.h"
#include "app/base/api/apiinfohandler.h"
#include "app/base/error/errorbridge.h"
#include "connection/web/webrequestmanager.h"
#include "core/qobjectmethodtools.h"
#include "csta/events/cstacallbacks.h"
#include "csta/events/directoryevents.h"
#include "data/users/userwebapi.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>

namespace UserProfileWebTools {

WebRequest getProfilesRequest()
{
    return UserWebApi::commandRequest(QStringLiteral("cli_get_user_profile"));
}

namespace {
struct FeatureKey
{
    const char *key;
    UserProfileFeature feature;
};
const FeatureKey kFeatureKeys[] = {
    {"allowBindExternal", UserProfileFeature::BindExternal},
    {"allowPersonalRules", UserProfileFeature::CHR},
    {"allowPresenceControl", UserProfileFeature::PresenceControl},
    {"canInviteGuests", UserProfileFeature::InviteGuests},
    {"canMonitor", UserProfileFeature::Monitor},
    {"canReturnCallsFromVM", UserProfileFeature::ReturnCallsFromVM},
    {"canViewParkedCalls", UserProfileFeature::Park},
    {"enableIM", UserProfileFeature::Chat},
    {"enableSoftphone", UserProfileFeature::Softphone},
    {"enableVM", UserProfileFeature::VoiceMail},
    {"enableVideo", UserProfileFeature::Video},
    {"smsEnable", UserProfileFeature::SMS},
    {"mmsEnable", UserProfileFeature::MMS},
    {"CRMUserAccess", UserProfileFeature::CRM},
    {"canEditMyInfo", UserProfileFeature::EditCurrentUserInfo},
    {"allowClosedCaptions", UserProfileFeature::CC},
};

bool flag(const QJsonObject &object, const char *key)
{
    const QJsonValue value = object.value(QLatin1String(key));
    return value.isBool() && value.toBool();
}

std::optional<UserProfiles> parse(const QByteArray &body, QString *message)
{
    const QJsonObject reply = QJsonDocument::fromJson(body).object();
    if (!flag(reply, "success")) {
        *message = reply.value(QStringLiteral("error")).toObject().value(QStringLiteral("msg")).toString();
        return std::nullopt;
    }
    UserProfiles profiles;
    const QJsonValue userValue = reply.value(QStringLiteral("userProfile"));
    if (userValue.isObject()) {
        const QJsonObject user = userValue.toObject();
        UserProfile &p = profiles.profile;
        for (const FeatureKey &entry : kFeatureKeys)
            p.features.setFlag(entry.feature, flag(user, entry.key));
        p.id = user.value(QStringLiteral("profileId")).toString();
        p.personalCHRFirst = flag(user, "applyPersonalRulesFirst");
        p.webServerAddress = user.value(QStringLiteral("kivMeetingServer")).toString();
        if (!ApiVersionTest::lessThan(ApiVersion::V21)) {
            for (auto [key, field] : {std::pair<const char *, qint32 *>{"maxCallLogPeriod", &p.maxCallLogPeriod},
                                      {"maxMsgPeriod", &p.maxMsgPeriod},
                                      {"maxFilePeriod", &p.maxFilePeriod}}) {
                const QJsonValue v = user.value(QLatin1String(key));
                if (v.isDouble())
                    *field = v.toInt();
            }
        }
        const QString mode = user.value(QStringLiteral("manageMultipleIncomingVia")).toString();
        if (mode == QLatin1String("client"))
            p.deviceCallControlMode.reset();
        else if (mode == QLatin1String("vesto"))
            p.deviceCallControlMode = DeviceCallControlMode::SingleLine;
        else
            p.deviceCallControlMode = DeviceCallControlMode::MultiLine;
    }
    const QJsonValue recValue = reply.value(QStringLiteral("userCallRecProfile"));
    CallRecordingProfile &rec = profiles.callRecordingProfile;
    if (recValue.isObject()) {
        const QJsonObject r = recValue.toObject();
        const std::pair<const char *, CallRecordingProfileFlag> flags[] = {
            {"manageEmergency", CallRecordingProfileFlag::ManageEmergency},
            {"manageGroup", CallRecordingProfileFlag::ManageGroup},
            {"managePersonal", CallRecordingProfileFlag::ManagePersonal},
            {"playEmergency", CallRecordingProfileFlag::PlayEmergency},
            {"playGroup", CallRecordingProfileFlag::PlayGroup},
            {"playPersonal", CallRecordingProfileFlag::PlayPersonal}};
        for (const auto &entry : flags)
            rec.flags.setFlag(entry.second, flag(r, entry.first));
        rec.id = r.value(QStringLiteral("profileId")).toString();
        rec.autoRecording = flag(r, "autoCallRec");
        rec.onDemand = flag(r, "callRecOnDemand");
    } else if (!ApiFeatureTest::isEnabled(ApiFeature::CallRecordingProfile)) {
        rec.autoRecording = true;
        rec.onDemand = true;
        rec.flags = CallRecordingProfileFlags(63);
    }
    profiles.profile.features.setFlag(UserProfileFeature::RecordingOnDemand, rec.onDemand);
    return profiles;
}
} // namespace

AsyncOperationResult<UserProfiles, BasicError> getProfilesResult(const AsyncOperationResult<QByteArray, Error> &result)
{
    using Result = AsyncOperationResult<UserProfiles, BasicError>;
    if (!result.value()) {
        return Result(result.state(),
                      result.error() ? std::optional<BasicError>(BasicError(result.error()->text())) : std::nullopt);
    }
    QString message;
    const std::optional<UserProfiles> profiles = parse(*result.value(), &message);
    if (!profiles)
        return Result(AsyncOperationState::Failed, BasicError(message));
    return Result(result.state(), std::nullopt, *profiles);
}

} // namespace UserProfileWebTools

UserProfileWebManager::UserProfileWebManager(WebRequestManager *webRequestManager, QObject *parent)
    : QObject(parent)
    , m_webRequestManager(webRequestManager)
{
}

void UserProfileWebManager::connectCallbacks(_CSTACallbacks &callbacks)
{
    callbacks.onUserProfileUpdated = QObjectMethodTools::invokeDeferred(this, [this](const UserProfileParams &params) {
        // PBX worker thread.
        emit profilesChanged({QString::fromUtf8(params.profileId.c_str()),
                              QString::fromUtf8(params.callRecProfileId.c_str())});
    });
}

void UserProfileWebManager::loadProfiles()
{
    if (!ApiFeatureTest::isEnabled(ApiFeature::UserProfileSupport)) {
        emit profilesLoaded(UserProfiles());
        return;
    }
    if (!m_webRequestManager)
        return;
    const WebRequest request = UserProfileWebTools::getProfilesRequest();
    if (request.url().isEmpty()) {
        emit errorOccurred(BasicError(QStringLiteral("no secure address of the phone system's web interface")));
        return;
    }
    QPointer<UserProfileWebManager> self(this);
    m_webRequestManager->run(request, [self](const QString &, const WebRequestResult &result) {
        if (!self)
            return;
        const auto profiles = UserProfileWebTools::getProfilesResult(result);
        if (profiles.state() == AsyncOperationState::Failed)
            emit self->errorOccurred(profiles.error().value_or(BasicError()));
        else if (profiles.state() == AsyncOperationState::Completed && profiles.value())
            emit self->profilesLoaded(*profiles.value());
    });
}

UserProfileManager::UserProfileManager(WebRequestManager *webRequestManager, UserCSTAListener *listener,
                                       QObject *parent)
    : ReadyQObject(parent)
{
    registerUserProfileTypes();
    qRegisterMetaType<BasicError>("BasicError");
    m_web = new UserProfileWebManager(webRequestManager, this);
    connect(m_web, &UserProfileWebManager::errorOccurred, this, &UserProfileManager::causeError);
    connect(m_web, &UserProfileWebManager::profilesLoaded, this, &UserProfileManager::profilesLoaded);
    connect(m_web, &UserProfileWebManager::profilesChanged, this, &UserProfileManager::profilesChanged);
    m_handler = UserProfileHandler::instance();
    connect(this, &ReadyQObject::readyDidChange, m_handler, [this](bool ready) { m_handler->setHandlerReady(ready); });
    UserProfileFeatureControl::instance();
    m_ids = new UserProfileIDsHandler(listener, this);
    connect(m_ids, &UserProfileIDsHandler::profilesIDsChanged, this, [this](const UserProfilesIDs &ids) {
        if (!isReady())
            return;
        const UserProfiles &stored = m_handler->profiles();
        if (ids.profileID == stored.profile.id && ids.callRecordingProfileID == stored.callRecordingProfile.id)
            return;
        m_web->loadProfiles();
    });
    m_sms = new ApiFeatureAvailability(ApiFeature::Sms, this);
    m_mms = new ApiFeatureAvailability(ApiFeature::Mms, this);
    connect(m_sms, &ApiFeatureAvailability::availableChanged, this, [this](bool available) {
        if (!isReady())
            return;
        if (ApiVersionTest::lessThan(ApiVersion::V21))
            m_handler->setProfileFeature(UserProfileFeature::SMS, available);
        else if (m_handler->profiles().profile.features.testFlag(UserProfileFeature::SMS) != available)
            m_web->loadProfiles();
    });
    connect(m_mms, &ApiFeatureAvailability::availableChanged, this, [this](bool available) {
        if (!isReady())
            return;
        if (ApiVersionTest::lessThan(ApiVersion::V22))
            m_handler->setProfileFeature(UserProfileFeature::MMS, available);
        else if (m_handler->profiles().profile.features.testFlag(UserProfileFeature::MMS) != available)
            m_web->loadProfiles();
    });
}

void UserProfileManager::restore()
{
    if (!isReady())
        m_web->loadProfiles();
}

void UserProfileManager::reset()
{
    if (!isReady())
        return;
    setReady(false);
    m_handler->setProfiles(UserProfiles());
    m_ids->invalidate();
}

void UserProfileManager::causeError(const BasicError &error)
{
    qDebug("UserProfileManagerPrivate::causeError: error(%s)", qPrintable(error.text()));
    ErrorBridge::instance()->cause(
        CategoryError(QCoreApplication::translate("QObject", "Can't get user profile"), CategoryErrorType::Login));
}

void UserProfileManager::profilesChanged(const UserProfilesIDs &ids)
{
    qDebug("UserProfileManagerPrivate::profilesChanged: profileID(%s), callRecordingProfileID(%s)",
           qPrintable(ids.profileID), qPrintable(ids.callRecordingProfileID));
    const UserProfiles &stored = m_handler->profiles();
    if (ids.profileID == stored.profile.id || ids.callRecordingProfileID == stored.callRecordingProfile.id)
        m_web->loadProfiles();
}

void UserProfileManager::profilesLoaded(const UserProfiles &loaded)
{
    UserProfiles profiles = loaded;
    if (ApiVersionTest::lessThan(ApiVersion::V22)) {
        if (m_mms->isAvailable())
            profiles.profile.features |= UserProfileFeature::MMS;
        if (ApiVersionTest::lessThan(ApiVersion::V21) && m_sms->isAvailable())
            profiles.profile.features |= UserProfileFeature::SMS;
    }
    const UserProfile &p = profiles.profile;
    const CallRecordingProfile &r = profiles.callRecordingProfile;
    qDebug("%s: profile(%s), callRecordingProfile(%s)", "profilesLoaded",
           qPrintable(QStringLiteral("id(%1) features(%2) deviceCallControlMode(%3) personalCHRFirst(%4) "
                                     "webServerAddress(%5)")
                          .arg(p.id, toString(p.features),
                               p.deviceCallControlMode
                                   ? (*p.deviceCallControlMode == DeviceCallControlMode::SingleLine
                                          ? QStringLiteral("SingleLine")
                                          : QStringLiteral("MultiLine"))
                                   : QString(),
                               QString::number(p.personalCHRFirst ? 1 : 0), p.webServerAddress)),
           qPrintable(QStringLiteral("id(%1) flags(%2) auto(%3) onDemand(%4)")
                          .arg(r.id)
                          .arg(int(r.flags))
                          .arg(r.autoRecording ? 1 : 0)
                          .arg(r.onDemand ? 1 : 0)));
    m_handler->setProfiles(profiles);
    if (!isReady())
        setReady(true);
}
