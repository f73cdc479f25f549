#include "csta/events/cstaerrorevent.h"

#include "csta/xml/xmlcharbuffer.h"

CSTAErrorArea str2ErrorArea(const std::string& text)
{
    if (text == "cc_cause")
        return CSTAErrorArea::CcCause;
    if (text == "bind")
        return CSTAErrorArea::Bind;
    return CSTAErrorArea::Other;
}

bool CstaErrorEvent::parse(const std::string& xml)
{
    std::string area;
    std::string code;
    const PropertyMap map{{"operation", &params.operation}, {"area", &area}, {"code", &code}};
    const bool ok = generalParse(xml, "/CSTAErrorCode/", map);
    if (!area.empty())
        params.area = str2ErrorArea(area);
    if (!code.empty())
        params.code = CstaNumbers::toInt(code);
    return ok;
}
