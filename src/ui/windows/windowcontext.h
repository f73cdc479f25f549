#pragma once

#include "ui/pages/quicksearch/quicksearchheaderwidget.h"

#include <QModelIndexList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>

#include <functional>

class AnalyticsEventSink;
class ApplicationBridge;
class ConnectionBridge;
class CurrentUserBridge;
class DataManager;
class DeviceBridge;
class PageActivationAdapter;
class QAbstractItemModel;
class UiActivationBridge;
class UiActivationCenter;
class WindowBridge;

// What the windows take from the data hub: its bridges and its readiness.
// The application shell fills one from the hub's bridge table and hands it to
// the window manager once; a bridge left null only leaves its connections
// out. The settings and login bridges are reached by their signals
// ("generalChanged()", "loggedOut()") so this library need not know their
// classes. Not owned by anyone here; GUI thread.
class WindowContext : public QObject
{
    Q_OBJECT
public:
    explicit WindowContext(QObject *parent = nullptr)
        : QObject(parent)
    {
    }

    QPointer<ApplicationBridge> applicationBridge; // Bridge type 0.
    QPointer<ConnectionBridge> connectionBridge;   // Bridge type 2.
    QPointer<WindowBridge> windowBridge;           // Bridge type 4.
    QPointer<UiActivationBridge> activationBridge; // Bridge type 5.
    QPointer<UiActivationCenter> activationCenter; // Feature type 5.
    QPointer<QObject> settingsBridge;              // Bridge type 9: generalChanged().
    QPointer<QObject> missingActivitiesBridge;     // Bridge type 10: totalChanged(int).
    QPointer<QObject> loginBridge;                 // Bridge type 11: loggedOut().
    QPointer<DataManager> dataManager;             // The hub itself, for the pages.
    QPointer<CurrentUserBridge> currentUserBridge; // The user's own presence and note.
    QPointer<QAbstractItemModel> userModel;        // The user directory (avatars).
    QPointer<QAbstractItemModel> contactModel;     // The quick search's suggestions.
    // What the quick search hands on (a call, a page, analytics).
    QuickSearchServices quickSearchServices;

    // The call user interface's page activation: its requests to bring the
    // page of a call's party forward or to hand an open page its call, and
    // the calls that belong to a page (page type, party key). Empty while
    // the call user interface is missing.
    QPointer<PageActivationAdapter> callActivator;
    std::function<QModelIndexList(int pageType, const QString &partyKey)> callIndexes;

    // Usage analytics (event name, parameters); empty while the feature is
    // missing.
    std::function<void(const QString &, const QVariantMap &)> sendAnalyticsEvent;
    // Where the data layer's views (the presence menu) report their events;
    // null while the feature is missing. Not owned; lives as long as this.
    AnalyticsEventSink *analyticsSink = nullptr;

    bool isReady() const { return ready; }
    // The hub's readiness; readyDidChange is emitted on every change.
    void setReady(bool value)
    {
        if (ready == value)
            return;
        ready = value;
        emit readyDidChange(ready);
    }

    // The current user's name and the PBX server address, for the main
    // window's title.
    QString userName() const { return user; }
    QString serverAddress() const { return server; }
    void setUser(const QString &name, const QString &address)
    {
        if (name == user && address == server)
            return;
        user = name;
        server = address;
        emit userChanged();
    }

signals:
    void readyDidChange(bool ready);
    void userChanged();

private:
    bool ready = false;
    QString user;
    QString server;
};
