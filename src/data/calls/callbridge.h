#pragma once

#include <QModelIndex>
#include <QObject>
#include <QString>
#include <QStringList>

// The process-wide relay of call requests from the views. Its calls only
// emit request signals, which the data hub carries to the call request
// handler, the session or the softphone; requests with empty arguments are
// dropped here. GUI thread.
class CallBridge : public QObject
{
    Q_OBJECT

public:
    static CallBridge *instance();

public slots:
    void makeCall(const QString &number, const QString &groupId = QString());
    void makeVideoCall(const QString &number, const QString &groupId = QString());
    void answer(const QString &callId);
    void hold(const QString &callId);
    void retrieve(const QString &callId);
    void disconnectCall(const QString &callId);
    void sendToVM(const QString &callId);
    void activate(const QModelIndex &index);
    void blindTransfer(const QString &callId, const QString &number);
    void attendedTransfer(const QString &callId, const QString &holdId);
    void sendToContactVM(const QString &callId, const QString &number);
    void convertToConference(const QStringList &ids);
    void joinToConference(const QString &confId, const QString &confGroupId, const QStringList &ids);
    void stopVideo(const QString &globalCallId);

signals:
    void callRequested(const QString &number, const QString &groupId);
    void videoCallRequested(const QString &number, const QString &groupId);
    void answerRequested(const QString &callId);
    void holdRequested(const QString &callId);
    void retrieveRequested(const QString &callId);
    void disconnectRequested(const QString &callId);
    void sendToVMRequested(const QString &callId);
    void activateRequested(const QModelIndex &index);
    void blindTransferRequested(const QString &callId, const QString &number);
    void attendedTransferRequested(const QString &callId, const QString &holdId);
    void sendToContactVMRequested(const QString &callId, const QString &number);
    void convertToConferenceRequested(const QStringList &ids);
    void joinToConferenceRequested(const QString &confId, const QString &confGroupId,
                                   const QStringList &ids);
    void stopVideoRequested(const QString &globalCallId);

private:
    explicit CallBridge(QObject *parent = nullptr);
};
