// The session's smaller event handlers: the PBX's file limits, changes of
// call-attached-data templates and value lists, and the screen-sharing
// server. Worker thread.

#include "session/cstasession.h"

#include "csta/events/cadchangedevent.h"
#include "csta/events/failoverevents.h"
#include "csta/events/groupnoticeevents.h"
#include "csta/events/mailboxevents.h"
#include "csta/messages/failovermessages.h"
#include "csta/messages/callenums.h"
#include "csta/messages/screensharing.h"

#include <QDateTime>
#include <QMutexLocker>

void CstaSession::fileParamsAsync(const MsgFileParams &params)
{
    qDebug("fileParamsAsync() maxSizeMb(%i)", params.maxSize);
    changeMaxFileSize(params.maxSize);
}

void CstaSession::mailboxLimitsAsync(const MailboxLimitsParams &params)
{
    const MailboxLimits limits = MailboxLimits::fromCsta(params);
    qDebug("%s() %s", "mailboxLimitsAsync", qPrintable(limits.toString()));
    emit mailBoxLimitsChanged(limits);
}

void CstaSession::updateClientAsync(const ClientUpdateParams &params)
{
    qDebug("ClientUpdateCallback version(%s, %s) url[%s, valid to(%s)] description(%s) modes(%zu)",
           params.version.c_str(), clientVersionControl2Str(params.versionControl).c_str(), params.url.c_str(),
           qPrintable(QDateTime::fromSecsSinceEpoch(params.urlValidUntil).toString()), params.description.c_str(),
           params.modes.size());
    for (const auto &mode : params.modes)
        qDebug("\tkey(%s) value(%s)", clientUpdateMoment2Str(mode.first).c_str(),
               clientUpdateMode2Str(mode.second).c_str());
    emit updateDataChanged(fromCsta(params));
}

void CstaSession::cadTemplateChangedAsync(const CadChangedParams &params)
{
    const QString id = QString::fromStdString(params.id);
    qDebug("%s() id(%s) type(%s)", "cadTemplateChangedAsync", qPrintable(id), ntfChangeType2Str(params.type).c_str());
    if (params.type == NtfChangeDeleted) {
        emit cadTemplateDeleted(id);
        QMutexLocker locker(&m_mutex);
        if (m_callLogStore)
            m_callLogStore->clearCallsCADTemplateID(id);
    } else if (params.type == NtfChangeUpdated) {
        emit cadTemplateUpdated(id);
    }
}

void CstaSession::cadValueListChangedAsync(const CadChangedParams &params)
{
    const QString id = QString::fromStdString(params.id);
    qDebug("%s() id(%s) type(%s)", "cadValueListChangedAsync", qPrintable(id), ntfChangeType2Str(params.type).c_str());
    if (params.type == NtfChangeDeleted)
        emit cadValueListDeleted(id);
    else if (params.type == NtfChangeUpdated)
        emit cadValueListUpdated(id);
}

void CstaSession::screenSharingServerAsync(const ScreenSharingServerParams &params)
{
    const StrongShortUrl url(QString::fromStdString(params.url), quint16(qBound(0, params.port, 65535)));
    qDebug("%s() url(%s) port(%i)", "screenSharingServerAsync", qPrintable(url.host), int(url.port));
    changeScreenShareServer(url);
}
