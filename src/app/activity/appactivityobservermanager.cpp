#include "app/activity/appactivityobservermanager.h"

#include "app/analytics/ganalyticsmanager.h"

#include "app/base/settings/settings.h"
#include "app/base/settings/settingsbridge.h"
#include "app/base/settings/settingskeys.h"
#include "data/hub/globalaccess.h"
#include "data/presence/currentuserhandler.h"
#include "data/presence/currentuserrequesthandler.h"

#include <QMap>
#include <QPointer>

class AppActivityObserverManager::Private
{
public:
    AbstractAppActivityObserver *enable(ActivityObserverType type);
    void disable(ActivityObserverType type);
    void autoChangePresence(Presence presence);

    Presence lastPresence = Presence::LoggedOut;
    QMap<ActivityObserverType, AbstractAppActivityObserver *> observers; // children of the owner
    QPointer<GAnalyticsManager> analytics;                               // not owned
    QPointer<CurrentUserBridge> bridge;                                  // not owned
    CurrentUserHandler *handler = nullptr;                               // not owned
    AppActivityObserverManager *owner = nullptr;
};

AbstractAppActivityObserver *AppActivityObserverManager::Private::enable(ActivityObserverType type)
{
    if (AbstractAppActivityObserver *existing = observers.value(type))
        return existing;
    AbstractAppActivityObserver *observer = AbstractAppActivityObserver::create(type);
    if (!observer)
        return nullptr;
    observer->setParent(owner);
    observers.insert(type, observer);
    QObject::connect(observer, &AbstractAppActivityObserver::autoChangePresence, owner,
                     [this](Presence presence) { autoChangePresence(presence); });
    return observer;
}

void AppActivityObserverManager::Private::disable(ActivityObserverType type)
{
    // A presence it changed stays as it is.
    if (AbstractAppActivityObserver *observer = observers.take(type)) {
        QObject::disconnect(observer, nullptr, owner, nullptr);
        observer->deleteLater();
    }
}

void AppActivityObserverManager::Private::autoChangePresence(Presence presence)
{
    if (presence == lastPresence)
        return;
    lastPresence = presence;
    if (bridge)
        bridge->setUserPresence(presence, true);
    if (analytics)
        analytics->sendEvent(QStringLiteral("presence_changed"),
                             {{QStringLiteral("presence"), StringConverter<Presence>::toString(presence)}});
}

AppActivityObserverManager::AppActivityObserverManager(QObject *parent)
    : QObject(parent)
    , d(new Private)
{
    d->owner = this;
    setObjectName(QStringLiteral("AppActivityObserverManager"));
    d->handler = CurrentUserHandler::self();
    d->analytics = FeaturesGlobalAccess::feature<GAnalyticsManager>(FeatureType::GAnalytics);
    d->bridge = qobject_cast<CurrentUserBridge *>(BridgeGlobalAccess::bridge(BridgeType::CurrentUser));
    connect(SettingsBridge::instance(), &SettingsBridge::presenceOnSystemLockStateChanged, this,
            &AppActivityObserverManager::updateAppSystemLockObserver);
    connect(SettingsBridge::instance(), &SettingsBridge::presenceOnNoActivityStateChanged, this,
            &AppActivityObserverManager::updateAppActivityObserver);
    connect(d->handler, &CurrentUserHandler::presenceChanged, this,
            [this](Presence presence) { d->lastPresence = presence; });
}

AppActivityObserverManager::~AppActivityObserverManager() = default;

AbstractAppActivityObserver *AppActivityObserverManager::observer(ActivityObserverType type) const
{
    return d->observers.value(type);
}

void AppActivityObserverManager::setDataManager(DataManager *)
{
}

void AppActivityObserverManager::save()
{
}

void AppActivityObserverManager::restore()
{
    updateAppSystemLockObserver();
    updateAppActivityObserver();
}

void AppActivityObserverManager::updateAppSystemLockObserver()
{
    const bool on = Settings(Settings::ProfileScope).value(cSystemLock, false).toBool();
    if (!on) {
        d->disable(ActivityObserverType::ScreenLock);
        return;
    }
    if (AbstractAppActivityObserver *observer = d->enable(ActivityObserverType::ScreenLock))
        observer->update();
}

void AppActivityObserverManager::updateAppActivityObserver()
{
    const Settings settings(Settings::ProfileScope);
    const bool beRightBack = settings.value(cPresenceChangeOnBeRightBack, false).toBool();
    const bool notAvailable = settings.value(cPresenceChangeOnNotAvailable, false).toBool();
    if (!beRightBack && !notAvailable) {
        d->disable(ActivityObserverType::Inactivity);
        return;
    }
    auto *observer = qobject_cast<AppActivityObserver *>(d->enable(ActivityObserverType::Inactivity));
    if (!observer)
        return;
    observer->setBeRightBackInterval(beRightBack ? settings.value(cPresenceChangeOnBeRightBackInterval, 1).toInt() : 0);
    observer->setNotAvailableInterval(notAvailable ? settings.value(cPresenceChangeOnNotAvailableInterval, 1).toInt()
                                                   : 0);
    observer->update();
}
