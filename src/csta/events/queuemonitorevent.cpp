#include "csta/events/queuemonitorevent.h"

#include "csta/xml/xmldocument.h"

#include <libxml/tree.h>

#include <cstring>

QueueMonitorItemData QueueMonitorUpdateEvent::parseCall(_xmlNode* element)
{
    QueueMonitorItemData call;
    for (xmlNodePtr c = element ? element->children : nullptr; c; c = c->next) {
        if (c->type != XML_ELEMENT_NODE)
            continue;
        const char* n = reinterpret_cast<const char*>(c->name);
        if (std::strcmp(n, "sessionId") == 0) call.sessionId = getNodeContent(c);
        else if (std::strcmp(n, "callPriority") == 0) call.callPriority = getNodeContentInt(c);
        else if (std::strcmp(n, "isQcb") == 0) call.isQcb = getNodeContent(c) == "true";
        else if (std::strcmp(n, "assignedUser") == 0) call.assignedUser = getNodeContent(c);
        else if (std::strcmp(n, "startTime") == 0) call.details.startTime = getNodeContentLongLong(c);
        else if (std::strcmp(n, "callerPhone") == 0) call.details.callerPhone = getNodeContent(c);
        else if (std::strcmp(n, "callerDisplay") == 0) call.details.callerDisplay = getNodeContent(c);
        else if (std::strcmp(n, "mediaType") == 0) call.details.mediaType = getNodeContent(c);
    }
    return call;
}

bool QueueMonitorUpdateEvent::parseAdded(_xmlNode* element)
{
    QueueMonitorItemData call = parseCall(element);
    if (call.sessionId.empty())
        return false;
    params.added.push_back(call);
    return true;
}

bool QueueMonitorUpdateEvent::parseUpdated(_xmlNode* element)
{
    QueueMonitorItemData call = parseCall(element);
    if (call.sessionId.empty())
        return false;
    params.updated.push_back(call);
    return true;
}

bool QueueMonitorUpdateEvent::parseRemoved(_xmlNode* element)
{
    QueueMonitorItemData call = parseCall(element);
    if (call.sessionId.empty())
        return false;
    params.removed.push_back(call.sessionId);
    return true;
}

bool QueueMonitorUpdateEvent::parse(const std::string& xml)
{
    XmlDocument doc;
    if (!openEvent(doc, xml))
        return false;
    params.groupId = doc.value("//groupId");
    if (params.groupId.empty())
        return false;
    params.currentBoxTime = CstaNumbers::toLongLong(doc.value("//currentBoxTime"));
    XmlNodeSelection order = doc.select("//sessionsOrder/call/sessionId");
    std::vector<std::string> sessions;
    sessions.reserve(std::size_t(order.count()));
    for (int i = 0; i < order.count(); ++i)
        sessions.push_back(getNodeContent(order[i]));
    params.sessionsOrder = sessions;
    XmlNodeSelection added = doc.select("//updateData/addedCalls/call");
    for (int i = 0; i < added.count(); ++i) {
        if (!parseAdded(added[i]))
            return false;
    }
    XmlNodeSelection updated = doc.select("//updateData/updatedCalls/call");
    for (int i = 0; i < updated.count(); ++i) {
        if (!parseUpdated(updated[i]))
            return false;
    }
    XmlNodeSelection removed = doc.select("//updateData/removedCalls/call");
    for (int i = 0; i < removed.count(); ++i) {
        if (!parseRemoved(removed[i]))
            return false;
    }
    return true;
}
