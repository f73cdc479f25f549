#include "csta/messages/sendimmsgrequest.h"

#include "csta/xml/xmlwriting.h"

namespace {

bool quoteComplete(const QuoteParams& q)
{
    return !q.text.empty() && !q.msgId.empty() && !q.senderName.empty() && q.sendTime != 0;
}

bool forwardComplete(const ForwardImMsgParams& f)
{
    return !f.msgId.empty() && !f.senderName.empty() && f.sendTime != 0
           && (!f.senderId.empty() || !f.recipId.empty()) && !f.recipName.empty();
}

} // namespace

std::string SendImMsgRequest::toXml() const
{
    std::string content;
    if (structured) {
        AddTag(content, "text", params.text);
        if (params.context)
            content += params.context->serialize();
    } else {
        WriteValue(content, params.text.c_str());
    }
    const bool withQuote = quoteComplete(params.quote);
    if (withQuote) {
        content += "<quote";
        AddAttributeIfSet(content, "senderName", params.quote.senderName);
        AddAttributeIfSet(content, "sendTime", std::to_string(params.quote.sendTime));
        content += '>';
        WriteValue(content, params.quote.text.c_str());
        content += "</quote>";
    }
    const ForwardImMsgParams& f = params.forward;
    if (forwardComplete(f)) {
        content += "<forward";
        AddAttributeIfSet(content, "text", f.text);
        AddAttributeIfSet(content, "msgId", f.msgId);
        AddAttributeIfSet(content, "senderId", f.senderId);
        AddAttributeIfSet(content, "senderType", msgType2Str(f.senderType));
        AddAttributeIfSet(content, "senderName", f.senderName);
        AddAttributeIfSet(content, "sendTime", std::to_string(f.sendTime));
        AddAttributeIfSet(content, "recipId", f.recipId);
        AddAttributeIfSet(content, "recipType", msgType2Str(f.recipType));
        AddAttributeIfSet(content, "recipName", f.recipName);
        content += "/>";
    }
    std::string attributes;
    AddAttributeIfSet(attributes, "to", params.to);
    AddAttributeIfSet(attributes, "recipType", msgType2Str(params.recipType));
    AddAttributeIfSet(attributes, "msgId", std::to_string(params.msgId));
    AddAttributeIfSet(attributes, "from", params.from);
    AddAttributeIfSet(attributes, "callGroupId", params.callGroupId);
    AddAttributeIfSet(attributes, "roomName", params.roomName);
    AddAttributeIfSet(attributes, "errCode", params.errCode);
    if (withQuote)
        AddAttributeIfSet(attributes, "quoteMsgId", params.quote.msgId);
    return requestXml("message", content, attributes, true);
}
