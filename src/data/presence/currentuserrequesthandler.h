#pragma once

#include "core/basicerror.h"
#include "data/presence/presence.h"

#include <QObject>
#include <QPointer>

#include <string>

class CstaWrapper;
class CurrentUserManager;

// The new content of the user's own directory entry; all five are sent.
struct CurrentUserChangeValues
{
    QString firstName;
    QString lastName;
    QString homePhone;
    QString mobilePhone;
    QString email;
};

// The same as UTF-8 for the PBX link.
struct CurrentUserCSTAChangeValues
{
    std::string firstName;
    std::string lastName;
    std::string homePhone;
    std::string mobilePhone;
    std::string email;
};

namespace CurrentUserCSTAConversion {
CurrentUserCSTAChangeValues toCSTAType(const CurrentUserChangeValues &values);
}

// Sends the user's own changes over the PBX link. Completions run on the
// PBX worker thread and only emit errorOccurred (PBX texts only).
class CurrentUserCSTARequestHandler : public QObject
{
    Q_OBJECT

public:
    explicit CurrentUserCSTARequestHandler(CstaWrapper *wrapper, QObject *parent = nullptr);

    void changeUser(const CurrentUserChangeValues &values);
    // The presence's stored text: "NotAvaliable" for NotAvailable.
    void setUserPresence(Presence presence, bool automatic);
    void setUserPresenceNote(const QString &note);
    void removeUserImage();

signals:
    void errorOccurred(const BasicError &error);

private:
    CstaWrapper *m_wrapper; // not owned
};

// Drops presence and note requests that change nothing, logs, and passes the
// rest on. GUI thread: the link handler's errors arrive here queued.
class CurrentUserRequestHandler : public QObject
{
    Q_OBJECT

public:
    explicit CurrentUserRequestHandler(CstaWrapper *wrapper, QObject *parent = nullptr);

    void changeUser(const CurrentUserChangeValues &values);
    void setUserPresence(Presence presence, bool automatic);
    void setUserPresenceNote(const QString &note);
    void removeUserImage();

signals:
    void errorOccurred(const BasicError &error);

private:
    CurrentUserCSTARequestHandler *m_cstaHandler; // child
};

// What the views hold: forwards to the current user manager. Nothing changes
// here; the PBX reports the change back through the user model.
class CurrentUserBridge : public QObject
{
    Q_OBJECT

public:
    explicit CurrentUserBridge(CurrentUserManager *manager, QObject *parent = nullptr);

    void changeUser(const CurrentUserChangeValues &values);
    void setUserPresence(Presence presence, bool automatic);
    void setUserPresenceNote(const QString &note);
    void removeUserImage();

private:
    QPointer<CurrentUserManager> m_manager;
};
