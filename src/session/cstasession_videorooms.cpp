// Video rooms on the media gateway, in which the user shares the screen
// with a party: asked of the PBX, reported to the screen-share service, and
// deleted when no longer wanted.

#include "session/cstasession.h"
#include "session/cstagroupmanager.h"

#include "connection/kiv/currentkivhandler.h"

#include "csta/api/cstawrapper.h"
#include "csta/messages/screensharing.h"

#include <QMutexLocker>

#include <optional>

ScreenShare CstaSession::pendingScreenShare() const
{
    return m_pendingScreenShare;
}

void CstaSession::createScreenSharing(const PartyId &party)
{
    qDebug("%s: partyId(%s)", "createScreenSharing", qPrintable(party.toString()));
    if (party.id.isEmpty())
        return;
    if (!m_pendingScreenShare.party.id.isEmpty()) {
        const PartyId pending(m_pendingScreenShare.party.id, m_pendingScreenShare.party.type);
        qWarning("%s() other pending for %s", "createScreenSharing", qPrintable(pending.toString()));
    }
    getVideoRoomImpl(party);
}

void CstaSession::getVideoRoomImpl(const PartyId &party)
{
    const std::optional<ImMsgRecipType> type = recipTypeForChat(party.type);
    if (!type) {
        qDebug("%s: cannot resolve CSTA party type for partyId(%s)", "getVideoRoomImpl", qPrintable(party.toString()));
        return;
    }
    AsyncResponseCallback callback = answerTo(&CstaSession::getVideoRoomAsync);
    m_csta->CstaAsyncGetVideoRoom(party.id.toStdString(), *type, callback);
}

// Worker thread.
void CstaSession::getVideoRoomAsync(_AsyncResponseParams &answer)
{
    const auto *response = dynamic_cast<const GetVideoRoomResponse *>(answer.response);
    if (!response)
        return;
    if (response->isError && !response->errorText.empty()) {
        handleError(CategoryErrorType::ScreenShare, QString::fromStdString(response->errorText));
        return;
    }
    const QString partyId = QString::fromStdString(response->id);
    PartyType type = partyTypeFromCsta(response->type);
    if (type == PartyType::ChatGroup)
        type = resolvePartyType(partyId, type);
    const PartyId party(partyId, type);
    const int status = int(response->status);
    const QString roomId = QString::fromStdString(response->roomId);
    if (!handleVideoRoomStatus(status)) {
        QMetaObject::invokeMethod(
            this, [this, party, roomId] { notifyVideoRoomCreated(party, roomId, QString(), QString()); },
            Qt::QueuedConnection);
    } else if (status != VideoRoomInProgress) {
        emit screenSharingRoomCreationFailed(party);
    }
}

// Worker thread.
void CstaSession::videoRoomCreatedAsync(const AsyncVideoRoomParams &params)
{
    PartyType type = partyTypeFromCsta(params.type);
    const QString partyId = QString::fromStdString(params.id);
    if (type == PartyType::ChatGroup)
        type = resolvePartyType(partyId, type);
    const PartyId party(partyId, type);
    if (params.error.code != VideoRoomErrorNone) {
        const QString text = params.error.text.empty() ? tr("Unknown error creating video room")
                                                       : QString::fromStdString(params.error.text);
        handleError(CategoryErrorType::ScreenShare, text);
        emit screenSharingRoomCreationFailed(party);
        return;
    }
    const QString roomId = QString::fromStdString(params.videoRoomId);
    const QString address = QString::fromStdString(params.janusIp);
    const QString token = QString::fromStdString(params.janusToken);
    QMetaObject::invokeMethod(
        this, [this, party, roomId, address, token] { notifyVideoRoomCreated(party, roomId, address, token); },
        Qt::QueuedConnection);
}

// Any thread.
bool CstaSession::handleVideoRoomStatus(int status)
{
    switch (status) {
    case VideoRoomSuccess: return false;
    case VideoRoomAlreadyOpened: handleError(CategoryErrorType::ScreenShare, tr("You already have an opened video room.")); break;
    case VideoRoomNoResources:
        handleError(CategoryErrorType::ScreenShare, tr("No system resources to create a video room. Try again later."));
        break;
    case VideoRoomInProgress: break;
    default: handleError(CategoryErrorType::ScreenShare, tr("Unknown error creating video room")); break;
    }
    return true;
}

// GUI thread (the answers and the event are posted here).
void CstaSession::notifyVideoRoomCreated(const PartyId &party, const QString &roomId, const QString &gatewayAddress,
                                         const QString &gatewayToken)
{
    if (party.id.isEmpty()) {
        qWarning("%s() empty party!", "notifyVideoRoomCreated");
        return;
    }
    ScreenShareWebData webData;
    webData.url = webDataUrl();
    webData.pipeline = roomId;
    if (!gatewayAddress.isEmpty())
        webData.gatewayAddress = gatewayAddress;
    if (!gatewayToken.isEmpty())
        webData.gatewayToken = gatewayToken;
    // The text form leaves the gateway token out.
    qDebug("%s: roomId(%s) for party(%s) webData(%s)", "notifyVideoRoomCreated", qPrintable(roomId),
           qPrintable(party.toString()), qPrintable(webData.toString()));
    m_pendingScreenShare.webData = webData;
    m_pendingScreenShare.party.id = party.id;
    m_pendingScreenShare.party.type = party.type;
    emit screenSharingRoomCreated(party, webData);
}

void CstaSession::invalidateScreenSharing(const ScreenShareWebData &webData)
{
    deleteVideoRoomImpl(webData.pipeline);
}

void CstaSession::deleteVideoRoomImpl(const QString &roomId)
{
    AsyncResponseCallback callback = answerTo(&CstaSession::deleteVideoRoomAsync);
    m_csta->CstaAsyncDeleteVideoRoom(roomId.toStdString(), callback);
    if (m_pendingScreenShare.webData.pipeline == roomId)
        m_pendingScreenShare = ScreenShare();
}

// Worker thread.
void CstaSession::deleteVideoRoomAsync(_AsyncResponseParams &answer)
{
    const auto *response = dynamic_cast<const VideoRoomResponse *>(answer.response);
    if (!response || response->isError) {
        qWarning("%s: error!", "deleteVideoRoomAsync");
        return;
    }
    qDebug("%s: roomId(%s)", "deleteVideoRoomAsync", response->roomId.c_str());
}
