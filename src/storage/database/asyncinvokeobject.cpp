#include "storage/database/asyncinvokeobject.h"

#include <QCoreApplication>
#include <QMutex>
#include <QMutexLocker>
#include <QSet>

namespace {

// The workers that exist, so that all are stopped before the application
// object dies (a QThread outliving it would run without its dispatcher).
QMutex registryMutex;
QSet<AsyncInvokeObject *> &registry()
{
    static QSet<AsyncInvokeObject *> workers;
    return workers;
}
bool postRoutineInstalled = false;

void stopAllWorkers()
{
    QSet<AsyncInvokeObject *> workers;
    {
        QMutexLocker locker(&registryMutex);
        workers = registry();
        postRoutineInstalled = false;
    }
    for (AsyncInvokeObject *worker : qAsConst(workers))
        worker->stop();
}

void installPostRoutine()
{
    QMutexLocker locker(&registryMutex);
    if (postRoutineInstalled || !QCoreApplication::instance())
        return;
    postRoutineInstalled = true;
    qAddPostRoutine(&stopAllWorkers);
}

} // namespace

AsyncInvokeObject::AsyncInvokeObject(QThread::Priority priority)
    : m_priority(priority), m_thread(new QThread), m_target(new QObject)
{
    m_target->moveToThread(m_thread);
    QMutexLocker locker(&registryMutex);
    registry().insert(this);
}

AsyncInvokeObject::~AsyncInvokeObject()
{
    {
        QMutexLocker locker(&registryMutex);
        registry().remove(this);
    }
    stop();
    delete m_target;
    delete m_thread;
}

bool AsyncInvokeObject::isRunning() const
{
    return m_thread->isRunning();
}

void AsyncInvokeObject::post(std::function<void()> call)
{
    if (QThread::currentThread() == m_thread) {
        // Posted from the worker itself: runs at once, inside the running call.
        call();
        return;
    }
    QMutexLocker locker(&m_postMutex);
    if (!m_thread->isRunning()) {
        // A call that reached the queue while the last stop was under way
        // was meant for what was open then (the database of the previous
        // login, say): it is dropped, never run against what is open now.
        QCoreApplication::removePostedEvents(m_target, QEvent::MetaCall);
        installPostRoutine();
        m_thread->start(m_priority);
    }
    QMetaObject::invokeMethod(m_target, std::move(call), Qt::QueuedConnection);
}

void AsyncInvokeObject::stop()
{
    if (!m_thread->isRunning())
        return;
    m_thread->requestInterruption();
    if (QThread::currentThread() == m_thread) {
        m_thread->quit();
        return;
    }
    // The quit is queued behind the calls already posted: writes queued
    // before a close reach the database they were meant for, and none is
    // left to run later against the next file opened.
    QThread *thread = m_thread;
    QMetaObject::invokeMethod(m_target, [thread] { thread->quit(); }, Qt::QueuedConnection);
    m_thread->wait();
}
