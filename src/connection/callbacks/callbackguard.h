#pragma once

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QReadWriteLock>

#include <functional>
#include <memory>
#include <tuple>
#include <type_traits>
#include <utility>

// Lets protocol callbacks (worker or connector thread) reach an object that
// lives on the GUI thread without racing with its destruction.
//
// The owner keeps one CallbackGuard and calls close() first thing in its
// destructor. A guarded call holds the guard's read lock while it checks the
// guard and runs, and close() takes the write lock: it waits for a call that
// is running and afterwards no call runs at all. (A weak QPointer alone
// cannot do this: it may turn null while the handler is already running.)
//
// Two forms, both copyable into a callback table:
//   guarded(f)           runs f at once on the calling thread while open;
//   posted(receiver, f)  hands copies of the arguments to the receiver's
//                        thread and runs f there, unless the guard was closed
//                        or the receiver destroyed before it runs.
// `f` is any callable, or a member function of the receiver for posted().
// A handler must not block on the thread that closes the guard (the GUI
// thread): it emits queued signals or posts.
class CallbackGuard
{
    struct State
    {
        QReadWriteLock lock {QReadWriteLock::Recursive};
        bool open = true;
    };

public:
    CallbackGuard()
        : m_state(std::make_shared<State>())
    {
    }
    ~CallbackGuard() { close(); }

    CallbackGuard(const CallbackGuard &) = delete;
    CallbackGuard &operator=(const CallbackGuard &) = delete;

    // Any thread but one inside a guarded call of this guard.
    void close()
    {
        QWriteLocker locker(&m_state->lock);
        m_state->open = false;
    }

    bool isOpen() const
    {
        QReadLocker locker(&m_state->lock);
        return m_state->open;
    }

    template<typename F>
    auto guarded(F &&function) const
    {
        return Guarded<std::decay_t<F>>(m_state, std::forward<F>(function));
    }

    template<typename Receiver, typename F>
    auto posted(Receiver *receiver, F &&function, Qt::ConnectionType type = Qt::QueuedConnection) const
    {
        static_assert(std::is_base_of_v<QObject, Receiver>, "the receiver must be a QObject");
        return Posted<Receiver, std::decay_t<F>>(m_state, receiver, std::forward<F>(function), type);
    }

private:
    template<typename F>
    class Guarded
    {
    public:
        Guarded(std::shared_ptr<State> state, F function)
            : m_state(std::move(state))
            , m_function(std::move(function))
        {
        }

        template<typename... Args>
        void operator()(Args &&...args) const
        {
            QReadLocker locker(&m_state->lock);
            if (m_state->open)
                m_function(std::forward<Args>(args)...);
        }

    private:
        std::shared_ptr<State> m_state;
        mutable F m_function;
    };

    template<typename Receiver, typename F>
    class Posted
    {
    public:
        Posted(std::shared_ptr<State> state, Receiver *receiver, F function, Qt::ConnectionType type)
            : m_state(std::move(state))
            , m_receiver(receiver)
            , m_function(std::move(function))
            , m_type(type)
        {
        }

        template<typename... Args>
        void operator()(Args &&...args) const
        {
            QReadLocker locker(&m_state->lock);
            if (!m_state->open)
                return;
            // While the guard is open the receiver is not being destroyed, so
            // reading the pointer and posting to it is safe here.
            Receiver *receiver = m_receiver.data();
            if (!receiver)
                return;
            QMetaObject::invokeMethod(
                receiver,
                [state = m_state, receiver, function = m_function,
                 arguments = std::make_tuple(std::decay_t<Args>(std::forward<Args>(args))...)]() mutable {
                    {
                        QReadLocker check(&state->lock);
                        if (!state->open)
                            return;
                    }
                    if constexpr (std::is_member_function_pointer_v<F>)
                        std::apply([&](auto &...a) { (receiver->*function)(a...); }, arguments);
                    else
                        std::apply(function, arguments);
                },
                m_type);
        }

    private:
        std::shared_ptr<State> m_state;
        QPointer<Receiver> m_receiver;
        F m_function;
        Qt::ConnectionType m_type;
    };

    std::shared_ptr<State> m_state;
};
