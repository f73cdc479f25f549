#include "session/kivmonitorhandler.h"

#include "csta/api/cstawrapper.h"
#include "csta/messages/callcontrolrequests.h"

#include <QDebug>

SessionMonitorHandler::SessionMonitorHandler(CstaWrapper *wrapper, QObject *parent)
    : ReadyQObject(parent)
    , m_wrapper(wrapper)
{
}

SessionMonitorHandler::~SessionMonitorHandler()
{
    m_guard.close();
}

void SessionMonitorHandler::startMonitor(const QString &extension)
{
    if (extension.isEmpty()) {
        qWarning("SessionMonitorHandler::startMonitor: empty extension");
        return;
    }
    if (m_starting || isReady())
        return;
    qDebug("SessionMonitorHandler::startMonitor: ext(%s)", qPrintable(extension));
    m_starting = true;
    const int attempt = ++m_attempt;
    auto post = m_guard.posted(this, &SessionMonitorHandler::started);
    // Worker thread: copies the answer and posts it.
    AsyncResponseCallback callback = [post, attempt](_AsyncResponseParams &answer) {
        const auto *response = dynamic_cast<MonitorStartResponse *>(answer.response);
        if (!response) {
            post(attempt, false, QString(), QString());
            return;
        }
        post(attempt, !response->isError, QString::fromStdString(response->monitorCrossRefID),
             QString::fromStdString(response->errorText));
    };
    if (m_wrapper->CstaAsyncMonitorStart(extension.toStdString(), callback, false) != 0) {
        m_starting = false;
        emit errorOccurred(BasicError(tr("Can't start monitoring of the device")));
    }
}

void SessionMonitorHandler::started(int attempt, bool ok, const QString &crossRefId, const QString &errorText)
{
    if (attempt != m_attempt || !m_starting)
        return;
    m_starting = false;
    if (!ok) {
        qWarning("SessionMonitorHandler::started: failed(%s)", qPrintable(errorText));
        emit errorOccurred(BasicError(errorText.isEmpty() ? tr("Can't start monitoring of the device") : errorText));
        return;
    }
    m_crossRefId = crossRefId;
    qDebug("SessionMonitorHandler::started: crossRefId(%s)", qPrintable(crossRefId));
    setReady(true);
}

void SessionMonitorHandler::stopMonitor()
{
    if (!m_crossRefId.isEmpty()) {
        AsyncResponseCallback ignore = [](_AsyncResponseParams &) {};
        m_wrapper->CstaAsyncMonitorStop(m_crossRefId.toStdString(), ignore);
    }
    invalidate();
}

void SessionMonitorHandler::invalidate()
{
    ++m_attempt;
    m_starting = false;
    m_crossRefId.clear();
    setReady(false);
}
