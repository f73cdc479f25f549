#pragma once

#include "core/stringconverter.h"

#include <QFlags>
#include <QMetaType>
#include <QString>

// What an entry of the recent activity is, as far as the message store
// makes and reads them: a message or a file, its direction and marks, and
// the channel it came through.
enum class ActivityType : qint32 {
    Undefined = 0,
    Call = 1,
    ConferenceCall = 2,
    Fax = 3,
    Message = 4,
    File = 5,
};

enum class ActivityStateFlag : qint32 {
    Incoming = 1,
    Outgoing = 2,
    Missed = 4,
    SentToVm = 8,
    System = 16,
    Edited = 32,
    Draft = 64,
};
Q_DECLARE_FLAGS(ActivityStateFlags, ActivityStateFlag)
Q_DECLARE_OPERATORS_FOR_FLAGS(ActivityStateFlags)

// 0: the chat channel itself.
enum class ActivityProvider : qint32 {
    None = 0,
    SMS = 1,
};

struct Activity
{
    ActivityType type = ActivityType::Undefined;
    ActivityStateFlags state;
    ActivityProvider provider = ActivityProvider::None;

    friend bool operator==(const Activity &a, const Activity &b)
    {
        return a.type == b.type && a.state == b.state && a.provider == b.provider;
    }
    friend bool operator!=(const Activity &a, const Activity &b) { return !(a == b); }
};

// The short identity of an activity.
struct ActivityInfo
{
    QString id;
    ActivityType type = ActivityType::Undefined;
    ActivityProvider provider = ActivityProvider::None;

    friend bool operator==(const ActivityInfo &a, const ActivityInfo &b)
    {
        return a.id == b.id && a.type == b.type && a.provider == b.provider;
    }
};

// "SMS" for the SMS provider, an empty text for none; any other text reads
// as none.
template<>
struct StringConverter<ActivityProvider>
{
    static QString toString(ActivityProvider provider);
    static ActivityProvider fromString(const QString &text);
};

// "Incoming", "Outgoing", "Missed", "SentToVm", "System", "Edited", "Draft";
// exact texts only, 0 for any other.
template<>
struct StringConverter<ActivityStateFlag>
{
    static QString toString(ActivityStateFlag flag);
    static ActivityStateFlag fromString(const QString &text);
};

Q_DECLARE_METATYPE(ActivityProvider)
Q_DECLARE_METATYPE(Activity)
Q_DECLARE_METATYPE(ActivityInfo)
