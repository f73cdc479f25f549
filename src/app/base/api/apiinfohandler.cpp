#include "app/base/api/apiinfohandler.h"

#include <QMutexLocker>

class ApiInfoHandlerHolder
{
public:
    ApiInfoHandler handler;
};

Q_GLOBAL_STATIC(ApiInfoHandlerHolder, apiInfoHandlerHolder)

ApiInfoHandler *ApiInfoHandler::instance()
{
    return &apiInfoHandlerHolder()->handler;
}

ApiInfoHandler::ApiInfoHandler(QObject *parent)
    : QObject(parent)
{
    registerApiTypes();
}

ApiInfo ApiInfoHandler::info() const
{
    QMutexLocker locker(&m_mutex);
    return m_info;
}

ApiVersion ApiInfoHandler::version() const
{
    QMutexLocker locker(&m_mutex);
    return m_info.version;
}

ApiFeatures ApiInfoHandler::features() const
{
    QMutexLocker locker(&m_mutex);
    return m_info.features;
}

bool ApiInfoHandler::hasFeature(ApiFeature feature) const
{
    QMutexLocker locker(&m_mutex);
    return m_info.features.contains(feature);
}

void ApiInfoHandler::setInfo(const ApiInfo &info)
{
    ApiInfo old;
    {
        QMutexLocker locker(&m_mutex);
        if (m_info == info)
            return;
        old = m_info;
        m_info = info;
    }
    if (old.version != info.version)
        emit versionChanged(info.version);
    if (old.features != info.features)
        emit featuresChanged(info.features);
}

void ApiInfoHandler::setFeature(ApiFeature feature, bool enabled)
{
    ApiFeatures features;
    {
        QMutexLocker locker(&m_mutex);
        if (m_info.features.contains(feature) == enabled)
            return;
        if (enabled)
            m_info.features.insert(feature);
        else
            m_info.features.remove(feature);
        features = m_info.features;
    }
    emit featuresChanged(features);
}

bool ApiFeatureTest::isEnabled(ApiFeature feature)
{
    return ApiInfoHandler::instance()->hasFeature(feature);
}

bool ApiVersionTest::lessThan(ApiVersion version)
{
    return ApiInfoHandler::instance()->version() < version;
}
