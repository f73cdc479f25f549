#include "data/messagestore/activity.h"

#include <iterator>

namespace {

struct FlagName
{
    ActivityStateFlag flag;
    const char *name;
};

const FlagName flagNames[] = {
    {ActivityStateFlag::Incoming, "Incoming"}, {ActivityStateFlag::Outgoing, "Outgoing"},
    {ActivityStateFlag::Missed, "Missed"},     {ActivityStateFlag::SentToVm, "SentToVm"},
    {ActivityStateFlag::System, "System"},     {ActivityStateFlag::Edited, "Edited"},
    {ActivityStateFlag::Draft, "Draft"},
};

} // namespace

QString StringConverter<ActivityProvider>::toString(ActivityProvider provider)
{
    return provider == ActivityProvider::SMS ? QStringLiteral("SMS") : QString();
}

ActivityProvider StringConverter<ActivityProvider>::fromString(const QString &text)
{
    return text == QLatin1String("SMS") ? ActivityProvider::SMS : ActivityProvider::None;
}

QString StringConverter<ActivityStateFlag>::toString(ActivityStateFlag flag)
{
    for (const FlagName &entry : flagNames) {
        if (entry.flag == flag)
            return QString::fromLatin1(entry.name);
    }
    return QString();
}

ActivityStateFlag StringConverter<ActivityStateFlag>::fromString(const QString &text)
{
    for (const FlagName &entry : flagNames) {
        if (text == QLatin1String(entry.name))
            return entry.flag;
    }
    return ActivityStateFlag(0);
}
