#include "csta/messages/messageackrequest.h"

#include "csta/xml/xmlwriting.h"

namespace {

void appendAttribute(std::string& out, const char* name, const std::string& escapedValue)
{
    if (!out.empty())
        out += ' ';
    out += name;
    out += "=\"";
    out += escapedValue;
    out += '"';
}

} // namespace

MessageAckRequest::MessageAckRequest()
    : Request(new CSTAGeneralResponse)
{
}

MessageAckRequest::MessageAckRequest(const std::wstring& to, const std::wstring& msgId, const std::wstring& reqId,
                                     AckType code, const std::wstring& persistId, const std::wstring& docName,
                                     std::uint64_t contentSize, bool actionStart, const ImContext* context,
                                     ImMsgRecipType recipType)
    : Request(new CSTAGeneralResponse)
    , to(to)
    , msgId(msgId)
    , reqId(reqId)
    , code(code)
    , persistId(persistId)
    , docName(docName)
    , contentSize(contentSize)
    , actionStart(actionStart)
    , context(context)
    , recipType(recipType)
{
}

std::string MessageAckRequest::srzSpecAck() const
{
    if (code == IMS_BIN_REQUEST) {
        std::string attributes;
        appendAttribute(attributes, "docName", escapeSymbols(docName));
        appendAttribute(attributes, "contentSize", std::to_string(contentSize));
        return "<binRequest " + attributes + "/>";
    }
    std::string content = context ? context->serialize() : std::string();
    if (code == IMS_TYPING)
        content += actionStart ? "<typing actionStart=\"true\"/>" : "<typing actionStart=\"false\"/>";
    return content;
}

std::string MessageAckRequest::toXml() const
{
    std::string attributes;
    appendAttribute(attributes, "to", escapeSymbols(to));
    // The wire texts are our own constants (empty for a value without one).
    appendAttribute(attributes, "code", ackType2Str(code));
    appendAttribute(attributes, "msgId", escapeSymbols(msgId));
    appendAttribute(attributes, "reqId", escapeSymbols(reqId));
    appendAttribute(attributes, "persistId", escapeSymbols(persistId));
    appendAttribute(attributes, "recipType", msgType2Str(recipType));
    return requestXml("messageAck", srzSpecAck(), attributes, true);
}

bool MessageAckRequest::parse(const std::string&)
{
    return true;
}
