#pragma once

// Requests that manage the user's conferences on the PBX: conference ids,
// creating and changing conferences, and listing them in chunks.

#include "csta/messages/conferenceinfo.h"
#include "csta/messages/request.h"

#include <cstdint>
#include <string>
#include <vector>

struct AllocConfIdResponse : ConferenceResponse
{
    std::string accessId;
};

struct GetConfListResponse : ConferenceResponse
{
    bool lastChunk = false;
    std::int64_t iter = 0;
    std::vector<ConferenceInfo> conferences;
};

// Root "AllocConfId": a new access id.
class AllocConfIdRequest : public Request
{
public:
    AllocConfIdRequest();
    std::string toXml() const override;
    // Reads "res" and "accessId". False for a text that is not XML and for
    // the CSTA error answer.
    bool parse(const std::string& answer) override;
    AllocConfIdResponse* allocResponse() const { return responseAs<AllocConfIdResponse>(); }
};

// Root "RegisterConfId".
class RegisterConfIdRequest : public Request
{
public:
    explicit RegisterConfIdRequest(const std::wstring& confId);
    std::string toXml() const override;
    // Reads "res"; false for a text that is not XML and for the CSTA error answer.
    bool parse(const std::string& answer) override;
    ConferenceResponse* conferenceResponse() const { return responseAs<ConferenceResponse>(); }

    std::wstring confId;
};

// Root "ReleaseConfId".
class ReleaseConfIdRequest : public Request
{
public:
    explicit ReleaseConfIdRequest(const std::wstring& confId);
    std::string toXml() const override;
    bool parse(const std::string& answer) override;

    std::wstring confId;
};

// Root "CreateConference" (add) or "UpdateConference" (update) holding the
// conference record.
class ConfAddRequest : public Request
{
public:
    explicit ConfAddRequest(const ConferenceInfo& info);
    std::string toXml() const override;
    // Reads "res"; false for a text that is not XML and for the CSTA error answer.
    bool parse(const std::string& answer) override;
    ConferenceResponse* conferenceResponse() const { return responseAs<ConferenceResponse>(); }

    ConferenceInfo info;

protected:
    ConfAddRequest(const ConferenceInfo& info, const char* root);

private:
    const char* m_root;
};

class ConfUpdateRequest : public ConfAddRequest
{
public:
    explicit ConfUpdateRequest(const ConferenceInfo& info) : ConfAddRequest(info, "UpdateConference") {}
};

// Root "GetConfList": one chunk of an owner's conferences. The listing goes
// on with the answer's iterator until an answer marks the last chunk.
class ConfGetListRequest : public Request
{
public:
    explicit ConfGetListRequest(const std::wstring& ownerId);
    // Empty: a chunk is always asked for with its iterator.
    std::string toXml() const override;
    std::string toXml(int iter) const;
    // False for a text that is not XML and for the CSTA error answer. The
    // announced "totalCount" pads the list with default records past the
    // "conf" elements present, but by no more than kMaxPaddedRecords.
    bool parse(const std::string& answer) override;
    GetConfListResponse* listResponse() const { return responseAs<GetConfListResponse>(); }

    std::wstring ownerId;
};
