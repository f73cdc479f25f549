#include "csta/events/loginevents.h"

#include "csta/xml/xmltools.h"
#include "csta/xml/xmlwriting.h"

bool LoginEvent::parse(const std::string& xml)
{
    return generalParse(xml, eventRootName(baseName(), true), PropertyMap());
}

void LoginEvent::parseAttributes(_xmlXPathContext* const& context)
{
    parseLoginParamAttributes(eventRootName(baseName(), false), context, params);
}

void LoginEvent::parseContent(_xmlXPathContext* const& context)
{
    params.text = getValue(eventRootName(baseName(), false), context);
}

void LoginMFAEvent::parseAttributes(_xmlXPathContext* const& context)
{
    LoginEvent::parseAttributes(context);
    if (params.code == LoginOk)
        params.mfaCompleted = true;
}
