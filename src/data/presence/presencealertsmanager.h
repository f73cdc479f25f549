#pragma once

#include "core/uiconfigurationinterface.h"

#include <QHash>
#include <QObject>
#include <QStringList>

// The presence alerts book of the logged-in profile: for each watched user
// id, the stored texts of the presences that should alert. Kept in memory
// and under "Alerts/presenceBook" of the profile settings; one for the
// process. GUI thread.
class PresenceAlertsManager : public QObject, public UIConfigurationInterface
{
    Q_OBJECT

public:
    using Book = QHash<QString, QStringList>;

    static PresenceAlertsManager *instance();

    const Book &alertPresenceBook() const { return m_book; }
    void insertToAlertsBook(const QString &id, const QStringList &presences);
    void insertToAlertsBook(const Book &book);
    void removeFromAlertsBook(const QString &id);
    void removeOldFromAlertsBook(const QStringList &ids);

    void save() override;
    void restore() override;

signals:
    void alertPresenceBookChanged();

private:
    explicit PresenceAlertsManager(QObject *parent = nullptr);
    Book m_book;
};
