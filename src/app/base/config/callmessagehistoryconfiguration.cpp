#include "app/base/config/callmessagehistoryconfiguration.h"

#include "app/base/api/apiinfohandler.h"
#include "app/base/settings/settings.h"

#include <QDateTime>
#include <QMutex>
#include <QMutexLocker>

const QString TIMESTAMP = QStringLiteral("timestamp");
const QString INTERVAL = QStringLiteral("interval");

namespace CallMessageHistoryConfigurationKeys {
const QString Section = QStringLiteral("History/");
const QString MessageSection = Section + QStringLiteral("messages/");
const QString MessageTimestamp = MessageSection + TIMESTAMP;
const QString MessageInterval = MessageSection + INTERVAL;
const QString CallSection = Section + QStringLiteral("calls/");
const QString CallTimestamp = CallSection + TIMESTAMP;
const QString CallInterval = CallSection + INTERVAL;
const QString FileSection = Section + QStringLiteral("files/");
const QString FileTimestamp = FileSection + TIMESTAMP;
const QString FileInterval = FileSection + INTERVAL;
} // namespace CallMessageHistoryConfigurationKeys

namespace Keys = CallMessageHistoryConfigurationKeys;

namespace {

const int FallbackInterval = 30;

struct PeriodsSource
{
    QMutex mutex;
    CallMessageHistoryConfiguration::ProfilePeriodsSource source;
};

PeriodsSource &periodsSource()
{
    static PeriodsSource value;
    return value;
}

int defaultInterval(int HistoryProfilePeriods::*period)
{
    if (ApiVersionTest::lessThan(ApiVersion::V21))
        return FallbackInterval;
    CallMessageHistoryConfiguration::ProfilePeriodsSource source;
    {
        PeriodsSource &holder = periodsSource();
        QMutexLocker locker(&holder.mutex);
        source = holder.source;
    }
    const std::optional<HistoryProfilePeriods> periods = source ? source() : std::nullopt;
    // A profile without a period: a negative default would put the start
    // of history in the future and load nothing.
    if (!periods || (*periods).*period < 0)
        return FallbackInterval;
    return (*periods).*period;
}

int storedInterval(const QString &key)
{
    bool ok = false;
    const int interval = Settings(Settings::ProfileScope).value(key, -1).toInt(&ok);
    return ok ? interval : -1;
}

qint64 storedTimestamp(const QString &key)
{
    bool ok = false;
    const qint64 timestamp = Settings(Settings::ProfileScope).value(key, 0).toLongLong(&ok);
    return ok ? timestamp : 0;
}

void saveTimestamp(const QString &key, qint64 timestamp)
{
    Settings(Settings::ProfileScope).setValue(key, timestamp);
}

qint64 loadTimestamp(const QString &intervalKey, const QString &timestampKey, int defaultDays)
{
    const int interval = storedInterval(intervalKey);
    if (interval >= 0) {
        const qint64 timestamp = CallMessageHistoryConfiguration::timestampFromInterval(interval);
        saveTimestamp(timestampKey, timestamp);
        return timestamp;
    }
    return qMax(storedTimestamp(timestampKey), CallMessageHistoryConfiguration::timestampFromInterval(defaultDays));
}

} // namespace

void CallMessageHistoryConfiguration::setProfilePeriodsSource(ProfilePeriodsSource source)
{
    PeriodsSource &holder = periodsSource();
    QMutexLocker locker(&holder.mutex);
    holder.source = std::move(source);
}

int CallMessageHistoryConfiguration::defaultCallsInterval()
{
    return defaultInterval(&HistoryProfilePeriods::calls);
}

int CallMessageHistoryConfiguration::defaultMessageInterval()
{
    return defaultInterval(&HistoryProfilePeriods::messages);
}

int CallMessageHistoryConfiguration::defaultFileInterval()
{
    return defaultInterval(&HistoryProfilePeriods::files);
}

int CallMessageHistoryConfiguration::callsInterval()
{
    return storedInterval(Keys::CallInterval);
}

int CallMessageHistoryConfiguration::messageInterval()
{
    return storedInterval(Keys::MessageInterval);
}

int CallMessageHistoryConfiguration::fileInterval()
{
    return storedInterval(Keys::FileInterval);
}

int CallMessageHistoryConfiguration::currentCallsInterval()
{
    const int interval = callsInterval();
    return interval >= 0 ? interval : defaultCallsInterval();
}

qint64 CallMessageHistoryConfiguration::timestampFromInterval(int days)
{
    return QDateTime::currentDateTime().addDays(-qint64(days)).toSecsSinceEpoch();
}

qint64 CallMessageHistoryConfiguration::callsTimestamp()
{
    return storedTimestamp(Keys::CallTimestamp);
}

qint64 CallMessageHistoryConfiguration::messageTimestamp()
{
    return storedTimestamp(Keys::MessageTimestamp);
}

qint64 CallMessageHistoryConfiguration::fileTimestamp()
{
    return storedTimestamp(Keys::FileTimestamp);
}

void CallMessageHistoryConfiguration::saveCallsTimestamp(qint64 timestamp)
{
    saveTimestamp(Keys::CallTimestamp, timestamp);
}

void CallMessageHistoryConfiguration::saveMessageTimestamp(qint64 timestamp)
{
    saveTimestamp(Keys::MessageTimestamp, timestamp);
}

void CallMessageHistoryConfiguration::saveFileTimestamp(qint64 timestamp)
{
    saveTimestamp(Keys::FileTimestamp, timestamp);
}

qint64 CallMessageHistoryConfiguration::loadCallsTimestamp()
{
    return loadTimestamp(Keys::CallInterval, Keys::CallTimestamp, defaultCallsInterval());
}

qint64 CallMessageHistoryConfiguration::loadMessageTimestamp()
{
    return loadTimestamp(Keys::MessageInterval, Keys::MessageTimestamp, defaultMessageInterval());
}

qint64 CallMessageHistoryConfiguration::loadFileTimestamp()
{
    return loadTimestamp(Keys::FileInterval, Keys::FileTimestamp, defaultFileInterval());
}
