#pragma once

#include "connection/link/kivconnectiontypes.h"

#include <QObject>

// Whether the protocol link is up. Only listener classes can emit its
// signals: their last argument is a tag that only they can make. GUI thread.
class KivConnectionListener : public QObject
{
    Q_OBJECT

public:
    class InternalSignal
    {
        friend class KivConnectionListener;
        friend class KivConnectionLostListener;
        InternalSignal() = default;
    };

    using QObject::QObject;
    ~KivConnectionListener() override = default;

    virtual bool isConnected() const = 0;

signals:
    void connected(KivConnectionListener::InternalSignal);
    void disconnected(KivDisconnectReason reason, KivConnectionListener::InternalSignal);

protected:
    static InternalSignal internalSignal() { return InternalSignal(); }
};

// Whether the last login ended because the link was lost, and whether that
// state ended with a working login (restored) or without one (invalidated).
class KivConnectionLostListener : public QObject
{
    Q_OBJECT

public:
    using InternalSignal = KivConnectionListener::InternalSignal;

    using QObject::QObject;
    ~KivConnectionLostListener() override = default;

    virtual bool isConnectionLost() const = 0;
    virtual void invalidate(KivConnectionLostChangeReason reason) = 0;

signals:
    void connectionLost(KivConnectionLostChangeReason reason, KivConnectionLostListener::InternalSignal);
    void connectionRestored(KivConnectionLostChangeReason reason, KivConnectionLostListener::InternalSignal);
    void connectionInvalidated(KivConnectionLostChangeReason reason, KivConnectionLostListener::InternalSignal);
    void connectionLostChanged(bool lost, KivConnectionLostChangeReason reason,
                               KivConnectionLostListener::InternalSignal);

protected:
    static InternalSignal internalSignal() { return InternalSignal(); }
};
