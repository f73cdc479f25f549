#include "csta/events/directoryevents.h"

#include "csta/messages/messagelimits.h"
#include "csta/messages/protocolvalues.h"
#include "csta/xml/textconversion.h"
#include "csta/xml/xmldocument.h"

#include <libxml/tree.h>
#include <libxml/xpath.h>

#include <algorithm>
#include <cstring>

std::string AbUserBaseEvent::entryPath() const
{
    return "/" + m_eventName + "Event/abentry";
}

bool AbUserBaseEvent::parse(const std::string& xml)
{
    std::string isBuddy;
    std::string homeSystem;
    const PropertyMap map{{"firstName", &params.firstName},   {"lastName", &params.lastName},
                          {"did", &params.did},               {"businessPhone", &params.businessPhone},
                          {"cellPhone", &params.cellPhone},   {"homePhone", &params.homePhone},
                          {"email", &params.email},           {"exchangeId", &params.exchangeId},
                          {"profileId", &params.profileId},   {"callRecProfileId", &params.callRecProfileId},
                          {"image", &params.image},           {"department", &params.department},
                          {"isBuddy", &isBuddy},              {"homeSystem", &homeSystem}};
    const bool ok = generalParse(xml, entryPath() + "/", map);
    params.isBuddy = isBuddy == "true";
    params.homeSystem = CstaNumbers::toInt(homeSystem);
    return ok;
}

void AbUserBaseEvent::parseAttributes(_xmlXPathContext* const& context)
{
    const std::string p = entryPath();
    params.jid = getAttribute(p, "jid", context);
    params.status = getAttribute(p, "presence", context);
    params.agentStatus = getAttribute(p, "agentPresence", context);
    params.presenceNote = getAttribute(p, "presenceNote", context);
    params.kivStatus = str2KivStatus(getAttribute(p, "kivStatus", context));
    params.clients = str2Clients(getAttribute(p, "clients", context));
}

bool AbUserDeletedEvent::parse(const std::string& xml)
{
    return generalParse(xml, "/AbDeleteUserEvent/", {{"userId", &params.userId}});
}

bool UserProfileUpdatedEvent::parse(const std::string& xml)
{
    return generalParse(xml, "/UserProfileUpdatedEvent/",
                        {{"profileId", &params.profileId}, {"callRecProfileId", &params.callRecProfileId}});
}

_BuddyRecord Buddyparse::parseRecord(_xmlNode* const& node)
{
    _BuddyRecord record;
    if (!node)
        return record;
    record.jid = getNodeProp(node, "jid");
    record.name = getNodeProp(node, "name");
    record.phone = getNodeProp(node, "phone");
    record.presence = getNodeProp(node, "presence");
    for (xmlNodePtr child = node->children; child; child = child->next) {
        if (child->type == XML_ELEMENT_NODE && std::strcmp(reinterpret_cast<const char*>(child->name), "presenceNote") == 0)
            record.presenceNote = toWstring(getNodeContent(child));
    }
    return record;
}

std::vector<_BuddyRecord> BuddiesEvent::parseRecords(_xmlXPathObject* result)
{
    std::vector<_BuddyRecord> records;
    if (!result || !result->nodesetval || result->nodesetval->nodeNr <= 0)
        return records;
    for (xmlNodePtr child = result->nodesetval->nodeTab[0]->children; child; child = child->next) {
        // Every child node counts; blanks between elements are not records.
        if (child->type != XML_ELEMENT_NODE)
            continue;
        records.push_back(parseRecord(child));
    }
    return records;
}

bool BuddiesEvent::parse(const std::string& xml)
{
    XmlDocument doc;
    if (!doc.load(xml))
        return false;
    XmlXPathObjectPtr result = XmlXPathEvalExpression("/contactList", doc.context());
    params = parseRecords(result.get());
    return true;
}

bool BuddyAddedEvent::parse(const std::string& xml)
{
    XmlDocument doc;
    if (!doc.load(xml))
        return false;
    XmlNodeSelection contact = doc.select("/contact");
    if (!contact.empty())
        params = parseRecord(contact[0]);
    return true;
}

bool BuddyRemovedEvent::parse(const std::string& xml)
{
    XmlDocument doc;
    if (!doc.load(xml))
        return false;
    params = doc.attribute("/removeContact", "jid");
    return true;
}

KivGroupInfo parseKivGroup(_xmlXPathObject* result, int index)
{
    KivGroupInfo info;
    if (!result || !result->nodesetval || index < 0 || index >= result->nodesetval->nodeNr)
        return info;
    for (xmlNodePtr child = result->nodesetval->nodeTab[index]->children; child; child = child->next) {
        if (child->type != XML_ELEMENT_NODE)
            continue;
        const char* name = reinterpret_cast<const char*>(child->name);
        if (std::strcmp(name, "id") == 0)
            info.id = getNodeContentLongLong(child);
        else if (std::strcmp(name, "name") == 0)
            info.name = getNodeContent(child);
        else if (std::strcmp(name, "address") == 0)
            info.address = getNodeContent(child);
    }
    return info;
}

KivGroupsData parseKivGroups(_xmlXPathContext* context, const std::string& base)
{
    KivGroupsData data;
    data.myGroupId = CstaNumbers::toLongLong(getValue(base + "/myKivGroupId", context));
    const std::string rowCount = getAttribute(base + "/KivGroups", "rowCount", context);
    if (rowCount.empty())
        return data;
    XmlXPathObjectPtr result = XmlXPathEvalExpression(base + "/KivGroups/KivGroup", context);
    if (!result)
        return data;
    const int present = result->nodesetval ? result->nodesetval->nodeNr : 0;
    const int n = std::min(CstaNumbers::toInt(rowCount), present + kMaxPaddedRecords);
    for (int i = 0; i < n; ++i)
        data.groups.push_back(parseKivGroup(result.get(), i));
    return data;
}

bool KivGroupsListChangedEvent::parse(const std::string& xml)
{
    XmlDocument doc;
    if (!openEvent(doc, xml))
        return false;
    static_cast<KivGroupsData&>(params) = parseKivGroups(doc.context(), "/KivGroupsListChangedEvent");
    return true;
}
