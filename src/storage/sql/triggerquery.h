#pragma once

#include "storage/sql/condition.h"
#include "storage/sql/constraint.h"

#include <QString>
#include <QStringList>

// CREATE and DROP TRIGGER, and trigger names.
namespace SQLite {

enum class TriggerFireType : qint32 { Before = 0, After = 1, InsteadOf = 2 };
QString toString(TriggerFireType type);

enum class TriggerEvent : qint32 { Delete = 1, Insert = 2, Update = 3 };
QString toString(TriggerEvent event);
// The word a trigger's name gets for the event: Remove, Insert, Update.
QString nameWord(TriggerEvent event);

struct TriggerFire
{
    TriggerFire() = default;
    TriggerFire(TriggerFireType fireType, TriggerEvent event, const Reference &reference,
                const Condition &condition = Condition())
        : fireType(fireType), event(event), table(reference.table), columns(reference.columns),
          condition(condition)
    {
    }

    TriggerFireType fireType = TriggerFireType::After;
    TriggerEvent event = TriggerEvent::Insert;
    QString table;
    QStringList columns;
    Condition condition;

    // The firing clause; empty when the event has no word.
    QString toString() const;
};

class TriggerQuery
{
public:
    explicit TriggerQuery(const QString &name) : name(name) {}

    // body: one or more complete statements, each ended by ";".
    QString create(const TriggerFire &fire, const QString &body, bool temporary = false,
                   bool ifNotExists = false) const;
    QString drop(bool ifExists = false) const;

    QString name;
};

// <table><suffix><event word>, for example buddyLastInsert.
QString triggerName(const TriggerFire &fire, const QString &suffix);

} // namespace SQLite
