#include "app/analytics/analyticsconfiguration.h"

#include <QRegularExpression>

AnalyticsConfiguration::AnalyticsConfiguration()
    : Settings(Settings::ApplicationScope)
{
}

QUrl AnalyticsConfiguration::endpoint() const
{
    const QUrl url(value(AnalyticsConfigurationKeys::Endpoint, QString()).toString(), QUrl::StrictMode);
    if (!url.isValid() || url.scheme() != QLatin1String("https") || url.host().isEmpty())
        return QUrl();
    return url;
}

QString AnalyticsConfiguration::measurementId() const
{
    return value(AnalyticsConfigurationKeys::MeasurementId, QString()).toString();
}

QString AnalyticsConfiguration::apiSecret() const
{
    return value(AnalyticsConfigurationKeys::ApiSecret, QString()).toString();
}

bool AnalyticsConfiguration::isComplete() const
{
    return !endpoint().isEmpty() && !measurementId().isEmpty() && !apiSecret().isEmpty();
}

QUrl AnalyticsConfiguration::collectUrl() const
{
    if (!isComplete())
        return QUrl();
    const QUrl base = endpoint();
    const QString text = QStringLiteral("%1://%2%3/mp/collect?measurement_id=%4&api_secret=%5")
                             .arg(base.scheme(), base.authority(QUrl::FullyEncoded),
                                  base.path(QUrl::FullyEncoded).remove(QRegularExpression(QStringLiteral("/+$"))),
                                  QString::fromLatin1(QUrl::toPercentEncoding(measurementId())),
                                  QString::fromLatin1(QUrl::toPercentEncoding(apiSecret())));
    return QUrl(text, QUrl::TolerantMode);
}
