#pragma once

// Instant messages as they arrive: a live message ("message"), one message of
// history ("messageHist") and a chunk of history ("messageHistChunks").
// Parsed on the connector's worker thread.

#include "csta/events/eventparser.h"
#include "csta/messages/imvocabulary.h"
#include "csta/messages/sendimmsgrequest.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct _xmlXPathObject;

// What messages and acknowledgements share.
struct ImMsgParamsBase
{
    virtual ~ImMsgParamsBase() = default;

    AckType ackType = IMS_ERROR;
    std::string msgId;
    std::string persistId;
    ImMsgRecipType recipType = ImRecipUser;
    ImMsgPacketType packetType = PTC_TEXT;
    std::string from;
    std::string name;
    std::string toRecipId;
    std::string groupId;
    std::string timestamp;
    std::uint64_t contentSize = 0;
    // Extra content of a file, web-chat or external-web message; owned by the
    // record (copies share it).
    std::shared_ptr<ImContext> context;
};

struct ImMsgParams : ImMsgParamsBase
{
    bool history = false;
    bool finished = false;
    std::string text;
    QuoteParams quote;
    ForwardImMsgParams forward;
    std::string toRecipName;
    std::string reqId;
    std::string did;
    bool delivered = false;
    bool seen = false;
    bool edited = false;
    bool fileDeleted = false;
    std::int64_t crId = 0;
    std::int32_t crNodeId = 0;
    bool autoVoiceRecording = false;
    bool autoTranscription = false;
};

struct ImMsgHistoryParams
{
    virtual ~ImMsgHistoryParams() = default;

    std::string recipId;
    ImMsgRecipType recipType = ImRecipUser;
    int fromIndex = 0;
    int chunkSize = 0;
    int totalCount = 0;
    std::vector<std::unique_ptr<ImMsgParams>> messages;
};

// Reads the message element with that index of a selection; never null. With
// textChild (PBX protocol version 11 or later) the text is the element's
// "text" child, otherwise the element's whole content.
std::unique_ptr<ImMsgParams> parseMessage(_xmlXPathObject* selection, int index, bool history, bool textChild);

class ServerMessageEvent : public EventParser
{
public:
    ServerMessageEvent(bool history, bool textChild) : m_history(history), m_textChild(textChild) {}
    // True also for a document without a message; the record then stays null.
    bool parse(const std::string& xml) override;
    const ImMsgParams* message() const { return m_message.get(); }

private:
    bool m_history;
    bool m_textChild;
    std::unique_ptr<ImMsgParams> m_message;
};

class ServerMessageHistoryEvent : public EventParser
{
public:
    explicit ServerMessageHistoryEvent(bool textChild) : m_textChild(textChild) {}
    // False for a text that is not XML. A chunk size beyond the messages sent
    // pads with empty records, never more than a sane cap.
    bool parse(const std::string& xml) override;
    ImMsgHistoryParams params;

private:
    bool m_textChild;
};
