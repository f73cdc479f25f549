#include "data/calls/callbridge.h"

CallBridge::CallBridge(QObject *parent)
    : QObject(parent)
{
}

CallBridge *CallBridge::instance()
{
    static CallBridge *bridge = new CallBridge; // Lives as long as the process.
    return bridge;
}

void CallBridge::makeCall(const QString &number, const QString &groupId)
{
    if (!number.isEmpty())
        emit callRequested(number, groupId);
}

void CallBridge::makeVideoCall(const QString &number, const QString &groupId)
{
    if (!number.isEmpty())
        emit videoCallRequested(number, groupId);
}

void CallBridge::answer(const QString &callId)
{
    if (!callId.isEmpty())
        emit answerRequested(callId);
}

void CallBridge::hold(const QString &callId)
{
    if (!callId.isEmpty())
        emit holdRequested(callId);
}

void CallBridge::retrieve(const QString &callId)
{
    if (!callId.isEmpty())
        emit retrieveRequested(callId);
}

void CallBridge::disconnectCall(const QString &callId)
{
    if (!callId.isEmpty())
        emit disconnectRequested(callId);
}

void CallBridge::sendToVM(const QString &callId)
{
    if (!callId.isEmpty())
        emit sendToVMRequested(callId);
}

void CallBridge::activate(const QModelIndex &index)
{
    emit activateRequested(index);
}

void CallBridge::blindTransfer(const QString &callId, const QString &number)
{
    if (!callId.isEmpty() && !number.isEmpty())
        emit blindTransferRequested(callId, number);
}

void CallBridge::attendedTransfer(const QString &callId, const QString &holdId)
{
    if (!callId.isEmpty() && !holdId.isEmpty())
        emit attendedTransferRequested(callId, holdId);
}

void CallBridge::sendToContactVM(const QString &callId, const QString &number)
{
    emit sendToContactVMRequested(callId, number);
}

void CallBridge::convertToConference(const QStringList &ids)
{
    if (!ids.isEmpty())
        emit convertToConferenceRequested(ids);
}

void CallBridge::joinToConference(const QString &confId, const QString &confGroupId,
                                  const QStringList &ids)
{
    if (!confId.isEmpty() && !ids.isEmpty())
        emit joinToConferenceRequested(confId, confGroupId, ids);
}

void CallBridge::stopVideo(const QString &globalCallId)
{
    emit stopVideoRequested(globalCallId);
}
