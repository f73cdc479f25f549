#pragma once

// Enumerations of the login messages and their protocol texts.

#include <cstdint>
#include <string>

enum CSTAClientFamilyType {
    ClientFamilyNone = 0,
    ClientFamilyMobile = 1,
    ClientFamilyDesktop = 2,
    ClientFamilyCrm = 3,
    ClientFamilyVesto = 4,
    ClientFamilyWeb = 5,
    ClientFamilyMsTeams = 6,
    ClientFamilyWinsjs = 7
};

enum CSTAClientName {
    ClientNameNone = 0,
    ClientNameIPhone = 1,
    ClientNameAndroid = 2,
    ClientNameOutlook = 3,
    ClientNameSalesforce = 4,
    ClientNameDovra = 5,
    ClientNameVesto = 6,
    ClientNameWebchat = 7,
    ClientNameExtweb = 8,
    ClientNameSmsgate = 9,
    ClientNameCliff = 10
};

enum CSTALoginServerType { LoginServerNone = 0, LoginServerSMS = 1 };
enum CSTALoginType { LoginTypeOrdinal = 0, LoginTypePaired = 1 };
enum CSTALoginMode : std::uint32_t { LoginModePassword = 1, LoginModeLdap = 2, LoginModeSsoSaml = 4 };

enum CSTALoginCapability : std::uint32_t {
    LoginCapAudio = 1,
    LoginCapVideo = 2,
    LoginCapIm = 4,
    LoginCap911Support = 8,
    LoginCapBinIm = 16,
    LoginCapWebChat = 32,
    LoginCapScreenSharing = 64,
    LoginCapVideoConf = 128,
    LoginCapSchedConf = 256,
    LoginCapHttpFileTransfer = 512,
    LoginCapSwitchover = 1024,
    LoginCapMfa = 2048,
    LoginCapConfGroup = 4096,
    LoginCapRire = 8192,
    LoginCapTranscript = 16384,
    LoginCapEncryptionKey = 32768
};

enum CSTAKivCapability : std::uint32_t { KivCapSms = 1, KivCapMms = 2 };
enum CSTAResidency { ResidencyHome = 0, ResidencyForeign = 1, ResidencyFailover = 2 };
enum MFAMode { MFAModeOtc = 0, MFAModeTrustedDevice = 1 };
enum TrustedDeviceMode { TrustedDeviceNone = 0, TrustedDeviceOff = 1, TrustedDeviceOn = 2 };
enum OTCDeliveryChannel { OtcDeliveryEmail = 0, OtcDeliverySms = 1 };
enum eLogoutCause { LogoutCauseNone = 0, LogoutCauseNormal = 1, LogoutCauseDisconnect = 2, LogoutCauseOutOfBuff = 3, LogoutCauseForced = 4 };

std::string clientFamilyType2Str(CSTAClientFamilyType value);
std::string clientName2Str(CSTAClientName value);
std::string loginServerType2Str(CSTALoginServerType value);
std::string loginType2Str(CSTALoginType value);
std::string loginMode2Str(std::uint32_t mode);
std::string loginCapability2Str(std::uint32_t capability);
std::string kivCapability2Str(std::uint32_t capability);
std::string residency2Str(CSTAResidency value);
std::string mfaMode2Str(const MFAMode& value);
std::string trustedDeviceMode2Str(const TrustedDeviceMode& value);
std::string otcDeliveryChannel2Str(const OTCDeliveryChannel& value);

// Any other text gives 1 (password).
std::uint32_t str2LoginMode(const std::string& text);
// Every mode whose text occurs anywhere in the input.
std::uint32_t str2LoginModes(const std::string& text);
std::uint32_t str2KivCapabilities(const std::string& text);
CSTAResidency str2Residency(const std::string& text);
TrustedDeviceMode str2TrustedDeviceMode(const std::string& text);
OTCDeliveryChannel str2OTCDeliveryChannel(const std::string& text);
eLogoutCause str2LogoutCause(const std::string& text);
