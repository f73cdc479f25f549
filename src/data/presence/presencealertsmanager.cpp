#include "data/presence/presencealertsmanager.h"

#include "app/base/settings/settings.h"
#include "app/base/settings/settingskeys.h"

PresenceAlertsManager *PresenceAlertsManager::instance()
{
    static PresenceAlertsManager *manager = new PresenceAlertsManager;
    return manager;
}

PresenceAlertsManager::PresenceAlertsManager(QObject *parent)
    : QObject(parent)
{
}

void PresenceAlertsManager::insertToAlertsBook(const QString &id, const QStringList &presences)
{
    if (id.isEmpty())
        return;
    if (presences.isEmpty())
        m_book.remove(id);
    else
        m_book.insert(id, presences);
    save();
    emit alertPresenceBookChanged();
}

void PresenceAlertsManager::insertToAlertsBook(const Book &book)
{
    if (book == m_book)
        return;
    m_book = book;
    save();
    emit alertPresenceBookChanged();
}

void PresenceAlertsManager::removeFromAlertsBook(const QString &id)
{
    if (id.isEmpty())
        return;
    m_book.remove(id);
    save();
    emit alertPresenceBookChanged();
}

void PresenceAlertsManager::removeOldFromAlertsBook(const QStringList &ids)
{
    if (ids.isEmpty())
        return;
    for (const QString &id : ids)
        m_book.remove(id);
    save();
}

void PresenceAlertsManager::save()
{
    QVariantMap map;
    for (auto it = m_book.cbegin(); it != m_book.cend(); ++it)
        map.insert(it.key(), QVariant(it.value()));
    Settings settings(Settings::ProfileScope);
    settings.setValue(cAlertPresenceBook, map);
}

void PresenceAlertsManager::restore()
{
    m_book.clear();
    const QVariantMap map = Settings(Settings::ProfileScope).value(cAlertPresenceBook).toMap();
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        m_book.insert(it.key(), it.value().toStringList());
    emit alertPresenceBookChanged();
}
