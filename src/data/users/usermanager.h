#pragma once

#include "core/basicerror.h"
#include "data/users/usercstalistener.h"
#include "data/users/usertypes.h"

#include <QObject>

#include <memory>

class CSTACallbacksConnector;
class CstaWrapper;
class UserAccumulativeLoader;
class UserDatabaseManager;
class UserManagerPrivate;
class UserModel;
class UserRequestHandler;
class WebRequestManager;

namespace SQLite {
class Database;
}

// The company directory as the client holds it: every PBX user and the
// local users, in the user model and the user table. Starts from the stored
// copy, merges the PBX address book when it arrives and follows every PBX
// user event. A PBX load replaces only the PBX's own users: local users are
// never lost to it. GUI thread.
class UserManager : public QObject
{
    Q_OBJECT

public:
    enum ReadyType : qint32 {
        NotReady = 0,
        LocalReady = 1, // the stored copy is shown
        KivReady = 2, // the PBX address book is shown
    };
    Q_ENUM(ReadyType)

    // Nothing is owned; the wrapper and web manager may be null.
    UserManager(CstaWrapper *cstaWrapper, WebRequestManager *webRequestManager, SQLite::Database *database,
                SQLite::Database *oldDatabase, QObject *parent = nullptr);
    ~UserManager() override;

    ReadyType readyType() const;
    CSTACallbacksConnector *callbacksConnector() const;
    UserModel *model() const;
    UserCSTAListener *listener() const;
    UserAccumulativeLoader *loader() const;
    UserDatabaseManager *database() const;
    UserRequestHandler *requestHandler() const;

    // Driven by the session: after login with the local data open, when the
    // device monitor is ready, when the link is lost, at logout.
    virtual void restoreLocal();
    virtual void restore();
    virtual void resetOnConnectionLost();
    virtual void reset();
    // The session's data-load timer gave up waiting: show what there is.
    void markLocalReady();

    bool containsUser(const QString &id) const;
    void setUserFavorite(const QString &id, bool favorited);
    void setUserPresence(const QString &id, Presence presence);
    void setUserPresenceNote(const QString &id, const QString &presenceNote);

signals:
    void readyChanged(UserManager::ReadyType type);

private:
    friend class UserManagerPrivate;
    std::unique_ptr<UserManagerPrivate> d;
};
