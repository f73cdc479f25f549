#pragma once

#include "data/presence/presence.h"

#include <QBasicTimer>
#include <QObject>

class CurrentUserHandler;

enum class ActivityObserverType : qint32 { Inactivity = 0, ScreenLock = 1 };

// The common part of the observers that change the user's presence on
// their behalf: the presence watched over and restored (LoggedOut while
// nothing is watched) and a polling timer. update() runs whenever the
// current user's presence changes. GUI thread.
class AbstractAppActivityObserver : public QObject
{
    Q_OBJECT

public:
    // Without a parent.
    static AbstractAppActivityObserver *create(ActivityObserverType type);

    Presence observedPresence() const { return m_observedPresence; }
    bool isPolling() const { return m_timer.isActive(); }

    virtual void update() = 0;

signals:
    // The presence the user should have now.
    void autoChangePresence(Presence presence);

protected:
    explicit AbstractAppActivityObserver(QObject *parent = nullptr);

    Presence currentPresence() const;
    // An interval below 1 does nothing.
    void startTimer(int interval, Presence presence);
    void stopTimer();
    bool isOwnTimer(const QTimerEvent *event) const;

    static constexpr int PollIntervalMs = 2000;

private:
    Presence m_observedPresence = Presence::LoggedOut;
    QBasicTimer m_timer;
    CurrentUserHandler *m_handler; // not owned
};

// Not Available while the screen is locked, the presence from before on
// unlock; watches Available and Be Right Back users. GUI thread.
class AppSystemLockObserver : public AbstractAppActivityObserver
{
    Q_OBJECT

public:
    explicit AppSystemLockObserver(QObject *parent = nullptr);

    bool isLocked() const { return m_locked; }
    void update() override;

protected:
    void timerEvent(QTimerEvent *event) override;

private:
    bool m_locked = false;
};

// Be Right Back after a number of minutes without input, Not Available
// after a further number, Available again on the first input after that.
// An interval of 0 switches its change off. GUI thread.
class AppActivityObserver : public AbstractAppActivityObserver
{
    Q_OBJECT

public:
    explicit AppActivityObserver(QObject *parent = nullptr);

    int beRightBackInterval() const { return m_beRightBackInterval; }
    void setBeRightBackInterval(int minutes) { m_beRightBackInterval = qMax(0, minutes); }
    bool isBeRightBackEnabled() const { return m_beRightBackInterval != 0; }
    int notAvailableInterval() const { return m_notAvailableInterval; }
    void setNotAvailableInterval(int minutes) { m_notAvailableInterval = qMax(0, minutes); }
    bool isNotAvailableEnabled() const { return m_notAvailableInterval != 0; }
    // From a change made here until its restore.
    bool isActive() const { return m_active; }

    void update() override;
    // The decision of one poll.
    void updatePresence();

protected:
    void timerEvent(QTimerEvent *event) override;

private:
    void change(Presence observed);
    void restore(Presence observed);

    int m_beRightBackInterval = 0;
    int m_notAvailableInterval = 0;
    bool m_active = false;
};
