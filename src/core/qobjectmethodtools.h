#pragma once

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QThread>

#include <tuple>
#include <type_traits>
#include <utility>

// Wrappers that decide whether and where a callback runs, for callbacks that
// arrive from other threads (the PBX library's worker thread) or after their
// receiver may be gone. The guard is held weakly: the wrappers neither own it
// nor prolong its life. The wrappers are copyable and may be called from any
// thread.
namespace QObjectMethodTools {

namespace Detail {

template<typename F>
class Guarded
{
public:
    Guarded(const QObject *guard, F function)
        : m_guard(guard)
        , m_function(std::move(function))
    {
    }

    template<typename... Args>
    void operator()(Args &&...args) const
    {
        if (m_guard)
            m_function(std::forward<Args>(args)...);
    }

private:
    QPointer<const QObject> m_guard;
    mutable F m_function;
};

template<typename F>
class GuardThread
{
public:
    GuardThread(const QObject *guard, F function, Qt::ConnectionType type)
        : m_guard(guard)
        , m_function(std::move(function))
        , m_type(type)
    {
    }

    template<typename... Args>
    void operator()(Args &&...args) const
    {
        const QObject *guard = m_guard.data();
        if (!guard)
            return;
        // The function and copies of the arguments travel together; Qt drops
        // a queued call whose context object is destroyed before delivery.
        QMetaObject::invokeMethod(
            const_cast<QObject *>(guard),
            [function = m_function, arguments = std::make_tuple(std::decay_t<Args>(std::forward<Args>(args))...)]() mutable {
                std::apply(function, arguments);
            },
            m_type);
    }

private:
    QPointer<const QObject> m_guard;
    F m_function;
    Qt::ConnectionType m_type;
};

template<typename F>
class Interrupted
{
public:
    explicit Interrupted(F function)
        : m_function(std::move(function))
    {
    }

    template<typename... Args>
    void operator()(Args &&...args) const
    {
        if (QThread::currentThread()->isInterruptionRequested())
            return;
        m_function(std::forward<Args>(args)...);
    }

private:
    mutable F m_function;
};

} // namespace Detail

// Calls the function at once, on the calling thread, while the guard exists;
// afterwards (or for a null guard) does nothing. Posts nothing.
template<typename F>
auto invokeDeferred(const QObject *guard, F &&function)
{
    return Detail::Guarded<std::decay_t<F>>(guard, std::forward<F>(function));
}

// While the guard exists, hands the function with copies of the arguments to
// the guard's thread: with the automatic connection it runs at once when
// called in that thread and is queued there otherwise. Does nothing once the
// guard is gone.
template<typename F>
auto invokeDeferredInGuardThread(const QObject *guard, F &&function, Qt::ConnectionType type = Qt::AutoConnection)
{
    return Detail::GuardThread<std::decay_t<F>>(guard, std::forward<F>(function), type);
}

// Calls the function unless interruption was requested for the calling
// thread (work posted to a worker thread that is being stopped).
template<typename F>
auto invokeInterrupted(F &&function)
{
    return Detail::Interrupted<std::decay_t<F>>(std::forward<F>(function));
}

} // namespace QObjectMethodTools
