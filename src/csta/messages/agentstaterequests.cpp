#include "csta/messages/agentstaterequests.h"

#include "csta/messages/requesttemplate.h"
#include "csta/xml/xmldocument.h"
#include "csta/xml/xmltools.h"
#include "csta/xml/xmlwriting.h"

#include <libxml/tree.h>
#include <libxml/xpath.h>

#include <algorithm>
#include <cstring>

namespace {

std::string cstaRoot(const char* root, const std::string& content)
{
    return std::string(RequestTemplate::PlainDeclaration) + "<" + root + " xmlns=\"" + RequestTemplate::CstaNamespace
           + "\">" + content + "</" + root + ">";
}

} // namespace

Role parseRole(_xmlXPathObject* result, int index)
{
    Role role;
    if (!result || !result->nodesetval || index < 0 || index >= result->nodesetval->nodeNr)
        return role;
    xmlNodePtr entry = result->nodesetval->nodeTab[index];
    for (xmlNodePtr child = entry ? entry->children : nullptr; child; child = child->next) {
        if (isElementNamed(child, "roleId"))
            role.roleId = getNodeContent(child);
        else if (isElementNamed(child, "roleExt"))
            role.roleExt = getNodeContent(child);
        else if (isElementNamed(child, "roleName"))
            role.roleName = getNodeContent(child);
        else if (isElementNamed(child, "loggedOnState"))
            role.loggedOnState = getNodeContent(child) == "true";
        else if (isElementNamed(child, "loginAvailable"))
            role.loginAvailable = getNodeContent(child) == "true";
        else if (isElementNamed(child, "roleType"))
            role.roleType = strToCallGroupType(getNodeContent(child));
    }
    return role;
}

GetAgentStateRequest::GetAgentStateRequest()
    : Request(new GetAgentStateResponse)
{
}

GetAgentStateRequest::GetAgentStateRequest(const wchar_t* device, const wchar_t* group)
    : Request(new GetAgentStateResponse)
    , device(device ? device : L"")
    , group(group ? group : L"")
{
}

std::string GetAgentStateRequest::toXml() const
{
    std::string content = "<device>" + escapeSymbols(device) + "</device>";
    if (!group.empty())
        content += "<group>" + escapeSymbols(group) + "</group>";
    return cstaRoot("GetAgentState", content);
}

bool GetAgentStateRequest::parse(const std::string& answer)
{
    XmlDocument doc;
    if (!openAnswer(doc, answer))
        return false;
    GetAgentStateResponse* r = agentStateResponse();
    bool ok = true;
    const std::string ready = doc.value("/GetAgentStateResponse/readyState");
    if (!ready.empty())
        r->readyState = ready == "true";
    else
        ok = false;
    const std::string presence = doc.value("/GetAgentStateResponse/presence");
    if (!presence.empty())
        r->presence = presence;
    else
        ok = false;
    const std::string rowCount = doc.attribute("/GetAgentStateResponse/agentStateList", "rowCount");
    if (rowCount.empty())
        return false;
    XmlXPathObjectPtr entries =
        XmlXPathEvalExpression("/GetAgentStateResponse/agentStateList/agentStateEntry", doc.context());
    if (!entries)
        return ok;
    const int present = entries->nodesetval ? entries->nodesetval->nodeNr : 0;
    // The announced count may exceed the entries sent (the rest are default
    // roles), but a document never makes us pad without bound.
    const int n = std::min(CstaNumbers::toInt(rowCount), present + kMaxPaddedRecords);
    for (int i = 0; i < n; ++i)
        r->roles.push_back(parseRole(entries.get(), i));
    return true;
}

SetAgentStateRequest::SetAgentStateRequest()
    : Request(new SetAgentStateResponse)
    , requestedAgentState(L"loggedOn")
{
}

SetAgentStateRequest::SetAgentStateRequest(AgentRoleState state, const std::vector<std::wstring>& roles)
    : Request(new SetAgentStateResponse)
    , requestedAgentState(state == AgentRoleLoggedOn ? L"loggedOn" : L"loggedOff")
    , roles(roles)
{
}

std::string SetAgentStateRequest::toXml() const
{
    std::string content = "<requestedAgentState>" + escapeSymbols(requestedAgentState) + "</requestedAgentState>";
    for (const std::wstring& role : roles)
        content += "<group>" + escapeSymbols(role) + "</group>";
    return cstaRoot("SetAgentState", content);
}

std::map<std::string, bool> SetAgentStateRequest::parseRoles(_xmlNode* responseElement, _xmlDoc*)
{
    std::map<std::string, bool> result;
    if (!responseElement)
        return result;
    for (xmlNodePtr child = responseElement->children; child; child = child->next) {
        if (!isElementNamed(child, "group"))
            continue;
        // The text directly inside the element, entity references resolved.
        std::string id;
        for (xmlNodePtr t = child->children; t; t = t->next) {
            if (t->type == XML_TEXT_NODE || t->type == XML_CDATA_SECTION_NODE || t->type == XML_ENTITY_REF_NODE)
                id += getNodeContent(t);
        }
        if (id.empty())
            continue;
        result.emplace(id, getNodeProp(child, "success") == "true");
    }
    return result;
}

bool SetAgentStateRequest::parse(const std::string& answer)
{
    XmlDocument doc;
    if (!doc.load(answer) || !doc.root())
        return false;
    bool found = false;
    for (xmlNodePtr node = doc.root(); node; node = node->next) {
        if (isElementNamed(node, "SetAgentStateResponse")) {
            agentStateResponse()->groups = parseRoles(node, doc.document());
            found = true;
        }
    }
    return found;
}

std::string SetAgentPresenceRequest::toXml() const
{
    return std::string(RequestTemplate::PlainDeclaration) + "<agentPresence status=\"" + escapeSymbols(status)
           + "\"/>";
}

bool SetAgentPresenceRequest::parse(const std::string&)
{
    return true;
}
