#pragma once

// A message acknowledgement from the PBX ("messageAck"). Parsed on the
// connector's worker thread.

#include "csta/events/chatmessageevents.h"

#include <cstdint>
#include <string>

struct ImMsgAckParams : ImMsgParamsBase
{
    std::string docName;
    bool actionStart = false;
    std::uint64_t uploadedSize = 0;
    std::uint64_t totalSize = 0;
};

class XmlDocument;

class ChatMsgAckEvent : public EventParser
{
public:
    // False for a text that is not XML.
    bool parse(const std::string& xml) override;
    ImMsgAckParams params;

private:
    void parseSpecAck(const XmlDocument& doc, ImMsgRecipType recipType, AckType code);
};
