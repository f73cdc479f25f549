#include "data/users/useraccumulativechangehandler.h"

#include "data/users/usercstalistener.h"

void UserAccumulativeAdded::apply(QList<User> &users)
{
    for (const User &user : users) {
        if (user.id == m_user.id)
            return;
    }
    users.append(m_user);
}

void UserAccumulativeSingleChange::apply(QList<User> &users)
{
    for (User &user : users) {
        if (user.id == m_id) {
            apply(user);
            return;
        }
    }
}

void UserAccumulativeStatusChanged::apply(User &user)
{
    user.clients = m_details.clients;
    user.status = m_details.status;
    user.presence = m_details.presence;
    user.presenceNote = m_details.presenceNote;
    if (m_details.agentPresence)
        user.agentPresence = m_details.agentPresence;
}

void UserAccumulativeRemoved::apply(QList<User> &users)
{
    for (int i = 0; i < users.size(); ++i) {
        if (users.at(i).id == m_id) {
            users.removeAt(i);
            return;
        }
    }
}

UserAccumulativeChangeHandler::UserAccumulativeChangeHandler(QObject *parent)
    : QObject(parent)
{
}

UserAccumulativeChangeHandler::~UserAccumulativeChangeHandler() = default;

void UserAccumulativeChangeHandler::setEnabled(bool enabled)
{
    if (m_enabled == enabled)
        return;
    m_enabled = enabled;
    if (enabled)
        connectListener();
    else
        disconnectListener();
}

void UserAccumulativeChangeHandler::setListener(UserCSTAListener *listener)
{
    if (m_listener == listener)
        return;
    if (m_listener) {
        disconnect(m_destroyedConnection);
        disconnectListener();
    }
    m_listener = listener;
    if (m_listener) {
        m_destroyedConnection = connect(m_listener, &QObject::destroyed, this, [this] {
            m_listener = nullptr;
            m_connections.clear();
        });
        if (m_enabled)
            connectListener();
    }
}

void UserAccumulativeChangeHandler::connectListener()
{
    if (!m_listener || !m_connections.isEmpty())
        return;
    UserCSTAListener *l = m_listener;
    m_connections << connect(l, &UserCSTAListener::userAdded, this, [this](const User &user) {
        m_changes.push_back(std::make_unique<UserAccumulativeAdded>(user));
    });
    m_connections << connect(l, &UserCSTAListener::userChanged, this, [this](const User &user) {
        m_changes.push_back(std::make_unique<UserAccumulativeChanged>(user));
    });
    m_connections << connect(l, &UserCSTAListener::userStatusChanged, this,
                             [this](const QString &id, const UserStatusDetails &details) {
                                 m_changes.push_back(std::make_unique<UserAccumulativeStatusChanged>(id, details));
                             });
    m_connections << connect(l, &UserCSTAListener::userFavoriteChanged, this,
                             [this](const QString &id, bool favorite) {
                                 m_changes.push_back(std::make_unique<UserAccumulativeFavoriteChanged>(id, favorite));
                             });
    m_connections << connect(l, &UserCSTAListener::userRemoved, this, [this](const QString &id) {
        m_changes.push_back(std::make_unique<UserAccumulativeRemoved>(id));
    });
}

void UserAccumulativeChangeHandler::disconnectListener()
{
    for (const QMetaObject::Connection &connection : qAsConst(m_connections))
        disconnect(connection);
    m_connections.clear();
}

void UserAccumulativeChangeHandler::apply(QList<User> &users)
{
    auto changes = std::move(m_changes);
    m_changes.clear();
    for (const auto &change : changes)
        change->apply(users);
}

void UserAccumulativeChangeHandler::invalidate()
{
    while (!m_changes.empty())
        m_changes.pop_back(); // newest first
}
