#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

// The agent roles a call for a forced role ("forceActiveRole=") needs: the
// role model's readiness, a role's id by name or phone number, and the
// roles logged in now. The contact-centre layer installs one in the
// arguments handler; without it a call for a forced role waits. GUI thread.
class AppAgentRoles : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    virtual bool isReady() const = 0;
    // The id of the role with this name, else of the role with this phone
    // number; empty when neither is known.
    virtual QString roleId(const QString &nameOrNumber) const = 0;
    virtual QStringList loggedInRoles() const = 0;

signals:
    void readyChanged(bool ready);
    void loggedInChanged(const QStringList &roles);
};
