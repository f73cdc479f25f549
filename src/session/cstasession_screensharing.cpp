// Screen sharing with colleagues: the sessions the user starts and stops,
// the ones colleagues start, and whether the user takes part in each. The
// records are kept on the GUI thread: the PBX's answers and events are
// posted there. Sessions with web visitors wait for the session's web
// chats; chat-group sessions are the chat-group manager's.

#include "session/cstasession.h"

#include "app/base/api/apiinfohandler.h"
#include "app/base/user/currentuserinfo.h"
#include "connection/kiv/currentkivhandler.h"

#include "csta/api/cstawrapper.h"
#include "csta/messages/screensharing.h"

#include <QMutexLocker>

#include <optional>

namespace {

std::optional<ImMsgRecipType> sharingRecipType(PartyType type)
{
    switch (type) {
    case PartyType::User: return ImRecipUser;
    case PartyType::WebUser: return ImRecipExtWeb;
    case PartyType::ChatGroup:
    case PartyType::ConferenceChatGroup: return ImRecipGroup;
    default: return std::nullopt;
    }
}

bool screenSharingEnabled()
{
    return ApiFeatureTest::isEnabled(ApiFeature::ScreenSharing);
}

bool isValid(const ScreenShare &record)
{
    return !record.id.isEmpty() && !record.presenterId.isEmpty() && !record.party.id.isEmpty();
}

} // namespace

// Any thread.
ScreenShareWebData CstaSession::webDataFromCsta(const ScreenSharingWebParams &params) const
{
    ScreenShareWebData webData;
    const StrongShortUrl server = screenShareServer();
    webData.url = !server.host.isEmpty() ? server.toString() : QString();
    webData.pipeline = QString::fromStdString(params.pipelineId);
    webData.endpoint = QString::fromStdString(params.endpointId);
    if (!params.janusIp.empty())
        webData.gatewayAddress = QString::fromStdString(params.janusIp);
    if (!params.janusToken.empty())
        webData.gatewayToken = QString::fromStdString(params.janusToken);
    return webData;
}

QString CstaSession::webDataUrl() const
{
    const StrongShortUrl server = screenShareServer();
    return !server.host.isEmpty() ? server.toString() : CurrentKivInfo::url().toString();
}

// ---- Records ----

void CstaSession::addUserScreenSharingImpl(const ChatPartyDirectory::Entry &user, ScreenShare &record)
{
    record.party = ScreenShareParty {user.id, PartyType::User, user.name};
    if (record.presenterId != CurrentUserInfo::id())
        record.presenterName = user.name;
    if (record.webData.url.isEmpty())
        record.webData.url = webDataUrl();
    if (!isValid(record)) {
        qWarning("%s() invalid(%s)!", "addUserScreenSharingImpl", qPrintable(record.toString()));
        return;
    }
    m_screenShares.append(record);
    emit screenSharingAdded(record);
}

void CstaSession::addScreenSharingImpl(const ScreenShare &record)
{
    m_screenShares.append(record);
    emit screenSharingAdded(record);
}

QList<ScreenShare>::iterator CstaSession::deleteScreenSharingImpl(QList<ScreenShare>::iterator position)
{
    const QString id = position->id;
    position = m_screenShares.erase(position);
    emit screenSharingRemoved(id);
    return position;
}

// ---- Start ----

void CstaSession::startScreenSharing(const PartyId &party, const ScreenShareWebData &webData)
{
    if (!screenSharingEnabled())
        return;
    if (!sharingRecipType(party.type)) {
        qWarning("%s() unsupported type(%s)", "startScreenSharing", qPrintable(partyTypeName(party.type)));
        return;
    }
    for (const ScreenShare &record : qAsConst(m_screenShares)) {
        if (record.party.id != party.id)
            continue;
        qWarning("%s() session(%s) already exists!", "startScreenSharing", qPrintable(record.toString()));
        handleError(CategoryErrorType::ScreenShare, tr("Screen sharing session has been already started"));
        emit screenSharingStartFailed(party, record);
        deleteVideoRoomImpl(webData.pipeline);
        return;
    }
    startScreenSharingImpl(party.id, party.type, webData);
}

void CstaSession::startScreenSharingImpl(const QString &chatId, PartyType type, const ScreenShareWebData &webData)
{
    if (webData.pipeline.isEmpty() || webData.endpoint.isEmpty()) {
        qWarning("%s() chat(%s) web data(%s) is not valid!", "startScreenSharingImpl", qPrintable(chatId),
                 qPrintable(webData.toString()));
        return;
    }
    qDebug("%s() chat(%s) type(%s) web(%s)", "startScreenSharingImpl", qPrintable(chatId),
           qPrintable(partyTypeName(type)), qPrintable(webData.toString()));
    ScreenSharingWebParams params;
    params.pipelineId = webData.pipeline.toStdString();
    params.endpointId = webData.endpoint.toStdString();
    if (m_pendingScreenShare.webData.pipeline == webData.pipeline)
        m_pendingScreenShare = ScreenShare();
    AsyncResponseCallback callback = answerTo(&CstaSession::startScreenSharingAsync);
    m_csta->CstaAsyncStartScreenSharing(chatId.toStdString(), sharingRecipType(type).value_or(ImRecipUser), params,
                                        callback);
}

// Worker thread.
void CstaSession::startScreenSharingAsync(_AsyncResponseParams &answer)
{
    if (handleGeneralResponseError(CategoryErrorType::ScreenShare, answer))
        return;
    const auto *response = dynamic_cast<const StartScreenSharingResponse *>(answer.response);
    if (!response)
        return;
    switch (response->params.type) {
    case ImRecipUser: {
        const QString viewerId = QString::fromStdString(response->params.id);
        const QString sessionId = QString::fromStdString(response->params.sessionId);
        const ScreenShareWebData webData = webDataFromCsta(response->webParams);
        QMetaObject::invokeMethod(
            this, [this, viewerId, sessionId, webData] { startUserScreenSharingImpl(viewerId, sessionId, webData); },
            Qt::QueuedConnection);
        break;
    }
    case ImRecipSms:
    case ImRecipWebChat:
    case ImRecipSystem:
    case ImRecipExtWeb:
        // Sessions with web visitors are kept with the web chats.
        qWarning("%s() not supported type(%s)", "startScreenSharingAsync",
                 msgType2Str(response->params.type).c_str());
        break;
    default: break;
    }
}

void CstaSession::startUserScreenSharingImpl(const QString &viewerId, const QString &sessionId,
                                             const ScreenShareWebData &webData)
{
    ChatPartyDirectory::Entry viewer;
    if (!m_chatDirectory || !m_chatDirectory->findUser(viewerId, viewer)) {
        qWarning("%s() no user with id(%s)!", "startUserScreenSharingAsync", qPrintable(viewerId));
        return;
    }
    for (const ScreenShare &record : qAsConst(m_screenShares)) {
        if (record.id == sessionId) {
            qWarning("%s() session(%s) already exists!", "startUserScreenSharingAsync", qPrintable(record.toString()));
            return;
        }
    }
    qDebug("%s() viewer(%s) sessionId(%s)", "startUserScreenSharingAsync", qPrintable(viewerId),
           qPrintable(sessionId));
    ScreenShare record;
    record.id = sessionId;
    record.webData = webData;
    record.presenterId = CurrentUserInfo::id();
    record.presenterName = CurrentUserInfo::name();
    record.running = true;
    addUserScreenSharingImpl(viewer, record);
}

// ---- Sessions started by others ----

// Worker thread.
void CstaSession::screenSharingStartedAsync(const ScreenSharingParams *params)
{
    const auto *start = dynamic_cast<const StartScreenSharingParams *>(params);
    if (!start)
        return;
    switch (start->type) {
    case ImRecipUser: {
        const QString presenterId = QString::fromStdString(start->presenterId);
        const QString sessionId = QString::fromStdString(start->sessionId);
        const ScreenShareWebData webData = webDataFromCsta(start->webParams);
        QMetaObject::invokeMethod(
            this,
            [this, presenterId, sessionId, webData] { userScreenSharingStartedImpl(presenterId, sessionId, webData); },
            Qt::QueuedConnection);
        break;
    }
    case ImRecipExtWeb:
        qWarning("%s() no chat with id(%s)!", "extWebScreenSharingStartedImpl", start->id.c_str());
        break;
    case ImRecipSms:
    case ImRecipWebChat:
    case ImRecipSystem:
        qWarning("%s() not supported type(%s)", "screenSharingStartedAsync", msgType2Str(start->type).c_str());
        break;
    default: break;
    }
}

void CstaSession::userScreenSharingStartedImpl(const QString &presenterId, const QString &sessionId,
                                               const ScreenShareWebData &webData)
{
    ChatPartyDirectory::Entry presenter;
    if (!m_chatDirectory || !m_chatDirectory->findUser(presenterId, presenter)) {
        qWarning("%s() no presenter with id(%s)!", "userScreenSharingStartedAsync", qPrintable(presenterId));
        return;
    }
    for (const ScreenShare &record : qAsConst(m_screenShares)) {
        if (record.id == sessionId) {
            qWarning("%s() session(%s) already exists!", "userScreenSharingStartedAsync",
                     qPrintable(record.toString()));
            return;
        }
        if (record.party.id == presenterId) {
            qWarning("%s() session(%s) for user(%s) already exists!", "userScreenSharingStartedAsync",
                     qPrintable(record.toString()), qPrintable(presenterId));
            return;
        }
    }
    qDebug("%s() presenter(%s) sessionId(%s)", "userScreenSharingStartedAsync", qPrintable(presenterId),
           qPrintable(sessionId));
    ScreenShare record;
    record.id = sessionId;
    record.presenterId = presenterId;
    record.webData = webData;
    addUserScreenSharingImpl(presenter, record);
}

// ---- Stop ----

void CstaSession::stopScreenSharing(const PartyId &party)
{
    if (!screenSharingEnabled())
        return;
    const std::optional<ImMsgRecipType> type = sharingRecipType(party.type);
    if (!type) {
        qWarning("%s() unsupported for(%s)", "stopScreenSharing", qPrintable(party.toString()));
        return;
    }
    for (const ScreenShare &record : qAsConst(m_screenShares)) {
        if (record.party.id != party.id)
            continue;
        qDebug("%s(%s) chatId(%s)", "stopScreenSharing", qPrintable(record.id), qPrintable(party.toString()));
        AsyncResponseCallback callback = answerTo(&CstaSession::stopScreenSharingAsync);
        m_csta->CstaAsyncStopScreenSharing(party.id.toStdString(), *type, record.id.toStdString(), callback);
        return;
    }
    qWarning("%s() no session for id(%s)!", "stopScreenSharing", qPrintable(party.toString()));
}

// Worker thread.
void CstaSession::stopScreenSharingAsync(_AsyncResponseParams &answer)
{
    if (handleGeneralResponseError(CategoryErrorType::ScreenShare, answer))
        return;
    const auto *response = dynamic_cast<const StopScreenSharingResponse *>(answer.response);
    if (!response)
        return;
    switch (response->params.type) {
    case ImRecipUser:
    case ImRecipExtWeb: break;
    case ImRecipSms:
    case ImRecipWebChat:
    case ImRecipSystem:
        qWarning("%s() not supported type(%s)", "stopScreenSharingAsync", msgType2Str(response->params.type).c_str());
        return;
    default: return;
    }
    const QString sessionId = QString::fromStdString(response->params.sessionId);
    QMetaObject::invokeMethod(this, [this, sessionId] { stopScreenSharingImpl(sessionId); }, Qt::QueuedConnection);
}

void CstaSession::stopScreenSharingImpl(const QString &sessionId)
{
    for (auto it = m_screenShares.begin(); it != m_screenShares.end(); ++it) {
        if (it->id != sessionId)
            continue;
        qDebug("%s(%s)", "stopScreenSharingAsync", qPrintable(sessionId));
        deleteVideoRoomImpl(it->webData.pipeline);
        deleteScreenSharingImpl(it);
        return;
    }
    qWarning("%s() can't find session(%s)!", "stopScreenSharingAsync", qPrintable(sessionId));
}

// Worker thread.
void CstaSession::screenSharingStoppedAsync(const ScreenSharingParams *params)
{
    if (!params)
        return;
    const QString sessionId = QString::fromStdString(params->sessionId);
    if (sessionId.isEmpty()) {
        qWarning("%s() empty session!", "screenSharingStoppedAsync");
        return;
    }
    QMetaObject::invokeMethod(this, [this, sessionId] { screenSharingStoppedImpl(sessionId); }, Qt::QueuedConnection);
}

void CstaSession::screenSharingStoppedImpl(const QString &sessionId)
{
    for (auto it = m_screenShares.begin(); it != m_screenShares.end(); ++it) {
        if (it->id != sessionId)
            continue;
        const ScreenShareParty party = it->party;
        const bool running = it->running;
        qDebug("%s() session(%s) chatType(%s)", "screenSharingStoppedAsync", qPrintable(sessionId),
               qPrintable(PartyId(party.id, party.type).toString()));
        deleteScreenSharingImpl(it);
        if (running)
            notifyViewerScreenSharingRunning(sessionId, party, false);
        return;
    }
    qWarning("%s() no session(%s)!", "screenSharingStoppedAsync", qPrintable(sessionId));
}

// ---- Taking part ----

void CstaSession::setScreenSharingRunning(const QString &sessionId, const ScreenShareParty &party, bool running)
{
    if (!screenSharingEnabled())
        return;
    if (!sharingRecipType(party.type)) {
        qWarning("%s() unsupported type(%s)", "setScreenSharingRunning", qPrintable(partyTypeName(party.type)));
        return;
    }
    for (ScreenShare &record : m_screenShares) {
        if (record.id != sessionId)
            continue;
        if (record.party.id != party.id) {
            qWarning("%s() party(%s) differs(%s)!", "setScreenSharingRunning", qPrintable(party.id),
                     qPrintable(record.party.id));
            return;
        }
        if (record.running == running) {
            qWarning("%s() session(%s) running is already(%i)!", "setScreenSharingRunning", qPrintable(sessionId),
                     int(running));
            return;
        }
        record.running = running;
        const ScreenShare changed = record;
        emit screenSharingChanged(changed);
        if (changed.presenterId != CurrentUserInfo::id())
            notifyViewerScreenSharingRunning(sessionId, party, running);
        return;
    }
    qWarning("%s() no session(%s)!", "setScreenSharingRunning", qPrintable(sessionId));
}

void CstaSession::notifyViewerScreenSharingRunning(const QString &sessionId, const ScreenShareParty &party,
                                                   bool running)
{
    if (!screenSharingEnabled())
        return;
    qDebug("%s(%i) session(%s) party(%s)", "notifyViewerScreenSharingRunning", int(running), qPrintable(sessionId),
           qPrintable(PartyId(party.id, party.type).toString()));
    const ImMsgRecipType type = sharingRecipType(party.type).value_or(ImRecipUser);
    AsyncResponseCallback callback = answerTo(&CstaSession::viewerScreenSharingRunningAsync);
    if (running)
        m_csta->CstaAsyncScreenSharingJoined(party.id.toStdString(), type, sessionId.toStdString(), callback);
    else
        m_csta->CstaAsyncScreenSharingLeft(party.id.toStdString(), type, sessionId.toStdString(), callback);
}

// Worker thread.
void CstaSession::viewerScreenSharingRunningAsync(_AsyncResponseParams &answer)
{
    handleGeneralResponseError(CategoryErrorType::ScreenShare, answer);
}

void CstaSession::userScreenSharingUnavailable(const QString &userId)
{
    for (const ScreenShare &record : qAsConst(m_screenShares)) {
        if (record.party.id != userId || record.presenterId == userId)
            continue;
        qDebug("%s(%s) session(%s) should be stopped", "userScreenSharingUnavailable", qPrintable(userId),
               qPrintable(record.id));
        emit userScreenSharingUnavailableRequest(userId);
        return;
    }
}
