#pragma once

#include <QObject>

#include <memory>

class CallInfo;
class CallDisconnectManagerPrivate;
class QAbstractItemModel;

// Stands beside the call bridge and carries out its end requests: a ringing
// call that may go to voicemail goes there, one that may be disconnected is
// disconnected, any other is only cleared from the call list. A call the
// user disconnected leaves the call list even when the PBX never reports its
// end: 2000 ms after the request the manager removes the row itself, unless
// the row went away before. GUI thread.
class CallDisconnectManager : public QObject
{
    Q_OBJECT

public:
    static constexpr int RemovalDelayMs = 2000;

    explicit CallDisconnectManager(QObject *parent = nullptr);
    ~CallDisconnectManager() override;

    // Each takes effect once, with a non-null object of the right class
    // (CallModel, CallBridge); anything else keeps nothing.
    void setModel(QAbstractItemModel *model);
    void setBridge(QObject *bridge);

    // Whether an end request sends the call to voicemail: a ringing
    // incoming call whose actions offer it.
    static bool isTransferToVmAllowed(const CallInfo &call);
    // Whether an end request disconnects the call at the PBX.
    static bool isDisconnectAllowed(const CallInfo &call);

private:
    friend class CallDisconnectManagerPrivate;
    std::unique_ptr<CallDisconnectManagerPrivate> d;
};
