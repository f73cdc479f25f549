#pragma once

// The client's own acknowledgement of a message ("messageAck"): delivery
// codes, typing, binary-transfer requests and the file-offer answers. Sent
// without waiting: what comes back arrives as events.

#include "csta/messages/imvocabulary.h"
#include "csta/messages/request.h"

#include <cstdint>
#include <string>

class MessageAckRequest : public Request
{
public:
    MessageAckRequest();
    // `context` is not owned and must live until toXml() has run; may be null.
    MessageAckRequest(const std::wstring& to, const std::wstring& msgId, const std::wstring& reqId, AckType code,
                      const std::wstring& persistId, const std::wstring& docName, std::uint64_t contentSize,
                      bool actionStart, const ImContext* context, ImMsgRecipType recipType);

    // The declaration, then "messageAck" with the attributes to, code, msgId,
    // reqId, persistId and recipType (all written, empty or not; texts
    // escaped) and the content of srzSpecAck().
    std::string toXml() const override;
    // The content that depends on the code: the context's fragment (if any),
    // followed by "typing" for IMS_TYPING; for IMS_BIN_REQUEST only
    // "binRequest" with docName and contentSize.
    std::string srzSpecAck() const;
    // Nothing waits for an answer: any text is accepted.
    bool parse(const std::string& answer) override;

    std::wstring to;
    std::wstring msgId;
    std::wstring reqId;
    AckType code = IMS_ERROR;
    std::wstring persistId;
    std::wstring docName;
    std::uint64_t contentSize = 0;
    bool actionStart = false;
    const ImContext* context = nullptr; // not owned
    ImMsgRecipType recipType = ImRecipUser;
};
