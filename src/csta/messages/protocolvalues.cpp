#include "csta/messages/protocolvalues.h"

#include <cstddef>
#include <iterator>
#include <utility>

namespace {

const std::pair<int, const char*> kMailBox[] = {{0, "Inbox"}, {1, "Outbox"}, {2, "Sentbox"}};
const std::pair<int, const char*> kCallLogType[] = {{0, "OrdCall"}, {1, "ConfCall"}};
const std::pair<int, const char*> kForcedLogout[] = {{1, "auto"}, {2, "supervisor"}};
const std::pair<int, const char*> kCallGroupType[] = {{1, "acd"}, {2, "icc"}, {3, "hunt"}, {4, "operator"}};
const std::pair<int, const char*> kRecordingAccess[] = {{1, "no"}, {2, "own"}, {3, "full"}};
const std::pair<int, const char*> kLocationChange[] = {{1, "user"}, {2, "delete"}};
const std::pair<int, const char*> kPwdResult[] = {
    {0, "UnknownPwdError"}, {1, "OK"}, {2, "DBError"}, {3, "UserNotFound"}, {4, "OldPasswordMismatch"},
    {5, "InvalidNewPassword"}, {6, "TooShort"}, {7, "TooLong"}, {8, "SameNewPwd"},
    {9, "PasswordMatchesExtension"}, {10, "RepeatingDigitsInPassword"}, {11, "NonDigitInDigitsOnlyPassword"},
    {12, "NoPermissionToChangePassword"}, {13, "DigitsIsRequired"}, {14, "AlphaIsRequired"},
    {15, "SpecialIsRequired"}, {16, "DigitsNotAllowed"}, {17, "AlphaNotAllowed"}, {18, "SpecialNotAllowed"},
    {19, "NewPasswordIsWeak"}};
const std::pair<int, const char*> kVideoRoomStatus[] = {{0, "Success"},       {1, "AlreadyOpened"},
                                                        {2, "NoResources"},   {3, "NotAuthorized"},
                                                        {4, "InProgress"},    {5, "UnknownError"}};
const std::pair<int, const char*> kGroupActivity[] = {{0, "VoiceStart"},     {1, "VoiceStop"},
                                                      {2, "VideoStart"},     {3, "VideoStop"},
                                                      {4, "VideoSubscribe"}, {5, "VideoUnsubscribe"}};
const std::pair<int, const char*> kGroupUserConfStatus[] = {
    {0, "ConfPending"}, {1, "ConfAccepted"}, {2, "ConfRejected"}, {3, "ConfLeft"}};

const std::pair<std::uint32_t, const char*> kKivStatus[] = {
    {0x1, "USER_ACCEPTS_IM"},
    {0x2, "USER_ACCEPTS_BIN_IM"},
    {0x4, "USER_ACCEPTS_DOVRAVIDEO"},
    {0x8, "USER_USING_DOVRAVIDEO"},
    {0x10, "USER_HAS_ANSWERED_CALL"},
    {0x20, "USER_HAS_RINGING_CALL"},
    {0x40, "USER_HOLDING_CALL"},
    {0x80, "USER_ACCEPTS_WEBCHAT"},
    {0x100, "USER_IN_CHAT"},
    {0x200, "USER_IN_CHAT_NO_MORE_LINES"},
    {0x400, "USER_ON_CALL_NO_MORE_LINES"},
    {0x800, "USER_CURRENT_NODE_DISCONNECTED"},
    {0x1000, "USER_FAILOVER_LOGIN"},
    {0x2000, "USER_FAILOVER_CALLS"},
    {0x4000, "USER_SWITCHING_KIVNODE"},
    {0x8000, "USER_ACCEPTS_SCREEN_SHARING"},
    {0x10000, "USER_HAS_SCREEN_SHARING"},
    {0x20000, "USER_ACCEPTS_VIDEO"},
    {0x40000, "USER_ACCEPTS_VIDEOCONFERENCE"},
    {0x80000, "USER_ACCEPTS_HTTP_FT"},
    {0x100000, "USER_ACCEPTS_SCHED_CONF"},
    {0x200000, "USER_ACCEPTS_CONF_GROUP"}};

const std::pair<std::uint32_t, const char*> kClientType[] = {
    {0x1, "vesto"}, {0x2, "mobile"}, {0x4, "desktop"}, {0x8, "crm"}, {0x10, "phone"}, {0x20, "dovra"}, {0x40, "lorvan"}};

template <std::size_t N>
std::string flagToWord(std::uint32_t flag, const std::pair<std::uint32_t, const char*> (&table)[N])
{
    for (const auto& row : table) {
        if (row.first == flag)
            return row.second;
    }
    return std::string();
}

template <std::size_t N>
std::uint32_t wordsToFlags(const std::string& text, const std::pair<std::uint32_t, const char*> (&table)[N])
{
    std::uint32_t flags = 0;
    if (text.empty())
        return flags;
    for (const auto& row : table) {
        if (text.find(row.second) != std::string::npos)
            flags |= row.first;
    }
    return flags;
}

} // namespace

std::string mailBox2Str(eMailBox value) { return toWord(value, kMailBox, "Inbox"); }
eMailBox str2MailBox(const std::string& text) { return fromWord(text, kMailBox, MailBoxInbox); }
std::string callLogType2Str(eCallLogType value) { return toWord(value, kCallLogType, "OrdCall"); }
eCallLogType str2CallLogType(const std::string& text) { return fromWord(text, kCallLogType, CallLogOrdCall); }

std::string agentForcedLogoutReasonToStr(AgentForcedLogoutReason value)
{
    return toWord(value, kForcedLogout, "unknown");
}

AgentForcedLogoutReason strToAgentForcedLogoutReason(const std::string& text)
{
    return fromWord(text, kForcedLogout, AgentForcedLogoutNone);
}

std::string callGroupTypeToStr(CallGroupType value) { return toWord(value, kCallGroupType, "unknown"); }
CallGroupType strToCallGroupType(const std::string& text) { return fromWord(text, kCallGroupType, CallGroupNone); }

std::string autoCallRecordingAccessToStr(AutoCallRecordingAccess value)
{
    return toWord(value, kRecordingAccess, "unknown");
}

AutoCallRecordingAccess strToAutoCallRecordingAccess(const std::string& text)
{
    return fromWord(text, kRecordingAccess, AutoRecordingNone);
}

std::string locationChangeTypeToStr(LocationChangeType value) { return toWord(value, kLocationChange, ""); }

LocationChangeType strToLocationChangeType(const std::string& text)
{
    return fromWord(text, kLocationChange, LocationChangeNone);
}

std::string pwdChangeResultToStr(ePwdChangeResult value) { return toWord(value, kPwdResult, "UnknownPwdError"); }

ePwdChangeResult pwdChangeResultFromStr(const std::string& text)
{
    if (text.empty())
        return PwdOK;
    return fromWord(text, kPwdResult, UnknownPwdError);
}

std::string videoRoomStatusToStr(VideoRoomStatus value) { return toWord(value, kVideoRoomStatus, "UnknownError"); }

VideoRoomStatus strToVideoRoomStatus(const std::string& text)
{
    if (text.empty())
        return VideoRoomSuccess;
    return fromWord(text, kVideoRoomStatus, VideoRoomUnknownError);
}

std::string groupActivityToStr(GroupActivity value) { return toWord(value, kGroupActivity, "UnknownError"); }

GroupActivity strToGroupActivity(const std::string& text)
{
    if (text.empty())
        return GroupActivityUnknown;
    return fromWord(text, kGroupActivity, GroupActivityUnknown);
}

GroupUserConfStatus str2GroupUserConfStatus(const std::string& text)
{
    return fromWord(text, kGroupUserConfStatus, ConfAccepted);
}

std::string userKivStatus2Str(std::uint32_t flag) { return flagToWord(flag, kKivStatus); }
std::string clientType2Str(std::uint32_t flag) { return flagToWord(flag, kClientType); }
std::uint32_t str2KivStatus(const std::string& text) { return wordsToFlags(text, kKivStatus); }
std::uint32_t str2Clients(const std::string& text) { return wordsToFlags(text, kClientType); }
