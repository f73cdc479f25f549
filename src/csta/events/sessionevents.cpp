#include "csta/events/sessionevents.h"

#include "csta/xml/textconversion.h"
#include "csta/xml/xmldocument.h"
#include "csta/xml/xmlwriting.h"

#include <libxml/tree.h>
#include <libxml/xpath.h>

bool LocationChangedEvent::parse(const std::string& xml)
{
    std::string type;
    const bool ok = generalParse(xml, eventRootName("LocationChanged", true), {{"id", &params.id}, {"type", &type}});
    if (!type.empty())
        params.type = strToLocationChangeType(type);
    return ok;
}

bool LogoutEvent::parse(const std::string& xml)
{
    XmlDocument doc;
    if (!openEvent(doc, xml))
        return false;
    params.cause = str2LogoutCause(doc.attribute("/Logout", "mode"));
    return true;
}

bool PswChangedEvent::parse(const std::string& xml)
{
    return generalParse(xml, "/DevicePswChanged/", {{"NewPsw", &params.NewPsw}});
}

bool KivCapabEvent::parse(const std::string& xml)
{
    return generalParse(xml, "/kivCapabEvent/", PropertyMap());
}

void KivCapabEvent::parseAttributes(_xmlXPathContext* const& context)
{
    for (std::uint32_t capability : {KivCapSms, KivCapMms}) {
        if (getAttribute("/kivCapabEvent", kivCapability2Str(capability), context) == "true")
            params.capabilities |= capability;
    }
}

bool UpdateLogEvent::parse(const std::string& xml)
{
    XmlDocument doc;
    if (!openEvent(doc, xml))
        return false;
    const std::string size = doc.value("/UpdateLogEvent/logSizeMb");
    if (!size.empty())
        params.logSizeMb = CstaNumbers::toInt(size);
    XmlXPathObjectPtr groups = XmlXPathEvalExpression("/UpdateLogEvent/groups", doc.context());
    params.groups = parseGroups(groups.get());
    return true;
}

std::vector<LogGroupSetting> UpdateLogEvent::parseGroups(_xmlXPathObject* result)
{
    std::vector<LogGroupSetting> groups;
    if (!result || !result->nodesetval || result->nodesetval->nodeNr <= 0)
        return groups;
    for (xmlNodePtr child = result->nodesetval->nodeTab[0]->children; child; child = child->next) {
        if (child->type != XML_ELEMENT_NODE)
            continue;
        const std::string name = getNodeProp(child, "name");
        const std::string level = getNodeProp(child, "level");
        if (name.empty() || level.empty())
            continue;
        groups.push_back({toWstring(name), CstaNumbers::toInt(level)});
    }
    return groups;
}
