#pragma once

#include "connection/failover/kivfailover.h"

#include "core/readyqobject.h"

#include <memory>

class CSTACallbacksConnector;
class KivAbstractLoginManager;

// The paired node of one login manager's login: taken from each successful
// login result and from the PBX's paired-node events while ready. Ready from
// a successful login until a logout that is not a lost connection (a lost
// connection keeps the last value for the re-login), the manager's
// destruction or the end of its connection-lost state. GUI thread.
class KivFailoverListener : public ReadyQObject
{
    Q_OBJECT

public:
    KivFailoverListener(KivAbstractLoginManager *manager, QObject *parent = nullptr);
    ~KivFailoverListener() override;

    KivFailover failover() const;
    // The paired-node events of the manager's link; the owner of the link's
    // callback table installs it. Owned by this listener.
    CSTACallbacksConnector *callbacksConnector() const;

signals:
    void failoverChanged(const KivFailover &failover);

private:
    void set(const KivFailover &failover, bool ready);

    class Private;
    std::unique_ptr<Private> d;
};
