#pragma once

#include <QString>

#include <functional>
#include <optional>

extern const QString TIMESTAMP; // "timestamp"
extern const QString INTERVAL;  // "interval"

namespace CallMessageHistoryConfigurationKeys {
extern const QString Section;          // "History/"
extern const QString MessageSection;   // History/messages/
extern const QString MessageTimestamp; // History/messages/timestamp
extern const QString MessageInterval;  // History/messages/interval
extern const QString CallSection;      // History/calls/
extern const QString CallTimestamp;    // History/calls/timestamp
extern const QString CallInterval;     // History/calls/interval
extern const QString FileSection;      // History/files/
extern const QString FileTimestamp;    // History/files/timestamp
extern const QString FileInterval;     // History/files/interval
} // namespace CallMessageHistoryConfigurationKeys

// The longest history periods, in days, the user's PBX profile allows; a
// negative value when the profile names none.
struct HistoryProfilePeriods
{
    int calls = -1;
    int messages = -1;
    int files = -1;
};

// How far back call, message and file history reach, per login profile.
// An interval is the number of days the user chose to keep (-1 or absent:
// no choice); a time stamp (seconds since the epoch) is the moment before
// which history is dropped and not loaded. GUI thread.
class CallMessageHistoryConfiguration
{
public:
    // Installed by the user directory once it holds the user's PBX profile:
    // answers the profile's periods, or nothing before the profile arrived.
    using ProfilePeriodsSource = std::function<std::optional<HistoryProfilePeriods>()>;
    static void setProfilePeriodsSource(ProfilePeriodsSource source);

    // 30 below API version 21; otherwise the profile's period, or 30 when
    // the profile is not there or names no period.
    static int defaultCallsInterval();
    static int defaultMessageInterval();
    static int defaultFileInterval();

    // The stored choice; -1 when absent.
    static int callsInterval();
    static int messageInterval();
    static int fileInterval();

    static int currentCallsInterval();

    // Now, in local time, moved back by days, as seconds since the epoch.
    static qint64 timestampFromInterval(int days);

    // The stored time stamp; 0 when absent or not a number.
    static qint64 callsTimestamp();
    static qint64 messageTimestamp();
    static qint64 fileTimestamp();
    static void saveCallsTimestamp(qint64 timestamp);
    static void saveMessageTimestamp(qint64 timestamp);
    static void saveFileTimestamp(qint64 timestamp);

    // The time from which history is loaded from the PBX: with a chosen
    // interval, now moved back by it (and stored as the time stamp);
    // otherwise the later of the stored time stamp and now moved back by the
    // default interval.
    static qint64 loadCallsTimestamp();
    static qint64 loadMessageTimestamp();
    static qint64 loadFileTimestamp();
};
