// PBX errors reported to the user, and the password operations.

#include "session/cstasession.h"

#include "connection/monitor/kivmonitorhandler.h"

#include "app/base/api/apiinfohandler.h"
#include "app/base/profile/profiledatastorage.h"

#include "storage/security/securitymanager.h"

#include "csta/api/cstawrapper.h"
#include "csta/events/cstaerrorevent.h"
#include "csta/events/deviceevents.h"
#include "csta/messages/passwordrequests.h"
#include "csta/messages/protocolvalues.h"
#include "session/emergencycalldescription.h"

#include <QDebug>
#include <QMetaObject>

namespace {

QString errorText(const CategoryError &error)
{
    const QString name = StringConverter<CategoryErrorType>::toString(error.type());
    if (name.isEmpty())
        return error.text();
    if (error.text().isEmpty())
        return name;
    return QStringLiteral("%1, %2").arg(name, error.text());
}

// The user's text of a password check: empty when the password passed.
QString validatePasswordResultToStr(const ValidatePasswordResponse &response)
{
    if (response.result == PwdOK)
        return QString();
    const QString reason = QString::fromStdString(pwdChangeResultToStr(response.result));
    return response.reasonValue.empty() ? reason
                                        : QStringLiteral("%1 (%2)").arg(reason, QString::fromStdString(response.reasonValue));
}

PasswordQuality passwordQuality(const ValidatePasswordResponse &response)
{
    if (response.result == PwdOK)
        return PasswordQuality::Acceptable;
    if (response.result == NewPasswordIsWeak)
        return PasswordQuality::Weak;
    return PasswordQuality::Bad;
}

CategoryErrorType categoryOf(CSTAErrorArea area)
{
    switch (area) {
    case CSTAErrorArea::CcCause: return CategoryErrorType::Call;
    case CSTAErrorArea::Bind: return CategoryErrorType::Device;
    case CSTAErrorArea::Other: break;
    }
    return CategoryErrorType::General;
}

} // namespace

// Any thread.
bool CstaSession::handleGeneralResponseError(CategoryErrorType category, const _AsyncResponseParams &answer)
{
    if (!answer.response)
        return true;
    if (!answer.response->isError)
        return false;
    handleError(category, QString::fromStdString(answer.response->errorText));
    return true;
}

// Any thread.
void CstaSession::handleError(CategoryErrorType category, const QString &text)
{
    const CategoryError error(text, category);
    qWarning("handleError() error(%s)", qPrintable(errorText(error)));
    bool monitorReady = false;
    {
        QMutexLocker locker(&m_mutex);
        monitorReady = m_sharedMonitorReady;
    }
    if (category == CategoryErrorType::Login || monitorReady)
        emit errorOccurred(error);
}

void CstaSession::validatePassword(const QString &password)
{
    qDebug("%s", "validatePassword");
    if (!ApiFeatureTest::isEnabled(ApiFeature::PasswordRules)) {
        emit validatePasswordResult(password, PasswordQuality::Acceptable, QString());
        return;
    }
    AsyncResponseCallback callback = answerTo(&CstaSession::validatePasswordAsync);
    m_csta->CstaAsyncValidatePassword(password.toStdString(), callback);
}

// Worker thread.
void CstaSession::validatePasswordAsync(_AsyncResponseParams &answer)
{
    if (handleGeneralResponseError(CategoryErrorType::Login, answer))
        return;
    const auto *response = dynamic_cast<ValidatePasswordResponse *>(answer.response);
    if (!response)
        return;
    const QString text = validatePasswordResultToStr(*response);
    const PasswordQuality quality = passwordQuality(*response);
    qDebug("%s() res(%s) quality(%d)", "validatePasswordAsync", qPrintable(text), int(quality));
    emit validatePasswordResult(QString::fromStdString(response->password), quality, text);
}

void CstaSession::getPasswordRequirements()
{
    if (!ApiFeatureTest::isEnabled(ApiFeature::PasswordRules))
        return;
    qDebug("%s()", "getPasswordRequirements");
    AsyncResponseCallback callback = answerTo(&CstaSession::getPasswordRequirementsAsync);
    m_csta->CstaAsyncGetPasswordRequirements(callback);
}

// Worker thread.
void CstaSession::getPasswordRequirementsAsync(_AsyncResponseParams &answer)
{
    if (handleGeneralResponseError(CategoryErrorType::Login, answer))
        return;
    const auto *response = dynamic_cast<PasswordRequirementsResponse *>(answer.response);
    if (!response)
        return;
    const QString description = QString::fromStdString(response->description);
    qDebug("%s() description(%s)", "getPasswordRequirementsAsync", qPrintable(description));
    emit passwordRequirements(description);
}

void CstaSession::changePassword(const QString &oldPassword, const QString &newPassword)
{
    qDebug("%s()", "changePassword");
    AsyncResponseCallback callback = answerTo(&CstaSession::changePasswordAsync);
    m_csta->CstaAsyncChangePassword(oldPassword.toStdString(), newPassword.toStdString(), callback);
}

// Worker thread.
void CstaSession::changePasswordAsync(_AsyncResponseParams &answer)
{
    if (handleGeneralResponseError(CategoryErrorType::Login, answer)) {
        emit changePasswordResult(false);
        return;
    }
    const auto *response = dynamic_cast<ChangePasswordResponse *>(answer.response);
    if (!response) {
        emit changePasswordResult(false);
        return;
    }
    const QString text = validatePasswordResultToStr(*response);
    qDebug("%s() success(%i) res(%s)", "changePasswordAsync", int(response->success), qPrintable(text));
    if (response->success) {
        const QString password = QString::fromStdString(response->password);
        // The security manager and the profile data live on the GUI thread.
        m_guard.posted(this, &CstaSession::applyChangedPassword)(password);
        emit passwordChanged(password);
    } else {
        handleError(CategoryErrorType::Login, text);
    }
    emit changePasswordResult(response->success);
}

// GUI thread.
void CstaSession::applyChangedPassword(const QString &password)
{
    if (SecurityManager::instance()->phrase().kind != 2)
        return;
    ProfileDataStorage::self()->clear();
    SecurityManager::instance()->setPhrase(SecurityPhrase {2, password.toLatin1()});
    ProfileDataStorage::self()->restore();
}

// Worker thread.
void CstaSession::errorAsync(const ErrorParams &params)
{
    handleError(categoryOf(params.area), QString::fromStdString(params.operation));
}

// Worker thread.
void CstaSession::emergencyCallAsync(const EmergencyCall &call)
{
    const QString text = emergencyCallDescription(call);
    qDebug("%s:\n%s", "emergencyCallAsync", qPrintable(text));
    handleError(CategoryErrorType::Agent, text);
}
