#pragma once

#include "core/readyqobject.h"
#include "data/presence/currentuserhandler.h"
#include "data/presence/currentuserrequesthandler.h"

#include <QAbstractItemModel>
#include <QObject>

class CstaWrapper;
class CurrentUserImageUploader;
class KivAbstractLoginManager;
class ModelItemIdentity;

// Follows the user model's row of the id it is given and reports the whole
// row when it is found and each shown field when it changes. GUI thread.
class CurrentUserModelListener : public QObject
{
    Q_OBJECT

public:
    explicit CurrentUserModelListener(QObject *parent = nullptr);

    QString userID() const;
    void setUserID(const QString &id);
    QAbstractItemModel *model() const;
    void setModel(QAbstractItemModel *model);

signals:
    void userChanged(const CurrentCoreUser &user);
    void userNameChanged(const QString &name);
    void userExtensionChanged(const QString &extension);
    void userKivIDChanged(const KivID &kivID);
    void userPresenceChanged(Presence presence);
    void userPresenceNoteChanged(const QString &presenceNote);
    void userDepartmentIDChanged(const QString &departmentID);

private:
    void modelIndexChanged(const QModelIndex &index);
    void modelIndexDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight);
    QVariant cell(const QModelIndex &index, int column) const;

    ModelItemIdentity *m_identity; // child
};

// Keeps the current user handler in step with the PBX: the login fills the
// identity, the user's own row in the user model the rest; the user's own
// changes go to the PBX and come back through the row. GUI thread.
class CurrentUserManager : public ReadyQObject
{
    Q_OBJECT

public:
    // Nothing is owned; the wrapper may be null (nothing is sent then).
    CurrentUserManager(CstaWrapper *wrapper, KivAbstractLoginManager *loginManager, QAbstractItemModel *userModel,
                       QObject *parent = nullptr);
    ~CurrentUserManager() override;

    CurrentUserImageUploader *imageUploader() const { return m_uploader; }
    CurrentUserModelListener *listener() const { return m_listener; }

    void changeUser(const CurrentUserChangeValues &values);
    void setUserPresence(Presence presence, bool automatic);
    void setUserPresenceNote(const QString &note);
    void removeUserImage();
    void setUserPassword(const QString &password);

    void restore();
    void resetOnConnectionLost();
    void reset();

private:
    bool checkReady(const char *where) const;
    void causeError(const BasicError &error);
    void userChanged(const CurrentCoreUser &user);

    KivAbstractLoginManager *m_loginManager; // not owned
    CurrentUserRequestHandler *m_requests; // child
    CurrentUserModelListener *m_listener; // child
    CurrentUserImageUploader *m_uploader; // child
    CurrentUserHandler *m_handler; // process-wide
};
