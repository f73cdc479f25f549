#pragma once

#include "ui/windows/uiactivationbridge.h"

#include <QObject>
#include <QPointer>

class DataManager;
struct UserNotification;

// Acts on the user's click on a presence alert: opens the chat with the
// colleague the alert named and brings the main window forward. The
// notification centre that shows the alerts hands each answered one to
// receive() once it exists. GUI thread.
class UserNotificationResultTracker : public QObject
{
    Q_OBJECT

public:
    explicit UserNotificationResultTracker(QObject *parent = nullptr);

    // Takes the activation bridge from the hub's bridges, else from the
    // process-wide registry; nothing happens without one.
    void setDataManager(DataManager *dataManager);
    // Not owned.
    void setActivationBridge(UiActivationBridge *bridge) { m_activation = bridge; }

    void receive(const UserNotification &notification);

private:
    QPointer<UiActivationBridge> m_activation; // not owned
};
