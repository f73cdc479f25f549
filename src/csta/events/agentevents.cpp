#include "csta/events/agentevents.h"

#include "csta/messages/messagelimits.h"
#include "csta/xml/xmldocument.h"
#include "csta/xml/xmlwriting.h"

#include <libxml/tree.h>
#include <libxml/xpath.h>

#include <algorithm>
#include <cstring>

void parseAgentInfo(_xmlXPathObject* result, int index, AgentInfo* info)
{
    if (!info || !result || !result->nodesetval || index < 0 || index >= result->nodesetval->nodeNr)
        return;
    for (xmlNodePtr c = result->nodesetval->nodeTab[index]->children; c; c = c->next) {
        if (c->type != XML_ELEMENT_NODE)
            continue;
        const char* n = reinterpret_cast<const char*>(c->name);
        if (std::strcmp(n, "roleId") == 0) info->roleId = getNodeContent(c);
        else if (std::strcmp(n, "enabled") == 0) info->enabled = getNodeContentBool(c);
        else if (std::strcmp(n, "isSupervisor") == 0) info->isSupervisor = getNodeContentBool(c);
        else if (std::strcmp(n, "priority") == 0) info->priority = getNodeContentInt(c);
        else if (std::strcmp(n, "mailboxAccess") == 0) info->mailboxAccess = getNodeContentBool(c);
        else if (std::strcmp(n, "recordingAccess") == 0) info->recordingAccess = getNodeContentBool(c);
        else if (std::strcmp(n, "autoRecordingAccess") == 0)
            info->autoRecordingAccess = strToAutoCallRecordingAccess(getNodeContent(c));
        else if (std::strcmp(n, "canCall") == 0) info->canCall = getNodeContentBool(c);
        else if (std::strcmp(n, "canChat") == 0) info->canChat = getNodeContentBool(c);
    }
}

namespace {

// rowCount records, the missing ones as defaults, never more than a sane cap
// beyond the elements sent.
int boundedCount(const std::string& rowCount, const XmlXPathObjectPtr& result)
{
    const int present = result && result->nodesetval ? result->nodesetval->nodeNr : 0;
    return std::min(CstaNumbers::toInt(rowCount), present + kMaxPaddedRecords);
}

} // namespace

bool AgentLoginChangedEvent::parse(const std::string& xml)
{
    XmlDocument doc;
    if (!openEvent(doc, xml))
        return false;
    const std::string rowCount = doc.attribute("/AgentLoginChangeEvent", "rowCount");
    XmlXPathObjectPtr entries = doc.selectObject("/AgentLoginChangeEvent/agentStateEntry");
    if (!entries)
        return true;
    const int n = boundedCount(rowCount, entries);
    for (int i = 0; i < n; ++i)
        params.roles.push_back(parseRole(entries.get(), i));
    return true;
}

bool AgentInfosEvent::parse(const std::string& xml)
{
    XmlDocument doc;
    if (!openEvent(doc, xml))
        return false;
    const std::string rowCount = doc.attribute("/AgentsInfoEvent", "rowCount");
    if (CstaNumbers::toInt(rowCount) < 1)
        return true;
    XmlXPathObjectPtr infos = doc.selectObject("/AgentsInfoEvent/agentInfo");
    if (!infos)
        return true;
    const int n = boundedCount(rowCount, infos);
    for (int i = 0; i < n; ++i) {
        AgentInfo info;
        parseAgentInfo(infos.get(), i, &info);
        params.agentInfos.push_back(info);
    }
    return true;
}

bool AgentRoleAddedEvent::parse(const std::string& xml)
{
    XmlDocument doc;
    if (!openEvent(doc, xml))
        return false;
    XmlXPathObjectPtr root = doc.selectObject("/AgentAddEvent");
    if (root) {
        params.role = parseRole(root.get(), 0);
        AgentInfo info;
        parseAgentInfo(root.get(), 0, &info);
        params.agentInfo = info;
    }
    return true;
}

bool AgentInfoUpdatedEvent::parse(const std::string& xml)
{
    XmlDocument doc;
    if (!openEvent(doc, xml))
        return false;
    XmlXPathObjectPtr root = doc.selectObject("/AgentUpdateEvent");
    if (root) {
        AgentInfo info;
        parseAgentInfo(root.get(), 0, &info);
        params.agentInfo = info;
    }
    return true;
}

bool AgentRoleDeletedEvent::parse(const std::string& xml)
{
    return generalParse(xml, "/AgentDeleteEvent/", {{"roleId", &params.roleId}});
}

bool AgentForceLogoutEvent::parse(const std::string& xml)
{
    std::string reason;
    const bool ok = generalParse(xml, eventRootName("AgentForcedLogout", true),
                                 {{"groupNames", &params.groupNames}, {"reason", &reason}});
    if (!reason.empty())
        params.reason = strToAgentForcedLogoutReason(reason);
    return ok;
}

bool AgentStatusEvent::parseWithStatus(const std::string& xml, const std::string& statusWord)
{
    if (statusWord == "LoggedOff")
        params.status = "LoggedOut";
    else if (statusWord == "Ready")
        params.status = "Available";
    else if (statusWord == "NotReady")
        params.status = "NotAvaliable";
    else if (statusWord == "WorkingAfterCall")
        params.status = "WrapUp";
    else
        params.status = statusWord;
    return generalParse(xml, "/Agent" + statusWord + "Event/",
                        {{"monitorCrossRefID", &params.monitorCrossRefID},
                         {"agentDevice/deviceIdentifier", &params.agentDevice}});
}
