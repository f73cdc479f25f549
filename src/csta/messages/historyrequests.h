#pragma once

// Requests answered by events: the call log and the instant-message history.

#include "csta/messages/imvocabulary.h"
#include "csta/messages/request.h"

#include <cstdint>
#include <string>

class GetCallLogRequest : public Request
{
public:
    explicit GetCallLogRequest(std::int64_t timestamp = 0) : timestamp(timestamp) {}
    std::string toXml() const override;
    bool parse(const std::string&) override { return true; }

    std::int64_t timestamp;
};

class GetImHistoryRequest : public Request
{
public:
    GetImHistoryRequest() = default;
    GetImHistoryRequest(std::int64_t timestamp, const std::wstring& recipId, ImMsgRecipType recipType)
        : timestamp(timestamp), recipId(recipId), recipType(recipType)
    {
    }
    std::string toXml() const override;
    bool parse(const std::string& answer) override;

    std::int64_t timestamp = 0;
    std::wstring recipId;
    ImMsgRecipType recipType = ImRecipUser;
};

class GetImHistoryChunksRequest : public Request
{
public:
    GetImHistoryChunksRequest() = default;
    GetImHistoryChunksRequest(std::int64_t timestamp, std::uint32_t fromIndex, std::uint32_t chunkSize,
                              const std::wstring& recipId, ImMsgRecipType recipType)
        : timestamp(timestamp), recipId(recipId), recipType(recipType), fromIndex(fromIndex), chunkSize(chunkSize)
    {
    }
    std::string toXml() const override;
    bool parse(const std::string& answer) override;

    std::int64_t timestamp = 0;
    std::wstring recipId;
    ImMsgRecipType recipType = ImRecipUser;
    std::uint32_t fromIndex = 0;
    std::uint32_t chunkSize = 0;
};
