#include "csta/messages/imvocabulary.h"

#include "csta/messages/protocolvalues.h"
#include "csta/xml/xmlnodeselection.h"
#include "csta/xml/xmltools.h"
#include "csta/xml/xmlwriting.h"

#include <libxml/tree.h>

#include <cstddef>
#include <utility>

namespace {

using Row = std::pair<int, const char*>;

const Row kAckTypes[] = {{0, "IMS_ERROR"},
                         {1, "IMS_ACCEPTED"},
                         {2, "IMS_DELIVERED"},
                         {3, "IMS_SAVED"},
                         {4, "IMS_SEEN"},
                         {5, "IMS_EDITED"},
                         {6, "IMS_CHAT_SINGLE_MSG_DELETED"},
                         {7, "IMS_CHAT_MSGS_DELETED"},
                         {8, "IMS_FILE_DOWNLOAD"},
                         {9, "IMS_TYPING"},
                         {10, "IMS_BIN_REQUEST"},
                         {11, "IMS_BIN_ACCEPTED"},
                         {12, "IMS_BIN_DECLINED"},
                         {13, "IMS_BIN_COMPLETED"},
                         {14, "IMS_BIN_READY"},
                         {15, "IMS_BIN_UPL_PRG"},
                         {16, "IMS_BIN_CANCELLED"},
                         {17, "IMS_BIN_DELETED"},
                         {18, "IMS_WC_REQUEST"},
                         {19, "IMS_WC_RING"},
                         {20, "IMS_WC_ACCEPTED"},
                         {21, "IMS_WC_DECLINED"},
                         {22, "IMS_WC_CANCELLED"},
                         {23, "IMS_WC_INTERRUPTED"},
                         {24, "IMS_FILE_DELETED"},
                         {25, "IMS_FILES_DELETED"}};
const Row kRecipTypes[] = {{0, "User"}, {1, "Group"}, {2, "Sms"}, {3, "WebChat"}, {4, "ExtWeb"}, {5, "System"}};
const Row kPacketTypes[] = {{0, "PTC_TEXT"}, {1, "PTC_BINARY"}, {2, "PTC_FILE"}, {3, "PTC_CONF"},
                            {4, "PTC_WC"},   {5, "PTC_SYS"},    {6, "PTC_SMS"}};

// The first child element of that name, or null.
xmlNodePtr child(_xmlNode* node, const char* name)
{
    return node ? getNameNode(node->children, name) : nullptr;
}

void readChild(_xmlNode* node, const char* name, std::string& field)
{
    if (xmlNodePtr c = child(node, name))
        field = getNodeContent(c);
}

} // namespace

std::string ackType2Str(AckType value) { return toWord(value, kAckTypes); }
AckType str2AckType(const std::string& text) { return fromWord<AckType>(text, kAckTypes); }
std::string msgType2Str(ImMsgRecipType value) { return toWord(value, kRecipTypes); }
ImMsgRecipType str2MsgType(const std::string& text) { return fromWord<ImMsgRecipType>(text, kRecipTypes); }
std::string packetType2Str(ImMsgPacketType value) { return toWord(value, kPacketTypes); }
ImMsgPacketType str2PacketType(const std::string& text) { return fromWord<ImMsgPacketType>(text, kPacketTypes); }

bool msgPacketType(ImMsgPacketType type)
{
    return type == PTC_TEXT || type == PTC_CONF || type == PTC_SYS || type == PTC_SMS;
}

bool filePacketType(ImMsgPacketType type)
{
    return type == PTC_BINARY || type == PTC_FILE;
}

int str2WcInfoType(const std::string& text)
{
    return text == "sms" ? 1 : 0;
}

void parseForwardNode(_xmlNode* node, ForwardImMsgParams& out)
{
    if (!node)
        return;
    out.text = getNodeProp(node, "text");
    out.msgId = getNodeProp(node, "msgId");
    out.sendTime = CstaNumbers::toLongLong(getNodeProp(node, "sendTime"));
    out.senderId = getNodeProp(node, "senderId");
    out.senderType = str2MsgType(getNodeProp(node, "senderType"));
    out.senderName = getNodeProp(node, "senderName");
    out.recipId = getNodeProp(node, "recipId");
    out.recipType = str2MsgType(getNodeProp(node, "recipType"));
    out.recipName = getNodeProp(node, "recipName");
}

ImContext::~ImContext() = default;

std::string ImContext::serialize() const
{
    return std::string();
}

void ImContext::parse(_xmlXPathContext* const&)
{
}

void ImContext::parse(_xmlNode* const&)
{
}

void EditedImContext::parse(_xmlXPathContext* const& context)
{
    text = getValue("/messageAck/text", context);
    XmlNodeSelection forwards(XmlXPathEvalExpression("/messageAck/forward", context));
    if (!forwards.empty())
        parseForwardNode(forwards[0], forward);
}

void FileDownloadReadyContext::parse(_xmlXPathContext* const& context)
{
    ready = getAttribute("/messageAck", "status", context) == "ok";
}

void FilesDeletedContext::parse(_xmlXPathContext* const& context)
{
    chatId = getAttribute("/messageAck", "chatId", context);
    chatType = str2MsgType(getAttribute("/messageAck", "chatType", context));
    const std::string stamp = getAttribute("/messageAck", "timestamp", context);
    if (!stamp.empty())
        timestamp = CstaNumbers::toInt(stamp);
}

std::string UplImContext::serialize() const
{
    return "<binUplProgress uploadedSize=\"" + std::to_string(uploadedSize) + "\" totalSize=\""
           + std::to_string(totalSize) + "\"/>";
}

void FileContext::parse(_xmlNode* const& node)
{
    if (!node)
        return;
    contentSize = CstaNumbers::toLongLong(getNodeProp(node, "contentSize"));
    deleted = getNodeProp(node, "deleted") == "true";
}

std::string ExtWebInfo::serializeContent() const
{
    std::string out;
    AddTag(out, "roomId", roomId);
    AddTag(out, "name", name);
    return out;
}

std::string ExtWebInfo::serialize() const
{
    std::string out;
    AddTagEscapedStr(out, elementName(), serializeContent());
    return out;
}

void ExtWebInfo::parse(_xmlXPathContext* const& context)
{
    roomId = getValue("/messageAck/extWeb/roomId", context);
    name = getValue("/messageAck/extWeb/name", context);
}

void ExtWebInfo::parse(_xmlNode* const& node)
{
    if (!node || !node->children)
        return;
    readChild(node, "roomId", roomId);
    readChild(node, "name", name);
}

std::string WcInfo::serializeContent() const
{
    std::string out;
    AddTag(out, "roomId", roomId);
    AddTag(out, "name", name);
    AddTag(out, "callGroupName", callGroupName);
    AddTag(out, "callGroupId", callGroupId);
    AddTag(out, "cid", cid);
    AddTag(out, "page", page);
    return out;
}

void WcInfo::parse(_xmlXPathContext* const& context)
{
    const std::string base = "/messageAck/webchat/";
    callGroupName = getValue(base + "callGroupName", context);
    callGroupId = getValue(base + "callGroupId", context);
    name = getValue(base + "name", context);
    cid = getValue(base + "cid", context);
    page = getValue(base + "page", context);
    roomId = getValue(base + "roomId", context);
    isSms = getValue(base + "webChatType", context) == "sms";
}

void WcInfo::parse(_xmlNode* const& node)
{
    if (!node || !node->children)
        return;
    ExtWebInfo::parse(node);
    readChild(node, "callGroupName", callGroupName);
    readChild(node, "callGroupId", callGroupId);
    readChild(node, "cid", cid);
    readChild(node, "page", page);
    if (xmlNodePtr c = child(node, "webChatType"))
        isSms = getNodeContent(c) == "sms";
}
