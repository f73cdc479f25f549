#include "ui/core/handlers/displaylocation.h"

#include <QCoreApplication>

namespace {

struct Entry
{
    int value;
    const char *name;
    const char *text;
};

const Entry entries[] = {
    {DisplayLocation::TopLeft, "topLeft", QT_TRANSLATE_NOOP("QObject", "Top left")},
    {DisplayLocation::TopRight, "topRight", QT_TRANSLATE_NOOP("QObject", "Top right")},
    {DisplayLocation::TopCenter, "topCenter", QT_TRANSLATE_NOOP("QObject", "Top center")},
    {DisplayLocation::BottomLeft, "bottomLeft", QT_TRANSLATE_NOOP("QObject", "Bottom left")},
    {DisplayLocation::BottomRight, "bottomRight", QT_TRANSLATE_NOOP("QObject", "Bottom right")},
    {DisplayLocation::BottomCenter, "bottomCenter", QT_TRANSLATE_NOOP("QObject", "Bottom center")},
};

const Entry *entryFor(int value)
{
    for (const Entry &entry : entries) {
        if (entry.value == value)
            return &entry;
    }
    return nullptr;
}

} // namespace

DisplayLocation DisplayLocation::fromString(const QString &text)
{
    for (const Entry &entry : entries) {
        if (text == QLatin1String(entry.name))
            return fromValue(entry.value);
    }
    return DisplayLocation(TopRight);
}

DisplayLocation DisplayLocation::fromValue(int value)
{
    DisplayLocation location;
    location.value = entryFor(value) ? value : int(TopRight);
    return location;
}

QString DisplayLocation::toString() const
{
    const Entry *entry = entryFor(value);
    return entry ? QString::fromLatin1(entry->name) : QString();
}

QString toUIString(DisplayLocation location)
{
    const Entry *entry = entryFor(location.value);
    return entry ? QCoreApplication::translate("QObject", entry->text) : QString();
}
