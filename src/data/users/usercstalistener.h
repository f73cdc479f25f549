#pragma once

#include "connection/callbacks/cstacallbacksconnector.h"
#include "core/syncoperationresult.h"
#include "data/users/usertypes.h"

#include <QObject>

class UserAccumulativeLoader;

using UsersLoadResult = SyncOperationResult<QList<User>, BasicError>;
Q_DECLARE_METATYPE(UsersLoadResult)

// Turns the PBX's directory events into Qt signals. The six callbacks run on
// the PBX worker thread, convert there and emit from there; receivers in the
// GUI thread get them queued, in order. usersLoaded passes on the loader's
// full load and is emitted on the GUI thread.
class UserCSTAListener : public QObject, public CSTACallbacksConnector
{
    Q_OBJECT

public:
    explicit UserCSTAListener(UserAccumulativeLoader *loader, QObject *parent = nullptr);
    ~UserCSTAListener() override;

    // GUI thread, each time the callback table is built.
    void connectCallbacks(_CSTACallbacks &callbacks) override;

signals:
    void usersLoaded(const UsersLoadResult &result);
    void userAdded(const User &user);
    void userChanged(const User &user);
    void userStatusChanged(const QString &id, const UserStatusDetails &details);
    void userFavoriteChanged(const QString &id, bool favorite);
    void userRemoved(const QString &id);
};
