#include "csta/events/chatmessageevents.h"

#include "csta/messages/messagelimits.h"
#include "csta/xml/xmldocument.h"

#include <libxml/tree.h>
#include <libxml/xpath.h>

#include <algorithm>

namespace {

xmlNodePtr child(xmlNodePtr node, const char* name)
{
    return node ? getNameNode(node->children, name) : nullptr;
}

} // namespace

std::unique_ptr<ImMsgParams> parseMessage(_xmlXPathObject* selection, int index, bool history, bool textChild)
{
    std::unique_ptr<ImMsgParams> m(new ImMsgParams);
    m->history = history;
    if (!selection || !selection->nodesetval || index < 0 || index >= selection->nodesetval->nodeNr)
        return m;
    xmlNodePtr node = selection->nodesetval->nodeTab[index];
    if (!node || node->type != XML_ELEMENT_NODE)
        return m;
    m->from = getNodeProp(node, "from");
    m->name = getNodeProp(node, "name");
    m->toRecipId = getNodeProp(node, "toRecipId");
    m->groupId = getNodeProp(node, "groupId");
    m->toRecipName = getNodeProp(node, "toRecipName");
    m->msgId = getNodeProp(node, "msgId");
    m->persistId = getNodeProp(node, "persistId");
    m->did = getNodeProp(node, "did");
    m->reqId = getNodeProp(node, "reqId");
    m->delivered = getNodeProp(node, "delivered") != "false";
    m->seen = getNodeProp(node, "seen") == "false" ? false : m->delivered;
    m->edited = getNodeProp(node, "edited") == "true";
    m->recipType = str2MsgType(getNodeProp(node, "recipType"));
    m->packetType = str2PacketType(getNodeProp(node, "packetType"));
    m->quote.msgId = getNodeProp(node, "quoteMsgId");

    switch (m->packetType) {
    case PTC_BINARY: {
        xmlNodePtr binary = child(node, "binary");
        if (!binary)
            return m;
        m->timestamp = getNodeProp(binary, "timestamp");
        m->ackType = str2AckType(getNodeProp(binary, "contentState"));
        m->contentSize = std::uint64_t(CstaNumbers::toLongLong(getNodeProp(binary, "contentSize")));
        if (xmlNodePtr text = child(binary, "text"))
            m->text = getNodeContent(text);
        return m;
    }
    case PTC_CONF: {
        xmlNodePtr conference = child(node, "conference");
        if (!conference)
            return m;
        m->timestamp = getNodeProp(conference, "timestamp");
        m->finished = getNodeProp(conference, "finished") == "true";
        if (xmlNodePtr text = child(conference, "text"))
            m->text = getNodeContent(text);
        return m;
    }
    case PTC_WC:
        return m;
    default:
        break;
    }

    xmlNodePtr textNode = textChild ? child(node, "text") : node;
    if (textNode) {
        m->text = getNodeContent(textNode);
        m->timestamp = getNodeProp(textNode, "timestamp");
    }
    if (xmlNodePtr quote = child(node, "quote")) {
        m->quote.text = getNodeContent(quote);
        m->quote.sendTime = CstaNumbers::toLongLong(getNodeProp(quote, "sendTime"));
        m->quote.senderName = getNodeProp(quote, "senderName");
    }
    parseForwardNode(child(node, "forward"), m->forward);
    if (xmlNodePtr crId = child(node, "crId"))
        m->crId = getNodeContentLongLong(crId);
    if (xmlNodePtr crNodeId = child(node, "crNodeId"))
        m->crNodeId = getNodeContentInt(crNodeId);
    if (xmlNodePtr voice = child(node, "autoVoiceRecording"))
        m->autoVoiceRecording = getNodeContentBool(voice);
    if (xmlNodePtr transcription = child(node, "autoTranscription"))
        m->autoTranscription = getNodeContentBool(transcription);
    if (m->packetType == PTC_FILE) {
        auto file = std::make_shared<FileContext>();
        xmlNodePtr fileNode = child(node, "file");
        file->parse(fileNode);
        m->contentSize = std::uint64_t(file->contentSize);
        m->fileDeleted = file->deleted;
        m->context = file;
    }
    if (m->recipType == ImRecipExtWeb) {
        auto ext = std::make_shared<ExtWebInfo>();
        ext->parse(child(node, "extWeb"));
        m->context = ext;
    } else if (m->recipType == ImRecipWebChat) {
        auto wc = std::make_shared<WcInfo>();
        wc->parse(child(node, "webchat"));
        m->context = wc;
    }
    return m;
}

bool ServerMessageEvent::parse(const std::string& xml)
{
    XmlDocument doc;
    if (!doc.load(xml))
        return true;  // dropped: no record
    XmlXPathObjectPtr selection =
        XmlXPathEvalExpression(m_history ? "/messageHist" : "/message", doc.context());
    if (!selection)
        return true;
    m_message = parseMessage(selection.get(), 0, m_history, m_textChild);
    return true;
}

bool ServerMessageHistoryEvent::parse(const std::string& xml)
{
    XmlDocument doc;
    if (!openEvent(doc, xml))
        return false;
    const std::string root = "/messageHistChunks";
    params.chunkSize = CstaNumbers::toInt(doc.attribute(root, "chunkSize"));
    params.fromIndex = CstaNumbers::toInt(doc.attribute(root, "fromIndex"));
    params.totalCount = CstaNumbers::toInt(doc.attribute(root, "totalCount"));
    params.recipType = str2MsgType(doc.attribute(root, "recipType"));
    params.recipId = doc.attribute(root, "recipId");
    XmlXPathObjectPtr selection = XmlXPathEvalExpression(root + "/message", doc.context());
    if (!selection)
        return true;
    const int present = selection->nodesetval ? selection->nodesetval->nodeNr : 0;
    const int n = std::min(params.chunkSize, present + kMaxPaddedRecords);
    for (int i = 0; i < n; ++i)
        params.messages.push_back(parseMessage(selection.get(), i, true, m_textChild));
    return true;
}
