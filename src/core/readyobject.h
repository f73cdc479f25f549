#pragma once

#include <QtGlobal>

#include <vector>

class ReadyObjectObserver;
class ReadyObjectChange;

// A loading state as an object: one "ready" flag and the observers that are
// told, by direct virtual calls in order of installation, whenever it
// changes. Not a QObject and not thread-aware: used on the thread that owns
// it. ReadyCoreQObject<T> adds the Qt signal readyDidChange.
class ReadyObject
{
public:
    ReadyObject();
    virtual ~ReadyObject();

    bool isReady() const;

    // The observers in order of installation (not owned).
    std::vector<ReadyObjectObserver *> observers() const;

protected:
    // Tells whether the object was destroyed while the guard lived (by an
    // observer or a slot reacting to a change), so that a notification stops
    // touching it.
    class DestructionGuard
    {
    public:
        explicit DestructionGuard(ReadyObject *object);
        ~DestructionGuard();
        bool isDestroyed() const { return m_destroyed; }

        DestructionGuard(const DestructionGuard &) = delete;
        DestructionGuard &operator=(const DestructionGuard &) = delete;

    private:
        ReadyObject *m_object;
        bool *m_outer;
        bool m_destroyed = false;
    };

    // Stores the flag and calls readyChanged() when it differs.
    void setReady(bool ready);
    // Tells each observer, in order of installation.
    virtual void readyChanged(bool ready);

private:
    Q_DISABLE_COPY(ReadyObject)

    friend class ReadyObjectObserver;
    friend class ReadyObjectChange;

    bool m_ready = false;
    std::vector<ReadyObjectObserver *> m_observers;
    // The innermost DestructionGuard's flag.
    bool *m_destroyedFlag = nullptr;
};
