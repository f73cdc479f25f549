#pragma once

#include "core/basicerror.h"
#include "data/presence/presence.h"

#include <QObject>

class CstaWrapper;
class WebRequestManager;

// Requests about other users: the favourite mark over the PBX link, the
// presence and presence note over the PBX web commands. GUI thread.
class UserRequestHandler : public QObject
{
    Q_OBJECT

public:
    // Neither is owned; either may be null (nothing is sent then).
    UserRequestHandler(CstaWrapper *cstaWrapper, WebRequestManager *webRequestManager, QObject *parent = nullptr);

    void setUserFavorite(const QString &id, bool favorited);
    void setUserPresence(const QString &id, Presence presence);
    void setUserPresenceNote(const QString &id, const QString &presenceNote);

signals:
    void errorOccurred(const BasicError &error);

private:
    void runCommand(const QString &command, const QJsonObject &body);

    CstaWrapper *m_wrapper;
    WebRequestManager *m_webRequestManager;
};
