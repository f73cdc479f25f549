#pragma once

#include "data/users/usertypes.h"

#include <QList>
#include <QObject>
#include <QPointer>

#include <memory>
#include <vector>

class UserCSTAListener;

// One recorded directory event, applied later to a loaded list.
class UserAccumulativeChange
{
public:
    virtual ~UserAccumulativeChange() = default;
    virtual void apply(QList<User> &users) = 0;
};

class UserAccumulativeAdded : public UserAccumulativeChange
{
public:
    explicit UserAccumulativeAdded(const User &user) : m_user(user) {}
    void apply(QList<User> &users) override;

private:
    User m_user;
};

// A change of one user found by id; nothing when the list lacks the id.
class UserAccumulativeSingleChange : public UserAccumulativeChange
{
public:
    explicit UserAccumulativeSingleChange(const QString &id) : m_id(id) {}
    void apply(QList<User> &users) final;
    virtual void apply(User &user) = 0;

private:
    QString m_id;
};

class UserAccumulativeChanged : public UserAccumulativeSingleChange
{
public:
    explicit UserAccumulativeChanged(const User &user) : UserAccumulativeSingleChange(user.id), m_user(user) {}
    using UserAccumulativeSingleChange::apply;
    void apply(User &user) override { user = m_user; }

private:
    User m_user;
};

class UserAccumulativeStatusChanged : public UserAccumulativeSingleChange
{
public:
    UserAccumulativeStatusChanged(const QString &id, const UserStatusDetails &details)
        : UserAccumulativeSingleChange(id), m_details(details)
    {
    }
    using UserAccumulativeSingleChange::apply;
    void apply(User &user) override;

private:
    UserStatusDetails m_details;
};

class UserAccumulativeFavoriteChanged : public UserAccumulativeSingleChange
{
public:
    UserAccumulativeFavoriteChanged(const QString &id, bool favorite)
        : UserAccumulativeSingleChange(id), m_favorite(favorite)
    {
    }
    using UserAccumulativeSingleChange::apply;
    void apply(User &user) override { user.attributes.setFlag(UserAttribute::Favorited, m_favorite); }

private:
    bool m_favorite;
};

class UserAccumulativeRemoved : public UserAccumulativeChange
{
public:
    explicit UserAccumulativeRemoved(const QString &id) : m_id(id) {}
    void apply(QList<User> &users) override;

private:
    QString m_id;
};

// Records the listener's user events while enabled, in arrival order, and
// applies them to a loaded list on request. GUI thread: the listener's
// signals arrive here queued.
class UserAccumulativeChangeHandler : public QObject
{
    Q_OBJECT

public:
    explicit UserAccumulativeChangeHandler(QObject *parent = nullptr);
    ~UserAccumulativeChangeHandler() override;

    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    UserCSTAListener *listener() const { return m_listener; }
    void setListener(UserCSTAListener *listener);

    // Applies and discards every record, in order.
    void apply(QList<User> &users);
    // Discards every record.
    void invalidate();
    int changeCount() const { return int(m_changes.size()); }

private:
    void connectListener();
    void disconnectListener();

    bool m_enabled = false;
    UserCSTAListener *m_listener = nullptr; // not owned
    std::vector<std::unique_ptr<UserAccumulativeChange>> m_changes;
    QList<QMetaObject::Connection> m_connections;
    QMetaObject::Connection m_destroyedConnection;
};
