#include "data/calls/callbridge.h"

CallBridge::CallBridge(QObject *parent)
    : QObject(parent)
{
}

CallBridge *CallBridge::instance()
{
    static CallBridge bridge; // Lives until the process exits.
    return &bridge;
}

void CallBridge::makeCall(const QString &number, const QString &groupId)
{
    if (!number.isEmpty())
        emit callRequested(number, groupId);
}

void CallBridge::end(const QString &id)
{
    if (!id.isEmpty())
        emit endRequested(id);
}

void CallBridge::blindTransferToAgent(const QString &id, const QString &groupId, const QString &userId)
{
    if (!id.isEmpty() && !groupId.isEmpty() && !userId.isEmpty())
        emit blindTransferToAgentRequested(id, groupId, userId);
}

void CallBridge::blindTransfer(const QString &id, const QString &number)
{
    if (!id.isEmpty() && !number.isEmpty())
        emit blindTransferRequested(id, number);
}

void CallBridge::attendedTransfer(const QString &id, const QString &holdId)
{
    if (!id.isEmpty() && !holdId.isEmpty())
        emit attendedTransferRequested(id, holdId);
}

void CallBridge::answer(const QString &id)
{
    if (!id.isEmpty())
        emit answerRequested(id);
}

void CallBridge::answerByRetrieve(const QString &id)
{
    if (!id.isEmpty())
        emit answerByRetrieveRequested(id);
}

void CallBridge::answerWithVideo(const QString &id)
{
    if (!id.isEmpty())
        emit answerWithVideoRequested(id);
}

void CallBridge::disconnectCall(const QString &id)
{
    if (!id.isEmpty())
        emit disconnectRequested(id);
}

void CallBridge::hold(const QString &id)
{
    if (!id.isEmpty())
        emit holdRequested(id);
}

void CallBridge::retrieve(const QString &id)
{
    if (!id.isEmpty())
        emit retrieveRequested(id);
}

void CallBridge::park(const QString &id)
{
    if (!id.isEmpty())
        emit parkRequested(id);
}

void CallBridge::sendToVM(const QString &id)
{
    if (!id.isEmpty())
        emit sendToVMRequested(id);
}

void CallBridge::sendToContactVM(const QString &id, const QString &number)
{
    emit sendToContactVMRequested(id, number);
}

void CallBridge::sendDtmf(const QString &id, int dtmf)
{
    if (!id.isEmpty())
        emit sendDtmfRequested(id, dtmf);
}

void CallBridge::startRecording(const QString &id, const QString &groupId)
{
    if (!id.isEmpty())
        emit startRecordingRequested(id, groupId);
}

void CallBridge::stopRecording(const QString &id, const QString &groupId)
{
    if (!id.isEmpty())
        emit stopRecordingRequested(id, groupId);
}

void CallBridge::pauseAutoRecording(const QString &id, const QString &groupId)
{
    if (!id.isEmpty())
        emit pauseAutoRecordingRequested(id, groupId);
}

void CallBridge::continueAutoRecording(const QString &id, const QString &groupId)
{
    if (!id.isEmpty())
        emit continueAutoRecordingRequested(id, groupId);
}

void CallBridge::changeMuteInConference(const QString &confId, bool muted)
{
    if (confId.isEmpty()) {
        qWarning("%s() empty confId", "changeMuteInConference");
        return;
    }
    emit muteInConferenceRequested(confId, muted);
}

void CallBridge::convertToConference(const QStringList &ids)
{
    if (!ids.isEmpty())
        emit convertToConferenceRequested(ids);
}

void CallBridge::joinToConference(const QString &confId, const QString &confGroupId, const QStringList &ids)
{
    if (!confId.isEmpty() && !ids.isEmpty())
        emit joinToConferenceRequested(confId, confGroupId, ids);
}

void CallBridge::pickup(const QString &id)
{
    if (!id.isEmpty())
        emit pickupRequested(id);
}

void CallBridge::removeLogOlderThan(time_t timestamp, bool reset)
{
    emit removeLogOlderThanRequested(timestamp, reset);
}

void CallBridge::editCAD(const CADAccessId &accessId, const PartyId &partyId)
{
    if (accessId.handle >= 1 && !partyId.id.isEmpty())
        emit editCADRequested(accessId, partyId);
}

void CallBridge::expandCAD(const CADAccessId &accessId, const PartyId &partyId, bool expand)
{
    if (accessId.handle >= 1 && !partyId.id.isEmpty())
        emit expandCADRequested(accessId, partyId, expand);
}

void CallBridge::makeVideoCall(const QString &number, const QString &groupId)
{
    if (!number.isEmpty())
        emit videoCallRequested(number, groupId);
}

void CallBridge::startVideo(const QString &globalCallId)
{
    if (!globalCallId.isEmpty())
        emit startVideoRequested(globalCallId);
}

void CallBridge::stopVideo(const QString &globalCallId)
{
    if (!globalCallId.isEmpty())
        emit stopVideoRequested(globalCallId);
}

void CallBridge::getTranscriptHistoryAndSubscribe(const QString &callId, const QString &groupId, int recordingId)
{
    if (recordingId >= 0 && !callId.isEmpty())
        emit transcriptHistoryAndSubscribeRequested(callId, groupId, recordingId);
}

void CallBridge::subscribeTranscript(const QString &callId, const QString &groupId)
{
    if (!callId.isEmpty())
        emit subscribeTranscriptRequested(callId, groupId);
}

void CallBridge::unsubscribeTranscript(const QString &callId, const QString &groupId)
{
    if (!callId.isEmpty())
        emit unsubscribeTranscriptRequested(callId, groupId);
}

void CallBridge::onDemandTranscript(const QString &callId, const QString &groupId)
{
    if (!callId.isEmpty())
        emit onDemandTranscriptRequested(callId, groupId);
}

void CallBridge::setRecordingFlagEnabled(const QString &callId, CallRecordingStateFlag flag, bool enabled)
{
    if (!callId.isEmpty())
        emit enableRecordingFlag(callId, flag, enabled);
}

void CallBridge::activate(const QModelIndex &index)
{
    emit activateRequested(index);
}
