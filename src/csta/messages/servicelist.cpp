#include "csta/messages/servicelist.h"

#include "csta/messages/messagelimits.h"
#include "csta/xml/xmldocument.h"
#include "csta/xml/xmlwriting.h"

#include <libxml/tree.h>
#include <libxml/xpath.h>

#include <algorithm>
#include <cstring>
#include <utility>

ServiceInfo ServiceListParser::parseService(_xmlXPathObject* nodes, int index)
{
    ServiceInfo info;
    if (!nodes || !nodes->nodesetval || index < 0 || index >= nodes->nodesetval->nodeNr)
        return info;
    xmlNodePtr node = nodes->nodesetval->nodeTab[index];
    info.changeType = str2NtfChangeType(getNodeProp(node, "type"));
    const std::pair<const char*, std::string ServiceInfo::*> texts[] = {
        {"serviceId", &ServiceInfo::serviceId},     {"serviceDid", &ServiceInfo::serviceDid},
        {"serviceName", &ServiceInfo::serviceName}, {"serviceType", &ServiceInfo::serviceType},
        {"extension", &ServiceInfo::extension},     {"homeSystem", &ServiceInfo::homeSystem},
        {"status", &ServiceInfo::status}};
    for (xmlNodePtr child = node->children; child; child = child->next) {
        if (child->type != XML_ELEMENT_NODE)
            continue;
        const char* name = reinterpret_cast<const char*>(child->name);
        if (std::strcmp(name, "canChat") == 0) {
            info.canChat = getNodeContentBool(child);
            continue;
        }
        for (const auto& t : texts) {
            if (std::strcmp(name, t.first) == 0) {
                info.*(t.second) = getNodeContent(child);
                break;
            }
        }
    }
    return info;
}

bool ServiceListParser::parse(const std::string& xml, std::vector<ServiceInfo>& services) const
{
    XmlDocument doc;
    if (!doc.load(xml) || !doc.context())
        return false;
    const std::string root = isEvent ? eventRootName("ServiceList", false) : responseRootName("ServiceList");
    const std::string rowCount = doc.attribute(root, "rowCount");
    if (rowCount.empty())
        return false;
    const std::string recordPath =
        isEvent ? eventFieldName("ServiceList", "Service") : responseFieldName("ServiceList", "Service");
    XmlXPathObjectPtr records = doc.selectObject(recordPath);
    if (!records)
        return true;
    const int present = records->nodesetval ? records->nodesetval->nodeNr : 0;
    const int n = std::min(CstaNumbers::toInt(rowCount), present + kMaxPaddedRecords);
    for (int i = 0; i < n; ++i)
        services.push_back(parseService(records.get(), i));
    return true;
}

GetServiceListRequest::GetServiceListRequest()
    : StandardRequest(new GetServiceListResponse)
{
}

bool GetServiceListRequest::parse(const std::string& answer)
{
    return m_parser.parse(answer, servicesResponse()->services);
}
