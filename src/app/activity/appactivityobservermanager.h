#pragma once

#include "app/activity/appactivityobserver.h"

#include "ui/pages/page/uiobjectinterface.h"

#include <QObject>

#include <memory>

// Changes the current user's presence on their behalf as the profile's
// settings ask: Not Available while the screen is locked, Be Right Back and
// then Not Available after inactivity. Each change goes to the PBX marked as
// automatic through the current-user bridge and is reported to usage
// analytics as "presence_changed". Owns at most one observer of each kind,
// present only while its setting is on. GUI thread.
class AppActivityObserverManager : public QObject, public UIObjectInterface
{
    Q_OBJECT

public:
    explicit AppActivityObserverManager(QObject *parent = nullptr);
    ~AppActivityObserverManager() override;

    // The observer of a kind; null while its setting is off.
    AbstractAppActivityObserver *observer(ActivityObserverType type) const;

    void setDataManager(DataManager *manager) override;
    void save() override;
    // Applies the lock setting, then the inactivity settings.
    void restore() override;

public slots:
    void updateAppSystemLockObserver();
    void updateAppActivityObserver();

private:
    class Private;
    std::unique_ptr<Private> d;
};
