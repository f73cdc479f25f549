#include "csta/messages/locationrequests.h"

#include "csta/messages/messagelimits.h"
#include "csta/xml/xmldocument.h"
#include "csta/xml/xmlwriting.h"

#include <libxml/xpath.h>

#include <algorithm>

GetLocationsRequest::GetLocationsRequest()
    : Request(new GetLocationsResponse)
{
}

std::string GetLocationsRequest::toXml() const
{
    return requestXml("GetLocations", std::string(), std::string(), true);
}

LocationEntry GetLocationsRequest::parseLocation(_xmlXPathObject* result, int index)
{
    if (!result || !result->nodesetval || index < 0 || index >= result->nodesetval->nodeNr)
        return LocationEntry();
    return ::parseLocation(result->nodesetval->nodeTab[index]);
}

bool GetLocationsRequest::parse(const std::string& answer)
{
    XmlDocument doc;
    if (!openAnswer(doc, answer))
        return false;
    const int total = CstaNumbers::toInt(doc.attribute(responseRootName("GetLocations"), "totalCount"));
    if (total == 0)
        return true;
    XmlXPathObjectPtr result = XmlXPathEvalExpression(responseFieldName("GetLocations", "location"), doc.context());
    if (!result)
        return false;
    const int present = result->nodesetval ? result->nodesetval->nodeNr : 0;
    const int n = std::min(total, present + kMaxPaddedRecords);
    GetLocationsResponse* r = locationsResponse();
    for (int i = 0; i < n; ++i)
        r->locations.push_back(parseLocation(result.get(), i));
    return true;
}

std::string SetLocationRequest::toXml() const
{
    std::string content;
    AddTag(content, "id", id);
    AddTag(content, "name", name);
    return requestXml("SetLocation", content, std::string(), true);
}

bool SetLocationRequest::parse(const std::string& answer)
{
    return checkResponseExist(answer, "/SetLocationResponse");
}
