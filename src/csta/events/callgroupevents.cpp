#include "csta/events/callgroupevents.h"

#include "csta/xml/xmldocument.h"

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

namespace {
bool named(const xmlNode* node, const char* name)
{
    return node->type == XML_ELEMENT_NODE && std::strcmp(reinterpret_cast<const char*>(node->name), name) == 0;
}
} // namespace

void CallGroupMembersEvent::parseMemberNode(_xmlNode* agent)
{
    CallGroupMember member;
    for (xmlNodePtr c = agent ? agent->children : nullptr; c; c = c->next) {
        if (named(c, "userId")) member.userId = getNodeContent(c);
        else if (named(c, "isSupervisor")) member.isSupervisor = getNodeContentBool(c);
        else if (named(c, "priority")) member.priority = getNodeContentInt(c);
        else if (named(c, "canCall")) member.canCall = getNodeContentBool(c);
        else if (named(c, "canChat")) member.canChat = getNodeContentBool(c);
    }
    params.members.push_back(member);
}

void CallGroupMembersDeletedEvent::parseMemberNode(_xmlNode* agent)
{
    for (xmlNodePtr c = agent ? agent->children : nullptr; c; c = c->next) {
        if (named(c, "userId"))
            params.members.push_back(getNodeContent(c));
    }
}

void CallGroupMembersStatusEvent::parseMemberNode(_xmlNode* agent)
{
    CallGroupMemberStatus status;
    for (xmlNodePtr c = agent ? agent->children : nullptr; c; c = c->next) {
        if (named(c, "userId")) status.userId = getNodeContent(c);
        else if (named(c, "loggedIn")) status.loggedIn = getNodeContentBool(c);
    }
    params.members.push_back(status);
}
