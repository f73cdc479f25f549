#include "csta/events/standardeventparser.h"

#include "csta/xml/xmlwriting.h"

StandardEventParser::~StandardEventParser() = default;

bool StandardEventParser::parse(const std::string& xml)
{
    const PropertyMap table = properties();
    const std::string prefix = eventName();
    const bool ok = generalParse(xml, prefix, table);
    convertProperties();
    return ok;
}

std::string StandardEventParser::eventName() const
{
    return eventRootName(baseName(), true);
}

void StandardEventParser::convertProperties()
{
}
