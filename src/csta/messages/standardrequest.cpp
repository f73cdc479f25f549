#include "csta/messages/standardrequest.h"

#include "csta/xml/xmltools.h"
#include "csta/xml/xmlwriting.h"

StandardRequest::~StandardRequest() = default;

bool StandardRequest::parse(const std::string& xml)
{
    return checkResponseExist(xml, responseRootName(responseBaseName()));
}

std::string StandardRequest::toXml() const
{
    return requestXml(requestName(), contentXml(), attributesXml(), true);
}

std::string StandardRequest::responseBaseName() const
{
    return requestName();
}

std::string StandardRequest::attributesXml() const
{
    return std::string();
}

std::string StandardRequest::contentXml() const
{
    return std::string();
}
