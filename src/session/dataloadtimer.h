#pragma once

#include <QObject>
#include <QTimer>

class CstaSession;

// The data-load timer: started by the session's dataLoadStarted, stopped
// by dataLoadFinished; on expiry the session forces what has not arrived
// (markDataReceived). Owned by the data hub. GUI thread.
class DataLoadTimer : public QObject
{
    Q_OBJECT

public:
    static constexpr int DefaultInterval = 30000; // ms

    explicit DataLoadTimer(CstaSession *session, int intervalMs = DefaultInterval, QObject *parent = nullptr);

    bool isActive() const { return m_timer.isActive(); }
    int interval() const { return m_timer.interval(); }

private:
    QTimer m_timer;
};
