#pragma once

// The conference record of the conference manager, the mute command, the
// chat-group conference data and the conference requests.

#include "csta/messages/standardrequest.h"

#include <cstdint>
#include <string>
#include <vector>

struct _xmlNode;
struct _xmlXPathObject;

struct ConferenceInfo
{
    enum ConfType {
        Once = 0,
        Recurring = 1,
        AdHoc = 2,
        InstantChatGroup = 3,
        ScheduledChatGroup = 4,
        RecurringChatGroup = 5,
        AdHocGroup = 6,
        OngoingGroup = 7
    };
    enum RecurringType { RecurNone = 0, WorkDay = 1, EveryDay = 2, EveryWeek = 3, EveryMonth = 4, EveryYear = 5 };
    enum WebService { WebServiceNone = 0, KivMeeting = 1 };
    enum WebServiceType { InteractiveMeeting = 0, Seminar = 3, WebServiceUndefined = -1 };

    std::wstring confId = L"0";
    std::wstring ownerId = L"0";
    std::wstring name = L"unknown";
    std::wstring accessId = L"0";
    std::wstring imGroupId;
    std::wstring description;
    ConfType type = Once;
    int startDate = 0;
    int duration = 0;
    bool past = false;
    bool waitForOwner = false;
    bool delOnOwnerLeave = true;
    std::uint32_t flags = 0;  // 1 record audio, 2 transcribe, 4 closed captions
    int webService = WebServiceNone;
    int webServiceType = WebServiceUndefined;
    std::string url;
    int maxUsers = 0;
    RecurringType recurringType = RecurNone;

    // The twelve elements of the record, with no enclosing element; every
    // text is escaped.
    std::string serialize() const;

    static ConfType toType(const std::string& text);
    static int toWebService(const std::string& text);
    static int toWebServiceType(const std::string& text);
    static RecurringType toRecurringType(const std::string& text);
};

ConferenceInfo parseConf(_xmlNode* conference);
ConferenceInfo parseConf(_xmlXPathObject* result, int index);

struct MuttingInfo
{
    enum MuteType { Invalid = 0, ParticipantId = 1, GlobalCallId = 2 };
    bool mute = false;
    bool muteOthers = false;
    MuteType muteType = Invalid;
    std::wstring id;
    std::wstring groupId;
    std::string serialize() const;
};

// The identity of a chat group's conference.
struct ChatGroupConferenceInfo
{
    ChatGroupConferenceInfo() = default;
    ChatGroupConferenceInfo(const std::string& groupId, const std::string& accessId, const std::string& confId)
        : groupId(groupId), confId(confId), accessId(accessId)
    {
    }
    std::string groupId;
    std::string confId;
    std::string accessId;
};

struct ChatGroupCreateConferenceInfo : ChatGroupConferenceInfo
{
    using ChatGroupConferenceInfo::ChatGroupConferenceInfo;
    bool isAuto = false;
    std::string serialize() const;
};

struct ChatGroupJoinConferenceInfo : ChatGroupConferenceInfo
{
    using ChatGroupConferenceInfo::ChatGroupConferenceInfo;
    bool playScript = false;
    std::vector<std::string> phoneNumbers;
};

namespace ConfCmgr {
enum CmgrResult {
    Success = 0,
    AccessNotUnique = 1,
    NotEnoughResources = 2,
    WrongOwnerID = 3,
    WrongConferenceID = 4,
    WrongIterator = 5,
    Unsupported = 6,
    WrongAccessID = 7,
    InconsistentList = 8,
    DBFailure = 9,
    GenericFailure = 10,
    CallNotFound = 11,
    WrongParticipantID = 12,
    ConferencePerOwnerLimit = 13,
    WrongState = 14
};
}

ConfCmgr::CmgrResult toCmgrResult(const std::string& text);

struct JoinConferenceResponse : CSTAGeneralResponse
{
    std::string accessId;
    ConferenceInfo::ConfType type = ConferenceInfo::Once;
};

struct ConferenceResponse : CSTAGeneralResponse
{
    ConfCmgr::CmgrResult result = ConfCmgr::Success;
};

class JoinConferenceRequest : public StandardRequest
{
public:
    explicit JoinConferenceRequest(const std::string& accessId = std::string());
    std::string requestName() const override { return "JoinConference"; }
    std::string contentXml() const override;
    bool parse(const std::string& answer) override;
    JoinConferenceResponse* joinResponse() const { return responseAs<JoinConferenceResponse>(); }
    std::string accessId;
};

class EndConferenceRequestBase : public StandardRequest
{
public:
    std::string contentXml() const override;
    // The result code "res"; false when the answer has none.
    bool parse(const std::string& answer) override;
    ConferenceResponse* conferenceResponse() const { return responseAs<ConferenceResponse>(); }

    std::string confId;
    std::string accessId;
    std::string groupId;

protected:
    EndConferenceRequestBase(const std::string& confId, const std::string& accessId, const std::string& groupId);
};

class EndConferenceRequest : public EndConferenceRequestBase
{
public:
    EndConferenceRequest(const std::string& confId = {}, const std::string& accessId = {}, const std::string& groupId = {})
        : EndConferenceRequestBase(confId, accessId, groupId)
    {
    }
    std::string requestName() const override { return "EndConference"; }
};

class DeleteConferenceRequest : public EndConferenceRequestBase
{
public:
    DeleteConferenceRequest(const std::string& confId = {}, const std::string& accessId = {},
                            const std::string& groupId = {})
        : EndConferenceRequestBase(confId, accessId, groupId)
    {
    }
    std::string requestName() const override { return "DeleteConference"; }
};

class CreateConfFromCallsRequest : public StandardRequest
{
public:
    CreateConfFromCallsRequest() : StandardRequest(new CSTAGeneralResponse) {}
    CreateConfFromCallsRequest(const std::string& ownerCallId, const std::string& ownerId,
                               const std::vector<std::string>& callIds, bool group)
        : StandardRequest(new CSTAGeneralResponse), ownerCallId(ownerCallId), ownerId(ownerId), callIds(callIds),
          group(group)
    {
    }
    std::string requestName() const override { return "CreateConfFromCalls"; }
    std::string contentXml() const override;

    std::string ownerCallId;
    std::string ownerId;
    std::vector<std::string> callIds;
    bool group = false;
};
