#include "app/base/instance/localsession.h"

#include "app/base/instance/appmanager.h"

LocalSessionKey::LocalSessionKey(const QString &loginName, const QString &host)
{
    if (!loginName.isEmpty() && !host.isEmpty())
        m_key = QStringLiteral("vesto_%1_%2").arg(loginName, host);
}

class LocalSessionPrivate
{
public:
    explicit LocalSessionPrivate(LocalSession *q)
        : manager(new AppManager(q))
    {
    }

    AppManager *manager; // Owned by the public object (child).
    LocalSessionKey key;
};

LocalSession::LocalSession(QObject *parent)
    : QObject(parent)
    , d(new LocalSessionPrivate(this))
{
}

LocalSession::~LocalSession()
{
    release();
    delete d;
}

bool LocalSession::request(const LocalSessionKey &key)
{
    if (key.isEmpty())
        return false;
    if (key == d->key)
        return true;
    if (!d->manager->setKey(key.toString(), true))
        return false;
    d->key = key;
    return true;
}

void LocalSession::release()
{
    if (d->key.isEmpty())
        return;
    d->key = LocalSessionKey();
    d->manager->setKey(QString(), false);
}

bool LocalSession::canRequest(const LocalSessionKey &key) const
{
    if (key.isEmpty())
        return false;
    if (key == d->key)
        return true;
    return !d->manager->otherSessionActive(key.toString());
}

LocalSessionKey LocalSession::key() const
{
    return d->key;
}
