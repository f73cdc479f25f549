#pragma once

#include "connection/callbacks/callbackguard.h"

#include "core/basicerror.h"
#include "core/readyqobject.h"

#include <QString>

class CstaWrapper;
struct _AsyncResponseParams;

// The device monitor of the logged-in user's extension: ready while the
// monitor the PBX confirmed runs. The PBX's answers arrive on the protocol
// worker thread and are posted here; everything else runs on the GUI thread.
class SessionMonitorHandler : public ReadyQObject
{
    Q_OBJECT

public:
    SessionMonitorHandler(CstaWrapper *wrapper, QObject *parent = nullptr);
    ~SessionMonitorHandler() override;

    // Starts monitoring the extension unless a monitor is started or
    // starting; an empty extension is only warned about.
    void startMonitor(const QString &extension);
    // Asks the PBX to stop the running monitor (no answer awaited).
    void stopMonitor();
    // Forgets the monitor without telling the PBX (the link is gone).
    void invalidate();

    QString monitorCrossRefId() const { return m_crossRefId; }

signals:
    void errorOccurred(const BasicError &error);

private:
    void started(int attempt, bool ok, const QString &crossRefId, const QString &errorText);

    CstaWrapper *m_wrapper; // not owned
    QString m_crossRefId;
    bool m_starting = false;
    int m_attempt = 0; // answers of an earlier, invalidated start are dropped
    CallbackGuard m_guard;
};
