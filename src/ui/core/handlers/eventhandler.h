#pragma once

#include <QObject>
#include <QSet>
#include <QWidget>

class QEvent;

using EventType = int; // a QEvent type number

// Decides which events of a target reach a handler. Owned by the handler it
// is installed in.
class EventFilter
{
public:
    enum RejectAction : qint32 {
        AcceptAndBlock = 0, // marked accepted and stopped
        Block = 1,          // stopped, accepted flag untouched
        Pass = 2,           // the target gets it, the handler does not react
    };
    enum Flag : qint32 {
        PassWhenEmpty = 1,
        Invert = 2,
    };
    Q_DECLARE_FLAGS(Flags, Flag)

    virtual ~EventFilter() = default;
    virtual bool empty() const = 0;
    virtual bool acceptEvent(QEvent *event) const = 0;
    // Whether the event passes; a rejected event is marked accepted for
    // AcceptAndBlock.
    bool filterEvent(QEvent *event) const;

    RejectAction rejectAction = AcceptAndBlock;
    Flags flags;
};

// Matches events by type.
class SimpleEventFilter : public EventFilter
{
public:
    bool empty() const override { return types.isEmpty(); }
    bool acceptEvent(QEvent *event) const override;

    QSet<EventType> types;
};

// Matches key presses and releases by key; no other event.
class KeyEventFilter : public EventFilter
{
public:
    bool empty() const override { return keys.isEmpty(); }
    bool acceptEvent(QEvent *event) const override;

    QSet<int> keys;
};

// Watches one target object through an event filter and turns its events
// into a state and signals. The target is not owned; the filter is. GUI
// thread.
class EventHandler : public QObject
{
    Q_OBJECT
public:
    explicit EventHandler(QObject *parent = nullptr);
    ~EventHandler() override;

    bool isEnabled() const { return enabled; }
    void setEnabled(bool enabled);
    EventFilter *filter() const { return eventFilterObject; }
    // Takes ownership; the replaced filter is deleted.
    void setFilter(EventFilter *filter);
    QObject *target() const { return targetObject; }
    virtual void setTarget(QObject *target);
    // Stops watching the target without forgetting it.
    void disconnectTarget();

    bool eventFilter(QObject *watched, QEvent *event) override;

signals:
    void enabledChanged(bool enabled);
    void targetChanged(QObject *target);

protected:
    // Each event of the target that passes; true stops it.
    virtual bool targetEvent(QEvent *event);
    virtual void targetDestroyed();

private:
    bool enabled = true;
    EventFilter *eventFilterObject = nullptr; // Owned.
    QObject *targetObject = nullptr;          // Not owned.
    QMetaObject::Connection destroyedConnection;
};

// A handler whose target must be a widget of class W; any other object
// leaves it without a target.
template<typename W>
class WidgetEventHandler : public EventHandler
{
public:
    using EventHandler::EventHandler;

    W *targetWidget() const { return static_cast<W *>(target()); }
    void setTarget(QObject *target) override
    {
        if constexpr (std::is_same_v<W, QWidget>)
            EventHandler::setTarget(target && target->isWidgetType() ? target : nullptr);
        else
            EventHandler::setTarget(qobject_cast<W *>(target));
    }
};

// Re-emits the target's events of the listened types; never stops one.
class EventListener : public EventHandler
{
    Q_OBJECT
public:
    explicit EventListener(QObject *parent = nullptr);
    EventListener(EventType type, QObject *parent = nullptr);

    QSet<EventType> listenTypes() const;
    void setListenTypes(const QSet<EventType> &types);
    SimpleEventFilter *listenFilter() const;

signals:
    void triggered(QEvent *event);

protected:
    bool targetEvent(QEvent *event) override;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(EventFilter::Flags)
