#include "csta/messages/messageackrequest.h"

#include "csta/xml/xmlwriting.h"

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
        std::string binRequest = "<binRequest";
        AddAttribute(binRequest, "docName", docName);
        AddAttribute(binRequest, "contentSize", std::to_string(contentSize));
        return binRequest + "/>";
    }
    std::string content = context ? context->serialize() : std::string();
    if (code == IMS_TYPING)
        content += actionStart ? "<typing actionStart=\"true\"/>" : "<typing actionStart=\"false\"/>";
    return content;
}

std::string MessageAckRequest::toXml() const
{
    std::string attributes;
    AddAttribute(attributes, "to", to);
    // The wire texts are our own constants (empty for a value without one).
    AddAttribute(attributes, "code", ackType2Str(code));
    AddAttribute(attributes, "msgId", msgId);
    AddAttribute(attributes, "reqId", reqId);
    AddAttribute(attributes, "persistId", persistId);
    AddAttribute(attributes, "recipType", msgType2Str(recipType));
    // requestXml puts the blank between the name and the attributes.
    return requestXml("messageAck", srzSpecAck(), attributes.substr(1), true);
}

bool MessageAckRequest::parse(const std::string&)
{
    return true;
}
