#include "ui/core/handlers/eventhandler.h"

#include <QKeyEvent>

bool EventFilter::filterEvent(QEvent *event) const
{
    bool passes;
    if (empty())
        passes = flags.testFlag(PassWhenEmpty);
    else
        passes = acceptEvent(event) != flags.testFlag(Invert);
    if (!passes && rejectAction == AcceptAndBlock)
        event->accept();
    return passes;
}

bool SimpleEventFilter::acceptEvent(QEvent *event) const
{
    return types.contains(event->type());
}

bool KeyEventFilter::acceptEvent(QEvent *event) const
{
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
        return false;
    return keys.contains(static_cast<QKeyEvent *>(event)->key());
}

EventHandler::EventHandler(QObject *parent)
    : QObject(parent)
{
}

EventHandler::~EventHandler()
{
    disconnectTarget();
    delete eventFilterObject;
}

void EventHandler::setEnabled(bool value)
{
    if (enabled == value)
        return;
    enabled = value;
    emit enabledChanged(enabled);
}

void EventHandler::setFilter(EventFilter *filter)
{
    if (filter == eventFilterObject)
        return;
    delete eventFilterObject;
    eventFilterObject = filter;
}

void EventHandler::setTarget(QObject *target)
{
    if (target == targetObject)
        return;
    disconnectTarget();
    targetObject = target;
    if (target) {
        destroyedConnection = connect(target, &QObject::destroyed, this, [this] { targetDestroyed(); });
        target->installEventFilter(this);
    }
    emit targetChanged(target);
}

void EventHandler::disconnectTarget()
{
    if (!targetObject)
        return;
    disconnect(destroyedConnection);
    targetObject->removeEventFilter(this);
}

bool EventHandler::eventFilter(QObject *watched, QEvent *event)
{
    if (!enabled || watched != targetObject)
        return QObject::eventFilter(watched, event);
    if (!eventFilterObject)
        return targetEvent(event);
    if (eventFilterObject->filterEvent(event))
        return targetEvent(event);
    return eventFilterObject->rejectAction != EventFilter::Pass;
}

bool EventHandler::targetEvent(QEvent *)
{
    return false;
}

void EventHandler::targetDestroyed()
{
    disconnect(destroyedConnection);
    targetObject = nullptr;
}

EventListener::EventListener(QObject *parent)
    : EventHandler(parent)
{
    auto *filter = new SimpleEventFilter;
    filter->rejectAction = EventFilter::Pass;
    setFilter(filter);
}

EventListener::EventListener(EventType type, QObject *parent)
    : EventListener(parent)
{
    listenFilter()->types.insert(type);
}

QSet<EventType> EventListener::listenTypes() const
{
    return listenFilter()->types;
}

void EventListener::setListenTypes(const QSet<EventType> &types)
{
    listenFilter()->types = types;
}

SimpleEventFilter *EventListener::listenFilter() const
{
    return static_cast<SimpleEventFilter *>(filter());
}

bool EventListener::targetEvent(QEvent *event)
{
    emit triggered(event);
    return false;
}
