#pragma once

#include <QMutex>
#include <QObject>
#include <QPointer>
#include <QThread>

#include <functional>
#include <tuple>
#include <utility>

// A worker thread with an object living in it to which calls are posted.
// A posted call names a context object and is dropped when that object is
// gone by the time the call is due. The thread starts with the first posted
// call and again with the next call after a stop; a call posted while a stop
// is under way and not run by it is dropped then. Every worker is stopped
// when the application object is destroyed at the latest.
class AsyncInvokeObject
{
public:
    explicit AsyncInvokeObject(QThread::Priority priority = QThread::InheritPriority);
    ~AsyncInvokeObject();

    AsyncInvokeObject(const AsyncInvokeObject &) = delete;
    AsyncInvokeObject &operator=(const AsyncInvokeObject &) = delete;

    // Any thread. Posts callable(arguments...) to the worker thread; the
    // arguments are copied into the posted call and the result discarded.
    // The callable may be a pointer to a member function whose first
    // argument is the object. Posted from the worker thread itself, the call
    // runs at once.
    template <typename Callable, typename... Arguments>
    void run(const QObject *context, Callable &&callable, Arguments &&...arguments)
    {
        QPointer<const QObject> guard(context);
        post([guard, function = std::forward<Callable>(callable),
              stored = std::make_tuple(std::forward<Arguments>(arguments)...)]() mutable {
            // Worker thread.
            if (guard.isNull())
                return;
            std::apply([&function](auto &...values) { std::invoke(function, values...); },
                       stored);
        });
    }

    // Any thread but the worker. Lets the calls already queued finish, then
    // ends the thread's event loop and waits for it without a time limit.
    void stop();
    bool isRunning() const;
    QThread *thread() const { return m_thread; }

private:
    void post(std::function<void()> call);

    QThread::Priority m_priority;
    QThread *m_thread;  // owned
    QObject *m_target;  // owned, lives in m_thread
    QMutex m_postMutex; // a start and the posts around it, any thread
};
