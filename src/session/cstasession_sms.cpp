// The full form of the outside numbers SMS go to, as the PBX gives it.

#include "session/cstasession.h"

#include "app/base/api/apiinfohandler.h"
#include "models/search/phonenumbertools.h"

#include "csta/api/cstawrapper.h"
#include "csta/messages/fullsmsnumberrequest.h"

#include <QMutexLocker>

namespace {

// Without the PBX's SMS-to-any-number feature, SMS go to outside numbers
// only.
bool isSmsToNumberEnabled(const QString &number)
{
    return ApiFeatureTest::isEnabled(ApiFeature::SmsToAnyNumber) ? PhoneNumberTools::isPhoneNumber(number)
                                                                 : PhoneNumberTools::isExternalPhoneNumber(number);
}

} // namespace

void CstaSession::getFullSmsNumber(const QString &number)
{
    qDebug("%s: %s", "getFullSmsNumber", qPrintable(number));
    if (!isSmsToNumberEnabled(number)) {
        qDebug("%s: %s not an external phone number", "getFullSmsNumber", qPrintable(number));
        return;
    }
    if (ApiVersionTest::lessThan(ApiVersion::V18)) {
        // Older PBXs know no full form: it is made here, and not kept.
        emit smsNumberResolved(number, PhoneNumberTools::trimExternalPhoneNumber(number));
        return;
    }
    QString full;
    {
        QMutexLocker locker(&m_mutex);
        full = m_fullSmsNumbers.value(number);
    }
    if (!full.isEmpty()) {
        emit smsNumberResolved(number, full);
        return;
    }
    AsyncResponseCallback callback = answerTo(&CstaSession::getFullSmsNumberAsync);
    csta()->CstaAsyncGetFullSmsNumber(number.toStdString(), callback);
}

// Worker thread.
void CstaSession::getFullSmsNumberAsync(_AsyncResponseParams &answer)
{
    if (handleGeneralResponseError(CategoryErrorType::General, answer))
        return;
    const auto *response = dynamic_cast<const FullSmsNumberResponse *>(answer.response);
    if (!response)
        return;
    const QString number = QString::fromStdString(response->number);
    const QString full = QString::fromStdString(response->fullNumber);
    {
        QMutexLocker locker(&m_mutex);
        m_fullSmsNumbers.insert(number, full);
    }
    emit smsNumberResolved(number, full);
}
