// Instant messages and their acknowledgements: written and forgotten.

#include "csta/connector/connector.h"

#include "csta/messages/messageackrequest.h"
#include "csta/messages/sendimmsgrequest.h"

int Connector::SendMessage(const SendImMsgRequestParams &params)
{
    const SendImMsgRequest request(params, getApiVersion() >= 11);
    return sendWithoutAnswer(request.toXml());
}

int Connector::SendAck(const std::wstring &to, const std::wstring &msgId, const std::wstring &reqId, int code,
                       const std::wstring &persistId, const std::wstring &docName, unsigned long contentSize,
                       bool typingStart, const ImContext *context, int recipType)
{
    const MessageAckRequest request(to, msgId, reqId, static_cast<AckType>(code), persistId, docName, contentSize,
                                    typingStart, context, static_cast<ImMsgRecipType>(recipType));
    return sendWithoutAnswer(request.toXml());
}
