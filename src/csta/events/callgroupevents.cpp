#include "csta/events/callgroupevents.h"

#include "csta/xml/xmldocument.h"
#include "csta/xml/xmltools.h"

#include <libxml/tree.h>

#include <cstring>

bool AbstractCallGroupMembersEvent::parse(const std::string& xml)
{
    std::string& groupId = groupIdField();
    XmlDocument doc;
    if (!doc.load(xml))
        return !groupId.empty();
    groupId = doc.value("//groupId");
    XmlNodeSelection agents = doc.select("//Agents/Agent");
    for (int i = 0; i < agents.count(); ++i)
        parseMemberNode(agents[i]);
    return !groupId.empty();
}

void CallGroupMembersEvent::parseMemberNode(_xmlNode* agent)
{
    CallGroupMember member;
    for (xmlNodePtr c = agent ? agent->children : nullptr; c; c = c->next) {
        if (isElementNamed(c, "userId")) member.userId = getNodeContent(c);
        else if (isElementNamed(c, "isSupervisor")) member.isSupervisor = getNodeContentBool(c);
        else if (isElementNamed(c, "priority")) member.priority = getNodeContentInt(c);
        else if (isElementNamed(c, "canCall")) member.canCall = getNodeContentBool(c);
        else if (isElementNamed(c, "canChat")) member.canChat = getNodeContentBool(c);
    }
    params.members.push_back(member);
}

void CallGroupMembersDeletedEvent::parseMemberNode(_xmlNode* agent)
{
    for (xmlNodePtr c = agent ? agent->children : nullptr; c; c = c->next) {
        if (isElementNamed(c, "userId"))
            params.members.push_back(getNodeContent(c));
    }
}

void CallGroupMembersStatusEvent::parseMemberNode(_xmlNode* agent)
{
    CallGroupMemberStatus status;
    for (xmlNodePtr c = agent ? agent->children : nullptr; c; c = c->next) {
        if (isElementNamed(c, "userId")) status.userId = getNodeContent(c);
        else if (isElementNamed(c, "loggedIn")) status.loggedIn = getNodeContentBool(c);
    }
    params.members.push_back(status);
}
