#include "csta/xml/xmlnodeselection.h"

#include <libxml/xpath.h>

XmlNodeSelection::XmlNodeSelection(XmlXPathObjectPtr result)
    : m_result(std::move(result))
{
}

int XmlNodeSelection::count() const
{
    if (!m_result || !m_result->nodesetval)
        return 0;
    return m_result->nodesetval->nodeNr;
}

_xmlNode* XmlNodeSelection::at(int i) const
{
    if (i < 0 || i >= count())
        return nullptr;
    return m_result->nodesetval->nodeTab[i];
}
