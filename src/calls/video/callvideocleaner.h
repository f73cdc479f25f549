#pragma once

#include <QObject>
#include <QPointer>

class CallBridge;
class CallModel;
class QAbstractItemModel;

// Stops the video of a connected call as soon as the call turns into one
// for which video is not permitted (its special type, its party type, or a
// chat group call). Follows the call model's data changes of the state,
// special type and party type columns. The data hub creates one. GUI
// thread.
class CallVideoCleaner : public QObject
{
    Q_OBJECT

public:
    // Keeps the model only when it is the call model and the bridge only
    // when it is the call bridge; neither is owned.
    CallVideoCleaner(QAbstractItemModel *callModel, QObject *callBridge, QObject *parent = nullptr);

private:
    void dataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight);
    bool acceptRow(const QModelIndex &index) const;

    QPointer<CallModel> m_callModel;   // Not owned.
    QPointer<CallBridge> m_callBridge; // Not owned.
};
