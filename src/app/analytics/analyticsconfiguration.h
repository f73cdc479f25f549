#pragma once

// Where usage analytics are posted: the collection endpoint of the
// measurement service, the measurement id of the data stream and its API
// secret, in the application scope of the settings. None has a built-in
// value: a deployment that wants analytics sets all three; without them
// nothing is posted. The id and the secret never reach a log line.

#include "app/base/settings/settings.h"

#include <QUrl>

namespace AnalyticsConfigurationKeys {
inline const QString Section = QStringLiteral("Analytics/");
inline const QString Endpoint = Section + QStringLiteral("endpoint");
inline const QString MeasurementId = Section + QStringLiteral("measurementId");
inline const QString ApiSecret = Section + QStringLiteral("apiSecret");
} // namespace AnalyticsConfigurationKeys

class AnalyticsConfiguration : public Settings
{
public:
    AnalyticsConfiguration();

    // "https://host[:port]"; anything that is not an https URL with a host
    // reads as empty.
    QUrl endpoint() const;
    QString measurementId() const;
    QString apiSecret() const;
    // All three are set.
    bool isComplete() const;
    // The collection URL: the endpoint with "/mp/collect" and the two values
    // percent-encoded in its query; empty unless complete.
    QUrl collectUrl() const;
};
