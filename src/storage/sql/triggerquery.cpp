#include "storage/sql/triggerquery.h"

#include "storage/sql/tablequery.h"

namespace SQLite {

QString toString(TriggerFireType type)
{
    switch (type) {
    case TriggerFireType::Before:
        return QStringLiteral("BEFORE");
    case TriggerFireType::After:
        return QStringLiteral("AFTER");
    case TriggerFireType::InsteadOf:
        return QStringLiteral("INSTEAD OF");
    }
    return QString();
}

QString toString(TriggerEvent event)
{
    switch (event) {
    case TriggerEvent::Delete:
        return QStringLiteral("DELETE");
    case TriggerEvent::Insert:
        return QStringLiteral("INSERT");
    case TriggerEvent::Update:
        return QStringLiteral("UPDATE");
    }
    return QString();
}

QString nameWord(TriggerEvent event)
{
    switch (event) {
    case TriggerEvent::Delete:
        return QStringLiteral("Remove");
    case TriggerEvent::Insert:
        return QStringLiteral("Insert");
    case TriggerEvent::Update:
        return QStringLiteral("Update");
    }
    return QString();
}

QString TriggerFire::toString() const
{
    const QString eventWord = SQLite::toString(event);
    if (eventWord.isEmpty())
        return QString();
    QStringList parts{SQLite::toString(fireType), eventWord};
    if (event == TriggerEvent::Update && !columns.isEmpty()) {
        parts.append(QStringLiteral("OF"));
        parts.append(columns.join(QLatin1Char(',')));
    }
    parts.append(QStringLiteral("ON"));
    parts.append(table);
    if (!condition.empty()) {
        parts.append(QStringLiteral("FOR EACH ROW"));
        parts.append(QStringLiteral("WHEN ") + condition.toString());
    }
    return joinNonEmpty(parts);
}

QString TriggerQuery::create(const TriggerFire &fire, const QString &body, bool temporary,
                             bool ifNotExists) const
{
    return Private::create(QStringLiteral("TRIGGER"), name,
                           temporary ? QStringLiteral("TEMPORARY") : QString(), ifNotExists,
                           {fire.toString(), QStringLiteral("BEGIN"), body, QStringLiteral("END")});
}

QString TriggerQuery::drop(bool ifExists) const
{
    return Private::drop(QStringLiteral("TRIGGER"), name, ifExists);
}

QString triggerName(const TriggerFire &fire, const QString &suffix)
{
    return fire.table + suffix + nameWord(fire.event);
}

} // namespace SQLite
