#include "csta/events/webchatevents.h"

#include "csta/xml/xmldocument.h"

WcGroupsReplies parseWcReplyCtx(_xmlXPathContext* const& context, const std::string& rootName)
{
    WcGroupsReplies result;
    const std::string root = "/" + rootName;
    result.groupId = getAttribute(root, "groupId", context);
    XmlNodeSelection replies(XmlXPathEvalExpression(root + "/WcReply", context));
    for (int i = 0; i < replies.count(); ++i)
        result.replies.push_back({getNodeProp(replies[i], "name"), getNodeProp(replies[i], "text")});
    return result;
}

bool WcGroupsRepliesEvent::parse(const std::string& xml)
{
    XmlDocument doc;
    if (!openEvent(doc, xml) || !doc.context())
        return false;
    params = parseWcReplyCtx(doc.context(), "WcGroupsRepliesEvent");
    return true;
}

bool WcUserEvent::parse(const std::string& xml)
{
    XmlDocument doc;
    if (!openEvent(doc, xml))
        return false;
    params.userId = doc.attribute(m_rootPath, "userId");
    params.name = doc.attribute(m_rootPath, "name");
    params.roomId = doc.attribute(m_rootPath, "roomId");
    params.extension = doc.attribute(m_rootPath, "extension");
    return true;
}
