#pragma once

#include <QHash>
#include <QString>

// Where the data layer's views report named usage events: the usage
// analytics feature of the data hub (FeatureType::GAnalytics) implements
// it. Views find it in the hub's feature table; without it nothing is
// reported. GUI thread.
class AnalyticsEventSink
{
public:
    virtual ~AnalyticsEventSink() = default;
    virtual void sendEvent(const QString &name, const QHash<QString, QString> &parameters) = 0;
};
