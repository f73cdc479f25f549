#include "core/durationtools.h"

#include <QCoreApplication>
#include <QStringList>

namespace {

const DurationUnit unitOrder[] = {DurationUnit::Day, DurationUnit::Hour, DurationUnit::Minute, DurationUnit::Second,
                                  DurationUnit::Millisecond};

qint64 leadingValue(qint64 ms, DurationUnit unit)
{
    switch (unit) {
    case DurationUnit::Day:
        return ms / 86400000;
    case DurationUnit::Hour:
        return ms / 3600000;
    case DurationUnit::Minute:
        return ms / 60000;
    case DurationUnit::Second:
        return ms / 1000;
    case DurationUnit::Millisecond:
        return ms;
    }
    return 0;
}

qint64 componentValue(qint64 ms, DurationUnit unit)
{
    switch (unit) {
    case DurationUnit::Day:
        return ms / 86400000;
    case DurationUnit::Hour:
        return (ms / 3600000) % 24;
    case DurationUnit::Minute:
        return (ms / 60000) % 60;
    case DurationUnit::Second:
        return (ms / 1000) % 60;
    case DurationUnit::Millisecond:
        return ms % 1000;
    }
    return 0;
}

QString padded(qint64 value, int width)
{
    return QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0'));
}

} // namespace

QString durationUnitToShortUIString(DurationUnit unit)
{
    switch (unit) {
    case DurationUnit::Millisecond:
        return QCoreApplication::translate("QObject", "msec");
    case DurationUnit::Second:
        return QCoreApplication::translate("QObject", "sec");
    case DurationUnit::Minute:
        return QCoreApplication::translate("QObject", "min");
    case DurationUnit::Hour:
        return QCoreApplication::translate("QObject", "h");
    case DurationUnit::Day:
        return QCoreApplication::translate("QObject", "d");
    }
    return QString();
}

QString durationUnitToUIString(DurationUnit unit)
{
    switch (unit) {
    case DurationUnit::Millisecond:
        return QCoreApplication::translate("QObject", "millisecond(s)");
    case DurationUnit::Second:
        return QCoreApplication::translate("QObject", "second(s)");
    case DurationUnit::Minute:
        return QCoreApplication::translate("QObject", "minute(s)");
    case DurationUnit::Hour:
        return QCoreApplication::translate("QObject", "hour(s)");
    case DurationUnit::Day:
        return QCoreApplication::translate("QObject", "day(s)");
    }
    return QString();
}

QString durationToString(const Duration &duration, DurationUnits units, int maxParts,
                         QString (*unitText)(DurationUnit))
{
    const qint64 ms = duration.count();
    if (maxParts == 0 || ms < 0 || !units)
        return QString();
    DurationUnits remaining = units;
    QStringList words;
    int parts = 0;
    for (DurationUnit unit : unitOrder) {
        if (!units.testFlag(unit))
            continue;
        remaining &= ~DurationUnits(unit);
        const bool written = parts > 0;
        const qint64 value = written ? componentValue(ms, unit) : leadingValue(ms, unit);
        if (value < 1 && (written || remaining))
            continue;
        words << QString::number(value) << (unitText ? unitText(unit) : QString());
        ++parts;
        if ((maxParts > 0 && parts >= maxParts) || !remaining)
            break;
    }
    return words.join(QLatin1Char(' '));
}

QString dynamicDurationToString(const Duration &duration, DurationUnit paddedFrom, DurationUnits options)
{
    const qint64 ms = duration.count();
    if (ms < 0)
        return QString();
    QStringList fields;
    if (ms >= 3600000) {
        const qint64 hours = ms / 3600000;
        fields << (int(paddedFrom) >= int(DurationUnit::Hour) ? padded(hours, 2) : QString::number(hours));
    }
    for (DurationUnit unit : {DurationUnit::Minute, DurationUnit::Second}) {
        const qint64 value = componentValue(ms, unit);
        const bool pad = int(unit) <= int(paddedFrom) || !fields.isEmpty();
        fields << (pad ? padded(value, 2) : QString::number(value));
    }
    QString text = fields.join(QLatin1Char(':'));
    if (options.testFlag(DurationUnit::Millisecond))
        text = QStringLiteral("%1.%2").arg(text, padded(ms % 1000, 3));
    return text;
}
