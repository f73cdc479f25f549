#include "csta/messages/loginenums.h"

#include <cstddef>
#include <utility>

namespace {

using Row = std::pair<std::uint32_t, const char*>;

const Row kFamilies[] = {{1, "mobile"}, {2, "desktop"}, {3, "crm"}, {4, "vesto"}, {5, "web"}, {6, "msteams"}, {7, "winsjs"}};
const Row kNames[] = {{1, "iphone"}, {2, "android"}, {3, "outlook"}, {4, "salesforce"}, {5, "dovra"},
                      {6, "vesto"},  {7, "webchat"}, {8, "extweb"},  {9, "smsgate"},     {10, "cliff"}};
const Row kModes[] = {{1, "password"}, {2, "ldap"}, {4, "ssoSAML"}};
const Row kCapabilities[] = {{1, "Audio"},           {2, "Video"},          {4, "Im"},
                             {8, "911Support"},      {16, "BinIm"},         {32, "WebChat"},
                             {64, "ScreenSharing"},  {128, "VideoConf"},    {256, "SchedConf"},
                             {512, "HttpFileTransfer"}, {1024, "Switchover"}, {2048, "Mfa"},
                             {4096, "ConfGroup"},    {8192, "Rire"},        {16384, "Transcript"},
                             {32768, "EncryptionKey"}};
const Row kKivCapabilities[] = {{1, "sms"}, {2, "mms"}};
const Row kResidency[] = {{0, "Home"}, {1, "Foreign"}, {2, "Failover"}};
const Row kMfa[] = {{0, "otc"}, {1, "trustedDevice"}};
const Row kTrusted[] = {{1, "off"}, {2, "on"}};
const Row kOtc[] = {{0, "dcEmail"}, {1, "dcSms"}};
const Row kLogoutCauses[] = {{1, "normal"}, {2, "disconnect"}, {3, "out of buff"}, {4, "forced"}};

template <std::size_t N>
std::string toStr(std::uint32_t value, const Row (&table)[N])
{
    for (const Row& row : table) {
        if (row.first == value)
            return row.second;
    }
    return std::string();
}

template <std::size_t N>
std::uint32_t fromStr(const std::string& text, const Row (&table)[N], std::uint32_t fallback)
{
    for (const Row& row : table) {
        if (text == row.second)
            return row.first;
    }
    return fallback;
}

template <std::size_t N>
std::uint32_t substringFlags(const std::string& text, const Row (&table)[N])
{
    std::uint32_t flags = 0;
    for (const Row& row : table) {
        if (!text.empty() && text.find(row.second) != std::string::npos)
            flags |= row.first;
    }
    return flags;
}

} // namespace

std::string clientFamilyType2Str(CSTAClientFamilyType value) { return toStr(value, kFamilies); }
std::string clientName2Str(CSTAClientName value) { return toStr(value, kNames); }
std::string loginServerType2Str(CSTALoginServerType value) { return value == LoginServerSMS ? "SMS" : ""; }

std::string loginType2Str(CSTALoginType value)
{
    switch (value) {
    case LoginTypeOrdinal: return "Ordinal";
    case LoginTypePaired: return "Paired";
    }
    return std::string();
}

std::string loginMode2Str(std::uint32_t mode) { return toStr(mode, kModes); }
std::string loginCapability2Str(std::uint32_t capability) { return toStr(capability, kCapabilities); }
std::string kivCapability2Str(std::uint32_t capability) { return toStr(capability, kKivCapabilities); }
std::string residency2Str(CSTAResidency value) { return toStr(value, kResidency); }
std::string mfaMode2Str(const MFAMode& value) { return toStr(value, kMfa); }
std::string trustedDeviceMode2Str(const TrustedDeviceMode& value) { return toStr(value, kTrusted); }
std::string otcDeliveryChannel2Str(const OTCDeliveryChannel& value) { return toStr(value, kOtc); }

std::uint32_t str2LoginMode(const std::string& text) { return fromStr(text, kModes, LoginModePassword); }
std::uint32_t str2LoginModes(const std::string& text) { return substringFlags(text, kModes); }
std::uint32_t str2KivCapabilities(const std::string& text) { return substringFlags(text, kKivCapabilities); }
CSTAResidency str2Residency(const std::string& text) { return CSTAResidency(fromStr(text, kResidency, 0)); }
TrustedDeviceMode str2TrustedDeviceMode(const std::string& text) { return TrustedDeviceMode(fromStr(text, kTrusted, 0)); }

OTCDeliveryChannel str2OTCDeliveryChannel(const std::string& text)
{
    return text == "dcSms" ? OtcDeliverySms : OtcDeliveryEmail;
}

eLogoutCause str2LogoutCause(const std::string& text) { return eLogoutCause(fromStr(text, kLogoutCauses, 0)); }
