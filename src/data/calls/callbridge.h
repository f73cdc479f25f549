#pragma once

#include "data/calls/callvalues.h"
#include "models/party/partyid.h"
#include "session/callinfo.h"

#include <QModelIndex>
#include <QObject>
#include <QString>
#include <QStringList>

#include <ctime>

// The one relay through which every view, panel, menu and drop handler, and
// the session itself, ask for an operation on a call. Each operation checks
// that its key arguments are present and emits one request signal with the
// same arguments; otherwise it emits nothing. The bridge keeps no state: the
// data hub connects the request signals to whatever carries them out. One
// instance for the process. GUI thread; signals are emitted synchronously.
class CallBridge : public QObject
{
    Q_OBJECT

public:
    static CallBridge *instance();

public slots:
    void makeCall(const QString &number, const QString &groupId = QString());
    void end(const QString &id);
    void blindTransferToAgent(const QString &id, const QString &groupId, const QString &userId);
    void blindTransfer(const QString &id, const QString &number);
    void attendedTransfer(const QString &id, const QString &holdId);
    void answer(const QString &id);
    void answerByRetrieve(const QString &id);
    void answerWithVideo(const QString &id);
    void disconnectCall(const QString &id);
    void hold(const QString &id);
    void retrieve(const QString &id);
    void park(const QString &id);
    void sendToVM(const QString &id);
    void sendToContactVM(const QString &id, const QString &number);
    // The DTMF code is passed on unchecked.
    void sendDtmf(const QString &id, int dtmf);
    void startRecording(const QString &id, const QString &groupId);
    void stopRecording(const QString &id, const QString &groupId);
    void pauseAutoRecording(const QString &id, const QString &groupId);
    void continueAutoRecording(const QString &id, const QString &groupId);
    void changeMuteInConference(const QString &confId, bool muted);
    void convertToConference(const QStringList &ids);
    void joinToConference(const QString &confId, const QString &confGroupId, const QStringList &ids);
    // The id is that of the parked channel.
    void pickup(const QString &id);
    void removeLogOlderThan(time_t timestamp, bool reset);
    void editCAD(const CADAccessId &accessId, const PartyId &partyId);
    void expandCAD(const CADAccessId &accessId, const PartyId &partyId, bool expand);
    void makeVideoCall(const QString &number, const QString &groupId = QString());
    void startVideo(const QString &globalCallId);
    void stopVideo(const QString &globalCallId);
    void getTranscriptHistoryAndSubscribe(const QString &callId, const QString &groupId, int recordingId);
    void subscribeTranscript(const QString &callId, const QString &groupId);
    void unsubscribeTranscript(const QString &callId, const QString &groupId);
    void onDemandTranscript(const QString &callId, const QString &groupId);
    void setRecordingFlagEnabled(const QString &callId, CallRecordingStateFlag flag, bool enabled);
    void activate(const QModelIndex &index);

signals:
    void callRequested(const QString &number, const QString &groupId);
    void endRequested(const QString &id);
    void blindTransferToAgentRequested(const QString &id, const QString &groupId, const QString &userId);
    void blindTransferRequested(const QString &id, const QString &number);
    void attendedTransferRequested(const QString &id, const QString &holdId);
    void answerRequested(const QString &id);
    void answerByRetrieveRequested(const QString &id);
    void answerWithVideoRequested(const QString &id);
    void disconnectRequested(const QString &id);
    void holdRequested(const QString &id);
    void retrieveRequested(const QString &id);
    void parkRequested(const QString &id);
    void sendToVMRequested(const QString &id);
    void sendToContactVMRequested(const QString &id, const QString &number);
    void sendDtmfRequested(const QString &id, int dtmf);
    void startRecordingRequested(const QString &id, const QString &groupId);
    void stopRecordingRequested(const QString &id, const QString &groupId);
    void pauseAutoRecordingRequested(const QString &id, const QString &groupId);
    void continueAutoRecordingRequested(const QString &id, const QString &groupId);
    void muteInConferenceRequested(const QString &confId, bool muted);
    void convertToConferenceRequested(const QStringList &ids);
    void joinToConferenceRequested(const QString &confId, const QString &confGroupId,
                                   const QStringList &ids);
    void pickupRequested(const QString &channelId);
    void removeLogOlderThanRequested(time_t timestamp, bool reset);
    void editCADRequested(const CADAccessId &accessId, const PartyId &partyId);
    void expandCADRequested(const CADAccessId &accessId, const PartyId &partyId, bool expand);
    void videoCallRequested(const QString &number, const QString &groupId);
    void startVideoRequested(const QString &globalCallId);
    void stopVideoRequested(const QString &globalCallId);
    void transcriptHistoryAndSubscribeRequested(const QString &callId, const QString &groupId,
                                                int recordingId);
    void subscribeTranscriptRequested(const QString &callId, const QString &groupId);
    void unsubscribeTranscriptRequested(const QString &callId, const QString &groupId);
    void onDemandTranscriptRequested(const QString &callId, const QString &groupId);
    void enableRecordingFlag(const QString &callId, CallRecordingStateFlag flag, bool enabled);
    void activateRequested(const QModelIndex &index);

private:
    explicit CallBridge(QObject *parent = nullptr);
};
