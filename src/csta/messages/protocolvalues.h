#pragma once

// Fixed words of the PBX protocol and their converters. The words are wire
// values and are written exactly as the PBX spells them. Each converter has
// a fixed answer for values and words it does not know.

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

// Selection helper of the value-to-word converters: set() stores a default,
// match() stores the result and reports true when key equals probe.
template <typename R, typename K>
class SelectResult
{
public:
    void set(const K&, const R& result)
    {
        m_result = result;
        m_chosen = true;
    }
    bool match(const K& key, const R& result, const K& probe)
    {
        if (!(key == probe))
            return false;
        m_result = result;
        m_chosen = true;
        return true;
    }
    bool chosen() const { return m_chosen; }
    const R& result() const { return m_result; }

private:
    bool m_chosen = false;
    R m_result{};
};

// Word of a value in a table of (value, word) rows: the first row with that
// value gives it; fallback when none has.
template <typename E, std::size_t N>
std::string toWord(E value, const std::pair<int, const char*> (&table)[N], const char* fallback = "")
{
    SelectResult<std::string, int> select;
    select.set(static_cast<int>(value), fallback);
    for (const auto& row : table) {
        if (select.match(row.first, row.second, static_cast<int>(value)))
            break;
    }
    return select.result();
}

// Value of a word in such a table: the first row with that word gives it;
// fallback when none has.
template <typename E, std::size_t N>
E fromWord(const std::string& text, const std::pair<int, const char*> (&table)[N], E fallback = E())
{
    for (const auto& row : table) {
        if (text == row.second)
            return static_cast<E>(row.first);
    }
    return fallback;
}

enum eMailBox { MailBoxInbox = 0, MailBoxOutbox = 1, MailBoxSentbox = 2 };
enum eCallLogType { CallLogOrdCall = 0, CallLogConfCall = 1 };
enum AgentForcedLogoutReason { AgentForcedLogoutNone = 0, AgentForcedLogoutAuto = 1, AgentForcedLogoutSupervisor = 2 };
enum CallGroupType { CallGroupNone = 0, CallGroupAcd = 1, CallGroupIcc = 2, CallGroupHunt = 3, CallGroupOperator = 4 };
enum AutoCallRecordingAccess { AutoRecordingNone = 0, AutoRecordingNo = 1, AutoRecordingOwn = 2, AutoRecordingFull = 3 };
enum LocationChangeType { LocationChangeNone = 0, LocationChangeUser = 1, LocationChangeDelete = 2 };
enum ePwdChangeResult {
    UnknownPwdError = 0,
    PwdOK = 1,
    PwdDBError = 2,
    PwdUserNotFound = 3,
    OldPasswordMismatch = 4,
    InvalidNewPassword = 5,
    PwdTooShort = 6,
    PwdTooLong = 7,
    SameNewPwd = 8,
    PasswordMatchesExtension = 9,
    RepeatingDigitsInPassword = 10,
    NonDigitInDigitsOnlyPassword = 11,
    NoPermissionToChangePassword = 12,
    DigitsIsRequired = 13,
    AlphaIsRequired = 14,
    SpecialIsRequired = 15,
    DigitsNotAllowed = 16,
    AlphaNotAllowed = 17,
    SpecialNotAllowed = 18,
    NewPasswordIsWeak = 19
};
enum VideoRoomStatus {
    VideoRoomSuccess = 0,
    VideoRoomAlreadyOpened = 1,
    VideoRoomNoResources = 2,
    VideoRoomNotAuthorized = 3,
    VideoRoomInProgress = 4,
    VideoRoomUnknownError = 5
};
enum GroupActivity {
    GroupActivityVoiceStart = 0,
    GroupActivityVoiceStop = 1,
    GroupActivityVideoStart = 2,
    GroupActivityVideoStop = 3,
    GroupActivityVideoSubscribe = 4,
    GroupActivityVideoUnsubscribe = 5,
    GroupActivityUnknown = 6
};
enum GroupUserConfStatus { ConfPending = 0, ConfAccepted = 1, ConfRejected = 2, ConfLeft = 3 };

// What a user's clients accept or are doing; one bit each.
enum CSTAUserKivStatus : std::uint32_t {
    USER_ACCEPTS_IM = 0x1,
    USER_ACCEPTS_BIN_IM = 0x2,
    USER_ACCEPTS_DOVRAVIDEO = 0x4,
    USER_USING_DOVRAVIDEO = 0x8,
    USER_HAS_ANSWERED_CALL = 0x10,
    USER_HAS_RINGING_CALL = 0x20,
    USER_HOLDING_CALL = 0x40,
    USER_ACCEPTS_WEBCHAT = 0x80,
    USER_IN_CHAT = 0x100,
    USER_IN_CHAT_NO_MORE_LINES = 0x200,
    USER_ON_CALL_NO_MORE_LINES = 0x400,
    USER_CURRENT_NODE_DISCONNECTED = 0x800,
    USER_FAILOVER_LOGIN = 0x1000,
    USER_FAILOVER_CALLS = 0x2000,
    USER_SWITCHING_KIVNODE = 0x4000,
    USER_ACCEPTS_SCREEN_SHARING = 0x8000,
    USER_HAS_SCREEN_SHARING = 0x10000,
    USER_ACCEPTS_VIDEO = 0x20000,
    USER_ACCEPTS_VIDEOCONFERENCE = 0x40000,
    USER_ACCEPTS_HTTP_FT = 0x80000,
    USER_ACCEPTS_SCHED_CONF = 0x100000,
    USER_ACCEPTS_CONF_GROUP = 0x200000
};

// The kinds of client a user runs; one bit each.
enum CSTAClientType : std::uint32_t {
    CLIENT_VESTO = 0x1,
    CLIENT_MOBILE = 0x2,
    CLIENT_DESKTOP = 0x4,
    CLIENT_CRM = 0x8,
    CLIENT_PHONE = 0x10,
    CLIENT_DOVRA = 0x20,
    CLIENT_LORVAN = 0x40
};

std::string mailBox2Str(eMailBox value);
eMailBox str2MailBox(const std::string& text);
std::string callLogType2Str(eCallLogType value);
eCallLogType str2CallLogType(const std::string& text);
std::string agentForcedLogoutReasonToStr(AgentForcedLogoutReason value);
AgentForcedLogoutReason strToAgentForcedLogoutReason(const std::string& text);
std::string callGroupTypeToStr(CallGroupType value);
CallGroupType strToCallGroupType(const std::string& text);
std::string autoCallRecordingAccessToStr(AutoCallRecordingAccess value);
AutoCallRecordingAccess strToAutoCallRecordingAccess(const std::string& text);
std::string locationChangeTypeToStr(LocationChangeType value);
LocationChangeType strToLocationChangeType(const std::string& text);
std::string pwdChangeResultToStr(ePwdChangeResult value);
ePwdChangeResult pwdChangeResultFromStr(const std::string& text);
std::string videoRoomStatusToStr(VideoRoomStatus value);
VideoRoomStatus strToVideoRoomStatus(const std::string& text);
std::string groupActivityToStr(GroupActivity value);
GroupActivity strToGroupActivity(const std::string& text);
GroupUserConfStatus str2GroupUserConfStatus(const std::string& text);

// One flag to its word; 0 and combinations give an empty string.
std::string userKivStatus2Str(std::uint32_t flag);
std::string clientType2Str(std::uint32_t flag);
// Every flag whose word occurs anywhere in the text (case-sensitive
// substring test; separators do not matter).
std::uint32_t str2KivStatus(const std::string& text);
std::uint32_t str2Clients(const std::string& text);
