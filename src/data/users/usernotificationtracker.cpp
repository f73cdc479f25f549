#include "data/users/usernotificationtracker.h"

#include "app/base/settings/settings.h"
#include "app/base/settings/settingskeys.h"
#include "data/presence/currentuserhandler.h"
#include "data/presence/presence.h"
#include "data/presence/presencealertsmanager.h"

namespace {
enum Columns { IdColumn = 0, NameColumn = 7, ImageColumn = 15, PresenceColumn = 20 };
}

UserNotificationTracker::UserNotificationTracker(QObject *parent)
    : QObject(parent)
{
    connect(this, &UserNotificationTracker::notify, PresenceAlertsManager::instance(),
            [](const UserNotification &notification) {
                PresenceAlertsManager::instance()->removeFromAlertsBook(notification.key);
            });
}

void UserNotificationTracker::setModel(QAbstractItemModel *model)
{
    disconnect(m_connection);
    m_model = model;
    if (model)
        m_connection = connect(model, &QAbstractItemModel::dataChanged, this,
                               [this](const QModelIndex &topLeft, const QModelIndex &bottomRight) {
                                   dataChanged(topLeft, bottomRight);
                               });
}

void UserNotificationTracker::dataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight)
{
    // The presence column alone; only the first row of the region.
    if (topLeft.column() != PresenceColumn || bottomRight.column() != PresenceColumn)
        return;
    const QAbstractItemModel *model = topLeft.model();
    const auto cell = [&](int column, int role = Qt::DisplayRole) {
        return model->index(topLeft.row(), column, topLeft.parent()).data(role);
    };
    const QString id = cell(IdColumn).toString();
    if (id == CurrentUserInfo::id())
        return;
    QVariantMap book = Settings(Settings::ProfileScope).value(cAlertPresenceBook).toMap();
    const auto entry = book.constFind(id);
    if (entry == book.constEnd())
        return;
    const QStringList wished = entry->toStringList();
    if (wished.isEmpty())
        return;
    const Presence presence = cell(PresenceColumn).value<Presence>();
    const Presence masked = maskedPresence(presence);
    const bool fires = wished.contains(StringConverter<Presence>::toString(presence))
        || (masked != presence && wished.contains(StringConverter<Presence>::toString(masked)));
    if (!fires)
        return;
    book.remove(id);
    {
        // Closed (written) before the manager saves its own copy.
        Settings settings(Settings::ProfileScope);
        settings.setValue(cAlertPresenceBook, book);
    }

    UserNotification notification;
    notification.key = id;
    notification.title = cell(NameColumn).toString();
    notification.text = presenceToMaskedUIString(presence);
    notification.image = cell(ImageColumn, Qt::DecorationRole).value<QPixmap>();
    emit notify(notification);
}
