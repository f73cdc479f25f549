#pragma once

#include "app/base/api/apiinfo.h"
#include "core/objectavailability.h"

// Available while the logged-in PBX offers a feature; follows the API
// information holder. GUI thread.
class ApiFeatureAvailability : public ObjectAvailability
{
    Q_OBJECT

public:
    explicit ApiFeatureAvailability(ApiFeature feature, QObject *parent = nullptr);

    ApiFeature feature() const { return m_feature; }

private:
    ApiFeature m_feature;
};

// Available while the logged-in PBX's API version is at or above a version:
// the complement of ApiVersionTest::lessThan. GUI thread.
class ApiVersionAvailability : public ObjectAvailability
{
    Q_OBJECT

public:
    explicit ApiVersionAvailability(ApiVersion version, QObject *parent = nullptr);

    ApiVersion version() const { return m_version; }

private:
    ApiVersion m_version;
};
