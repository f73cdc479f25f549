#include "session/dataloadtimer.h"

#include "session/cstasession.h"

DataLoadTimer::DataLoadTimer(CstaSession *session, int intervalMs, QObject *parent)
    : QObject(parent)
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(intervalMs);
    connect(session, &CstaSession::dataLoadStarted, &m_timer, qOverload<>(&QTimer::start));
    connect(session, &CstaSession::dataLoadFinished, &m_timer, &QTimer::stop);
    connect(&m_timer, &QTimer::timeout, session, &CstaSession::markDataReceived);
}
