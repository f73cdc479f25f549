#pragma once

#include "data/users/usertypes.h"
#include "storage/database/databasemanager.h"

#include <QList>
#include <QStringList>

class UserDatabaseManagerPrivate;

// The table "user" of the local database: the core part of every directory
// user, so the directory shows at the next start before the PBX answers.
// Reads run on the calling thread, writes on the database worker thread in
// the order they were made. Every operation is refused, with a warning,
// while the store is not ready. GUI thread.
class UserDatabaseManager : public DatabaseManager
{
    Q_OBJECT

public:
    // Neither database is owned. oldDatabase is the file of the previous
    // layout, read once to take over its local users.
    UserDatabaseManager(SQLite::Database *database, SQLite::Database *oldDatabase, QObject *parent = nullptr);
    ~UserDatabaseManager() override;

    QList<CoreUser> users() const;

    void setUsers(const QList<CoreUser> &users);
    void addUser(const CoreUser &user);
    void addUsers(const QList<CoreUser> &users);
    void updateUser(const CoreUser &user);
    void updateUsers(const QList<CoreUser> &users);
    void removeUser(const QString &id);
    void removeUsers(const QStringList &ids);

    // Makes the users of one source exactly the given list, in one
    // transaction: the rows of that source go, the list is written over any
    // row of the same id. Rows of other sources stay.
    void replaceUsersOfSource(UserSourceType sourceType, const QList<CoreUser> &users);

    void updateUserAttributes(const QString &id, UserAttributes attributes);
    void updateUserKivID(const QString &id, const std::optional<KivID> &kivID);
    void updateUserFirstName(const QString &id, const QString &value);
    void updateUserLastName(const QString &id, const QString &value);
    void updateUserWorkPhoneNumber(const QString &id, const QString &value);
    void updateUserMobilePhoneNumber(const QString &id, const QString &value);
    void updateUserHomePhoneNumber(const QString &id, const QString &value);
    void updateUserDID(const QString &id, const QString &value);
    void updateUserEmail(const QString &id, const QString &value);
    void updateUserImageFile(const QString &id, const QString &value);
    void updateUserDepartmentID(const QString &id, const QString &value);

protected:
    void prepare() override;

private:
    UserDatabaseManagerPrivate *d() const;
    bool checkReady(const char *operation) const;
    void updateColumn(const char *operation, const QString &id, int column, const QVariant &value);
};
