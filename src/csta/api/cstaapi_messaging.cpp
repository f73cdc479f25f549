// Flat functions of instant messages and their acknowledgements.

#include "csta/api/cstaapi.h"

#include "csta/api/flatcall.h"
#include "csta/messages/sendimmsgrequest.h"

using CstaFlat::finish;
using CstaFlat::held;

namespace {
constexpr CstaResultFamily Accepted = CstaResultFamily::Accepted;
} // namespace

int CSTA_SendMessage(Connector *c, const SendImMsgRequestParams &params)
{
    return finish(c, Accepted, c->SendMessage(params));
}

int CSTA_SendAck(Connector *c, const std::wstring &to, const std::wstring &msgId, const std::wstring &reqId,
                 AckType code, const std::wstring &persistId, const std::wstring &docName,
                 unsigned long contentSize, bool typingStart, ImContext *context, ImMsgRecipType recipType)
{
    return finish(c, Accepted,
                  c->SendAck(to, msgId, reqId, code, persistId, docName, contentSize, typingStart, context, recipType));
}

int CSTA_SendMessage(const SendImMsgRequestParams &params)
{
    return held([&](Connector *c) { return CSTA_SendMessage(c, params); });
}
