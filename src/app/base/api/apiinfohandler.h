#pragma once

#include "app/base/api/apiinfo.h"

#include <QMutex>
#include <QObject>

// The process-wide holder of the logged-in PBX's API information. The
// connection layer's API information manager writes it after each login,
// on capability events and when it resets at logout; everything else reads.
// Writes and signals: GUI thread. Reads: any thread (the value is guarded
// by a mutex, signals are emitted after it is released).
class ApiInfoHandler : public QObject
{
    Q_OBJECT

public:
    static ApiInfoHandler *instance();

    // Any thread.
    ApiInfo info() const;
    ApiVersion version() const;
    ApiFeatures features() const;
    bool hasFeature(ApiFeature feature) const;

    // Replaces the information; versionChanged, then featuresChanged, each
    // only for a part that changed.
    void setInfo(const ApiInfo &info);
    // Adds or removes one feature; featuresChanged once when the set changed.
    void setFeature(ApiFeature feature, bool enabled);

signals:
    void versionChanged(ApiVersion version);
    void featuresChanged(const ApiFeatures &features);

private:
    explicit ApiInfoHandler(QObject *parent = nullptr);
    friend class ApiInfoHandlerHolder;

    mutable QMutex m_mutex;
    ApiInfo m_info; // Guarded by m_mutex.
};

// Whether the logged-in PBX offers a feature. Any thread.
namespace ApiFeatureTest {
bool isEnabled(ApiFeature feature);
}

// Whether the logged-in PBX's API version is below a version; true for
// every version above Unknown before a login. Any thread.
namespace ApiVersionTest {
bool lessThan(ApiVersion version);
}
