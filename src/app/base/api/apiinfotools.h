#pragma once

#include "app/base/api/apiinfo.h"

// The login response's attributes the feature set derives from, as plain
// values: the connection layer reads them from the protocol's login result.
struct ApiLoginAttributes
{
    // "apiversion" as a number; values below 1 count as unknown.
    qint64 apiVersion = 0;
    // "residency" is "Home" (a missing residency counts as home); false for
    // "Foreign" and "Failover".
    bool homeResidency = true;
    // "kivCapab" as capability flags: 1 sms, 2 mms.
    quint32 capabilities = 0;
    // "canMonitor" is "true".
    bool canMonitor = false;
    // "trustedDeviceMode" is "on".
    bool trustedDeviceOn = false;
};

// How the PBX's API version and login attributes become the set of enabled
// features. Stateless, any thread.
namespace ApiInfoTools {

// Capability flags: 1 sms, 2 mms.
enum CapabilityFlag : quint32 { CapabilitySms = 1, CapabilityMms = 2 };

// The version of a login's "apiversion" value (below 1: Unknown).
ApiVersion versionFromLogin(qint64 apiVersion);

// Sms for bit 1, Mms for bit 2.
ApiFeatures fromCapabilities(quint32 flags);
// One capability value: Mms for 2, Sms for any other.
ApiFeature fromCapability(quint32 capability);

// The features a login result carries itself (SendFax, Sms, Mms,
// CallMonitoring, TrustedDevice) with its version; the version table is not
// applied here.
ApiInfo loginInfo(const ApiLoginAttributes &attributes);

// The features the version table gives a version: the union of every row
// at or below it; empty below 18.
ApiFeatures availableFeatures(ApiVersion version);

// The effective information of a login: unchanged for version Unknown,
// otherwise the table features of the version united with the login's own.
ApiInfo actualInfo(const ApiInfo &info);

// Which later changes a version lets through to single features: the
// foreign-system recogniser switches SendFax up to version 20, the profile
// feature SMS switches Sms from 21, the profile feature MMS switches Mms
// from 22.
bool followsForeignSystem(ApiVersion version);
bool followsProfileSms(ApiVersion version);
bool followsProfileMms(ApiVersion version);

} // namespace ApiInfoTools
