#include "app/base/api/apiavailability.h"

#include "app/base/api/apiinfohandler.h"

ApiFeatureAvailability::ApiFeatureAvailability(ApiFeature feature, QObject *parent)
    : ObjectAvailability(parent)
    , m_feature(feature)
{
    ApiInfoHandler *handler = ApiInfoHandler::instance();
    connect(handler, &ApiInfoHandler::featuresChanged, this,
            [this](const ApiFeatures &features) { setAvailable(features.contains(m_feature)); });
    setAvailable(handler->hasFeature(m_feature));
}

ApiVersionAvailability::ApiVersionAvailability(ApiVersion version, QObject *parent)
    : ObjectAvailability(parent)
    , m_version(version)
{
    ApiInfoHandler *handler = ApiInfoHandler::instance();
    connect(handler, &ApiInfoHandler::versionChanged, this,
            [this](ApiVersion current) { setAvailable(current >= m_version); });
    setAvailable(handler->version() >= m_version);
}
