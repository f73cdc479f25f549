#include "csta/events/chatmsgackevent.h"

#include "csta/xml/xmldocument.h"

#include <memory>

bool ChatMsgAckEvent::parse(const std::string& xml)
{
    XmlDocument doc;
    if (!openEvent(doc, xml))
        return false;
    const std::string root = "/messageAck";
    params.ackType = str2AckType(doc.attribute(root, "code"));
    params.msgId = doc.attribute(root, "msgId");
    params.persistId = doc.attribute(root, "persistId");
    params.toRecipId = doc.attribute(root, "userId");
    params.from = doc.attribute(root, "from");
    params.name = doc.attribute(root, "name");
    params.groupId = doc.attribute(root, "groupId");
    // On this element "ackType" carries the conversation kind.
    params.recipType = str2MsgType(doc.attribute(root, "ackType"));
    params.packetType = str2PacketType(doc.attribute(root, "packetType"));
    params.timestamp = doc.attribute(root, "timestamp");
    parseSpecAck(doc, params.recipType, params.ackType);
    return true;
}

void ChatMsgAckEvent::parseSpecAck(const XmlDocument& doc, ImMsgRecipType recipType, AckType code)
{
    bool webStep = false;
    switch (code) {
    case IMS_EDITED: {
        auto edited = std::make_shared<EditedImContext>();
        edited->parse(doc.context());
        params.context = edited;
        return;
    }
    case IMS_FILE_DOWNLOAD: {
        auto ready = std::make_shared<FileDownloadReadyContext>();
        ready->parse(doc.context());
        params.context = ready;
        return;
    }
    case IMS_FILES_DELETED: {
        auto deleted = std::make_shared<FilesDeletedContext>();
        deleted->parse(doc.context());
        params.context = deleted;
        return;
    }
    case IMS_BIN_REQUEST:
        params.docName = doc.attribute("/messageAck/binRequest", "docName");
        params.contentSize = std::uint64_t(CstaNumbers::toLongLong(doc.attribute("/messageAck/binRequest", "contentSize")));
        return;
    case IMS_BIN_UPL_PRG:
        params.uploadedSize =
            std::uint64_t(CstaNumbers::toLongLong(doc.attribute("/messageAck/binUplProgress", "uploadedSize")));
        params.totalSize = std::uint64_t(CstaNumbers::toLongLong(doc.attribute("/messageAck/binUplProgress", "totalSize")));
        return;
    case IMS_TYPING:
        params.actionStart = doc.attribute("/messageAck/typing", "actionStart") == "true";
        webStep = true;
        break;
    case IMS_ACCEPTED:
    case IMS_DELIVERED:
    case IMS_SEEN:
    case IMS_CHAT_MSGS_DELETED:
    case IMS_WC_REQUEST:
    case IMS_WC_RING:
    case IMS_WC_ACCEPTED:
    case IMS_WC_DECLINED:
    case IMS_WC_CANCELLED:
    case IMS_WC_INTERRUPTED:
        webStep = true;
        break;
    default:
        return;
    }
    if (!webStep)
        return;
    if (recipType == ImRecipExtWeb) {
        auto ext = std::make_shared<ExtWebInfo>();
        ext->parse(doc.context());
        params.context = ext;
    } else if (recipType == ImRecipWebChat) {
        auto wc = std::make_shared<WcInfo>();
        wc->parse(doc.context());
        params.context = wc;
    }
}
