#include "csta/messages/buddyrequests.h"

#include "csta/messages/messagelimits.h"
#include "csta/messages/requesttemplate.h"
#include "csta/xml/xmldocument.h"
#include "csta/xml/xmlwriting.h"

#include <libxml/xpath.h>

#include <algorithm>

std::string SetBuddyRequest::toXml() const
{
    return std::string(RequestTemplate::LowerDeclaration) + "<iq type=\"" + (add ? "set" : "remove")
           + "\" id=\"buddy\" jid=\"" + escapeSymbols(jid) + "\"></iq>";
}

std::string BuddiesRequest::toXml() const
{
    return std::string(RequestTemplate::LowerDeclaration) + "<iq type=\"get\" id=\"roster2\"></iq>";
}

GetRoamingDataRequest::GetRoamingDataRequest()
    : Request(new GetRoamingDataResponse)
{
}

std::string GetRoamingDataRequest::toXml() const
{
    return requestXml("GetRoamingData", std::string(), std::string(), true);
}

bool GetRoamingDataRequest::parse(const std::string& answer)
{
    XmlDocument doc;
    if (!openAnswer(doc, answer))
        return false;
    GetRoamingDataResponse* r = roamingResponse();
    r->timestamp = CstaNumbers::toLongLong(doc.attribute("/GetRoamingDataResponse", "timestamp"));
    const int total = CstaNumbers::toInt(doc.attribute("/GetRoamingDataResponse/buddyGroups", "totalCount"));
    XmlNodeSelection nodes = doc.select("/GetRoamingDataResponse/buddyGroups/buddyGroup");
    // XmlNodeSelection is empty also when the expression failed; that cannot
    // happen for this fixed path on a parsed document.
    const int n = std::min(total, nodes.count() + kMaxPaddedRecords);
    for (int i = 0; i < n; ++i) {
        BuddyGroup group = i < nodes.count() ? parseBuddyGroup(nodes[i], std::size_t(i)) : BuddyGroup();
        if (group.title == "root")
            r->data.root = group;
        else
            r->data.groups.push_back(group);
    }
    return true;
}

std::string SetRoamingDataRequest::toXml() const
{
    return requestXml("SetRoamingData", serializeBuddyGroups(groups, root),
                      "timestamp=\"" + std::to_string(timestamp) + "\"", true);
}

bool SetRoamingDataRequest::parse(const std::string& answer)
{
    return checkResponseExist(answer, "/SetRoamingDataResponse");
}
