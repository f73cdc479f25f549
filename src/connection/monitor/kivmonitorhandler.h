#pragma once

#include "core/basicerror.h"
#include "core/readyqobject.h"
#include "core/syncoperationresult.h"

#include <QObject>
#include <QString>

#include <memory>

class CstaWrapper;

// The monitor's cross-reference id, or an error.
using KivMonitorStartResult = SyncOperationResult<QString, BasicError>;
using KivMonitorStopResult = SyncOperationResult<void, BasicError>;
Q_DECLARE_METATYPE(KivMonitorStartResult)
// KivMonitorStopResult is SimpleSyncOperationResult, declared with it.

enum class KivMonitorStatus : qint32 { Idle = 0, Starting = 1, Started = 2, Stopping = 3 };

// The protocol side of the monitor: sends the asynchronous start and stop
// requests. Lives on the GUI thread; its signals are emitted on the protocol
// worker thread (receivers get them queued), never after its destruction.
class KivMonitorCSTAHandler : public QObject
{
    Q_OBJECT

public:
    KivMonitorCSTAHandler(CstaWrapper *wrapper, QObject *parent = nullptr);
    ~KivMonitorCSTAHandler() override;

    void startMonitor(const QString &extension);
    void stopMonitor(const QString &id);

signals:
    void monitorStarted(const KivMonitorStartResult &result);
    void monitorStopped(const KivMonitorStopResult &result);

private:
    class Private;
    std::unique_ptr<Private> d;
};

// The one device monitor of the user's extension after login: ready while it
// runs (Started or Stopping); a start the PBX refuses becomes errorOccurred.
// GUI thread.
class KivMonitorHandler : public ReadyQObject
{
    Q_OBJECT

public:
    KivMonitorHandler(CstaWrapper *wrapper, QObject *parent = nullptr);
    ~KivMonitorHandler() override;

    // One monitor at a time; an empty extension is only logged.
    void startMonitor(const QString &extension);
    // Only while Started.
    void stopMonitor();
    // stopMonitor(), then Idle at once: a late answer is ignored.
    void abort();
    // Idle at once, sending nothing (the session is gone anyway).
    void invalidate();

    KivMonitorStatus status() const;
    QString monitorId() const;

signals:
    void errorOccurred(const BasicError &error);

private:
    class Private;
    std::unique_ptr<Private> d;
};
