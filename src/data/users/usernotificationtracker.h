#pragma once

#include <QAbstractItemModel>
#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QVariantMap>

// What a feature hands the notification centre.
struct UserNotification
{
    enum EventType : qint32 { PresenceChanged = 9 };

    bool alertWindow = false;
    EventType eventType = PresenceChanged;
    QString key; // the user id
    QString title;
    QString text;
    QPixmap image;
    QVariantMap extra;
};

// Watches the presence column of the user model and raises one notification
// when a colleague reaches a presence his entry in the presence alerts book
// asks for; the entry is then struck, so it fires once. Never for the
// logged-in user himself. The notification centre is not built yet: it
// connects to notify when it comes. GUI thread.
class UserNotificationTracker : public QObject
{
    Q_OBJECT

public:
    explicit UserNotificationTracker(QObject *parent = nullptr);

    // The user model (not owned); the data hub's model registry hands it
    // over once it exists.
    void setModel(QAbstractItemModel *model);

signals:
    void notify(const UserNotification &notification);

private:
    void dataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight);

    QPointer<QAbstractItemModel> m_model;
    QMetaObject::Connection m_connection;
};
Q_DECLARE_METATYPE(UserNotification)
