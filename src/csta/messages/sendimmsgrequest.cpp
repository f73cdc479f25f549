#include "csta/messages/sendimmsgrequest.h"

#include "csta/xml/xmlwriting.h"

namespace {

void appendAttribute(std::string& out, const char* name, const std::string& value)
{
    if (value.empty())
        return;
    out += ' ';
    out += name;
    out += "=\"";
    WriteValue(out, value.c_str());
    out += '"';
}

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
        appendAttribute(content, "senderName", params.quote.senderName);
        appendAttribute(content, "sendTime", std::to_string(params.quote.sendTime));
        content += '>';
        WriteValue(content, params.quote.text.c_str());
        content += "</quote>";
    }
    const ForwardImMsgParams& f = params.forward;
    if (forwardComplete(f)) {
        content += "<forward";
        appendAttribute(content, "text", f.text);
        appendAttribute(content, "msgId", f.msgId);
        appendAttribute(content, "senderId", f.senderId);
        appendAttribute(content, "senderType", msgType2Str(f.senderType));
        appendAttribute(content, "senderName", f.senderName);
        appendAttribute(content, "sendTime", std::to_string(f.sendTime));
        appendAttribute(content, "recipId", f.recipId);
        appendAttribute(content, "recipType", msgType2Str(f.recipType));
        appendAttribute(content, "recipName", f.recipName);
        content += "/>";
    }
    std::string attributes;
    appendAttribute(attributes, "to", params.to);
    appendAttribute(attributes, "recipType", msgType2Str(params.recipType));
    appendAttribute(attributes, "msgId", std::to_string(params.msgId));
    appendAttribute(attributes, "from", params.from);
    appendAttribute(attributes, "callGroupId", params.callGroupId);
    appendAttribute(attributes, "roomName", params.roomName);
    appendAttribute(attributes, "errCode", params.errCode);
    if (withQuote)
        appendAttribute(attributes, "quoteMsgId", params.quote.msgId);
    return requestXml("message", content, attributes, true);
}
