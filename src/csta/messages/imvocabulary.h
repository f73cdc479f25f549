#pragma once

// The vocabulary of instant messages and their acknowledgements, and the
// message contexts: what one kind of message adds to the common fields.

#include <cstdint>
#include <string>

struct _xmlNode;
struct _xmlXPathContext;

enum AckType {
    IMS_ERROR = 0,
    IMS_ACCEPTED = 1,
    IMS_DELIVERED = 2,
    IMS_SAVED = 3,
    IMS_SEEN = 4,
    IMS_EDITED = 5,
    IMS_CHAT_SINGLE_MSG_DELETED = 6,
    IMS_CHAT_MSGS_DELETED = 7,
    IMS_FILE_DOWNLOAD = 8,
    IMS_TYPING = 9,
    IMS_BIN_REQUEST = 10,
    IMS_BIN_ACCEPTED = 11,
    IMS_BIN_DECLINED = 12,
    IMS_BIN_COMPLETED = 13,
    IMS_BIN_READY = 14,
    IMS_BIN_UPL_PRG = 15,
    IMS_BIN_CANCELLED = 16,
    IMS_BIN_DELETED = 17,
    IMS_WC_REQUEST = 18,
    IMS_WC_RING = 19,
    IMS_WC_ACCEPTED = 20,
    IMS_WC_DECLINED = 21,
    IMS_WC_CANCELLED = 22,
    IMS_WC_INTERRUPTED = 23,
    IMS_FILE_DELETED = 24,
    IMS_FILES_DELETED = 25
};

enum ImMsgRecipType {
    ImRecipUser = 0,
    ImRecipGroup = 1,
    ImRecipSms = 2,
    ImRecipWebChat = 3,
    ImRecipExtWeb = 4,
    ImRecipSystem = 5
};

enum ImMsgPacketType {
    PTC_TEXT = 0,
    PTC_BINARY = 1,
    PTC_FILE = 2,
    PTC_CONF = 3,
    PTC_WC = 4,
    PTC_SYS = 5,
    PTC_SMS = 6
};

std::string ackType2Str(AckType value);
AckType str2AckType(const std::string& text);
std::string msgType2Str(ImMsgRecipType value);
ImMsgRecipType str2MsgType(const std::string& text);
std::string packetType2Str(ImMsgPacketType value);
ImMsgPacketType str2PacketType(const std::string& text);
// Packets that carry message text: 0, 3, 5, 6.
bool msgPacketType(ImMsgPacketType type);
// Packets that carry a file: 1, 2.
bool filePacketType(ImMsgPacketType type);
// 1 for exactly "sms", else 0.
int str2WcInfoType(const std::string& text);

struct ForwardImMsgParams
{
    std::string text;
    std::string msgId;
    std::string senderName;
    std::int64_t sendTime = 0;
    std::string senderId;
    ImMsgRecipType senderType = ImRecipUser;
    std::string recipId;
    ImMsgRecipType recipType = ImRecipUser;
    std::string recipName;
};

// Reads the attributes of a "forward" element; nothing for a null node.
void parseForwardNode(_xmlNode* node, ForwardImMsgParams& out);

class ImContext
{
public:
    virtual ~ImContext();
    virtual std::string serialize() const;
    virtual void parse(_xmlXPathContext* const& context);
    virtual void parse(_xmlNode* const& node);
};

class EditedImContext : public ImContext
{
public:
    using ImContext::parse;
    void parse(_xmlXPathContext* const& context) override;
    std::string text;
    ForwardImMsgParams forward;
};

class FileDownloadReadyContext : public ImContext
{
public:
    using ImContext::parse;
    void parse(_xmlXPathContext* const& context) override;
    bool ready = false;
};

class FilesDeletedContext : public ImContext
{
public:
    using ImContext::parse;
    void parse(_xmlXPathContext* const& context) override;
    std::string chatId;
    ImMsgRecipType chatType = ImRecipUser;
    int timestamp = 0;
};

class UplImContext : public ImContext
{
public:
    std::string serialize() const override;
    std::int64_t uploadedSize = 0;
    std::int64_t totalSize = 0;
};

class FileContext : public ImContext
{
public:
    using ImContext::parse;
    void parse(_xmlNode* const& node) override;
    std::int64_t contentSize = 0;
    bool deleted = false;
};

class ExtWebInfo : public ImContext
{
public:
    std::string serialize() const override;
    void parse(_xmlXPathContext* const& context) override;
    void parse(_xmlNode* const& node) override;
    virtual std::string serializeContent() const;

    std::string roomId;
    std::string name;

protected:
    virtual const char* elementName() const { return "extWeb"; }
};

class WcInfo : public ExtWebInfo
{
public:
    void parse(_xmlXPathContext* const& context) override;
    void parse(_xmlNode* const& node) override;
    std::string serializeContent() const override;

    std::string cid;
    std::string page;
    std::string callGroupId;
    std::string callGroupName;
    bool isSms = false;

protected:
    const char* elementName() const override { return "webchat"; }
};
