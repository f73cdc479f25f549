#include "app/activity/appactivityobserver.h"

#include "app/activity/desktopactivity.h"

#include "data/presence/currentuserhandler.h"

#include <QTimerEvent>

// ---- AbstractAppActivityObserver ----

AbstractAppActivityObserver::AbstractAppActivityObserver(QObject *parent)
    : QObject(parent)
    , m_handler(CurrentUserHandler::self())
{
    connect(m_handler, &CurrentUserHandler::presenceChanged, this, [this] { update(); });
}

AbstractAppActivityObserver *AbstractAppActivityObserver::create(ActivityObserverType type)
{
    switch (type) {
    case ActivityObserverType::Inactivity:
        return new AppActivityObserver;
    case ActivityObserverType::ScreenLock:
        return new AppSystemLockObserver;
    }
    return nullptr;
}

Presence AbstractAppActivityObserver::currentPresence() const
{
    return m_handler->user().presence;
}

void AbstractAppActivityObserver::startTimer(int interval, Presence presence)
{
    if (interval < 1)
        return;
    m_observedPresence = presence;
    m_timer.start(interval, this);
}

void AbstractAppActivityObserver::stopTimer()
{
    if (!m_timer.isActive())
        return;
    m_observedPresence = Presence::LoggedOut;
    m_timer.stop();
}

bool AbstractAppActivityObserver::isOwnTimer(const QTimerEvent *event) const
{
    return event->timerId() == m_timer.timerId();
}

// ---- AppSystemLockObserver ----

AppSystemLockObserver::AppSystemLockObserver(QObject *parent)
    : AbstractAppActivityObserver(parent)
{
}

void AppSystemLockObserver::update()
{
    const Presence presence = currentPresence();
    if (presence == Presence::Available || presence == Presence::BeRightBack)
        startTimer(PollIntervalMs, presence);
    else if (!m_locked)
        stopTimer();
}

void AppSystemLockObserver::timerEvent(QTimerEvent *event)
{
    if (!isOwnTimer(event)) {
        QObject::timerEvent(event);
        return;
    }
    const bool locked = DesktopActivity::isSessionLocked();
    if (locked == m_locked)
        return;
    m_locked = locked;
    emit autoChangePresence(locked ? Presence::NotAvailable : observedPresence());
}

// ---- AppActivityObserver ----

AppActivityObserver::AppActivityObserver(QObject *parent)
    : AbstractAppActivityObserver(parent)
{
}

void AppActivityObserver::update()
{
    switch (currentPresence()) {
    case Presence::BeRightBack:
        startTimer(PollIntervalMs, Presence::BeRightBack);
        break;
    case Presence::Available:
        startTimer(PollIntervalMs, Presence::Available);
        break;
    case Presence::NotAvailable:
        if (!m_active)
            stopTimer();
        break;
    default:
        stopTimer();
        break;
    }
}

void AppActivityObserver::timerEvent(QTimerEvent *event)
{
    if (!isOwnTimer(event)) {
        QObject::timerEvent(event);
        return;
    }
    const Presence observed = observedPresence();
    if (observed == Presence::BeRightBack || (observed == Presence::Available && isBeRightBackEnabled()))
        updatePresence();
}

void AppActivityObserver::change(Presence observed)
{
    if (observed == Presence::Available) {
        m_active = true;
        emit autoChangePresence(Presence::BeRightBack);
    } else if (observed == Presence::BeRightBack) {
        m_active = true;
        emit autoChangePresence(Presence::NotAvailable);
    }
}

void AppActivityObserver::restore(Presence observed)
{
    if (!m_active)
        return;
    m_active = false;
    const bool onlyNotAvailable = !isBeRightBackEnabled() && isNotAvailableEnabled();
    emit autoChangePresence(onlyNotAvailable ? observed : Presence::Available);
}

void AppActivityObserver::updatePresence()
{
    const qint64 idle = DesktopActivity::userIdleDuration();
    const qint64 b = qint64(m_beRightBackInterval) * 60;
    const qint64 n = qint64(m_notAvailableInterval) * 60;
    const Presence observed = observedPresence();
    const bool userNotAvailable = currentPresence() == Presence::NotAvailable;

    if (observed == Presence::Available) {
        if (idle > b)
            change(observed);
        else
            restore(observed);
        return;
    }
    if (observed != Presence::BeRightBack) {
        restore(observed);
        return;
    }
    if (b != 0 && n != 0) {
        if (idle > b + n && userNotAvailable)
            return;
        if (idle > b + n)
            change(observed);
        else if (!m_active && idle > n)
            change(observed);
        else if (idle <= b)
            restore(observed);
    } else if (b != 0) {
        if (idle <= b)
            restore(observed);
    } else if (n != 0) {
        if (idle > n && userNotAvailable)
            return;
        if (idle > n)
            change(observed);
        else
            restore(observed);
    } else {
        restore(observed);
    }
}
