#pragma once

#include "connection/callbacks/cstacallbacksconnector.h"
#include "connection/kiv/abstractitemmanager.h"

#include <QList>

class CstaWrapper;
class UserManager;
class WebRequestManager;

namespace SQLite {
class Database;
}

// The directory as one of the session's item managers: the session drives
// the user manager's lifecycle through it (stored copy after login, PBX load
// when the monitor is ready, keep on a lost link, empty at logout) and waits
// for its readiness during a data load. The session's data-load timer giving
// up (a forced Local) shows what the directory has. GUI thread.
class UserItemManager : public AbstractItemManager
{
    Q_OBJECT

public:
    // The user manager is a child; nothing else is owned.
    UserItemManager(CstaWrapper *cstaWrapper, WebRequestManager *webRequestManager, SQLite::Database *database,
                    SQLite::Database *oldDatabase, QObject *parent = nullptr);
    ~UserItemManager() override;

    UserManager *userManager() const { return m_manager; }
    // Another connector of the directory's PBX events (the profiles follow
    // the directory); before the session installs this manager. Not owned.
    void addCallbacksConnector(CSTACallbacksConnector *connector);

    CSTACallbacksConnector *callbacksConnector() const override;
    QAbstractItemModel *model() const override;
    void restoreLocal() override;
    void restore() override;
    void resetOnConnectionLost() override;
    void reset() override;

private:
    // The directory's listener, then every added connector.
    class Connectors : public CSTACallbacksConnector
    {
    public:
        void connectCallbacks(_CSTACallbacks &callbacks) override;
        QList<CSTACallbacksConnector *> connectors; // not owned
    };

    void followManager();
    void readyTypeSet(ReadyType type);

    UserManager *m_manager; // child
    Connectors m_connectors;
};
