#pragma once

// One chat message the user sends. Written and forgotten: the delivery is
// reported later by acknowledgement events.

#include "csta/messages/imvocabulary.h"
#include "csta/messages/requestiface.h"

#include <cstdint>
#include <string>

struct QuoteParams
{
    std::string text;
    std::string msgId;
    std::string senderName;
    std::int64_t sendTime = 0;
};

struct SendImMsgRequestParams
{
    std::string text;
    std::uint32_t msgId = 0;
    std::string from;
    std::string to;
    ImMsgRecipType recipType = ImRecipUser;
    QuoteParams quote;
    ForwardImMsgParams forward;
    std::string errCode;
    // Not owned; must live until toXml() has run.
    const ImContext* context = nullptr;
    std::string callGroupId;
    std::string roomName;
};

class SendImMsgRequest : public RequestIface
{
public:
    SendImMsgRequest() = default;
    // structured: the PBX speaks protocol version 11 or later, so the text
    // travels in its own element followed by the context.
    SendImMsgRequest(const SendImMsgRequestParams& params, bool structured) : params(params), structured(structured) {}
    std::string toXml() const override;

    SendImMsgRequestParams params;
    bool structured = true;
};
