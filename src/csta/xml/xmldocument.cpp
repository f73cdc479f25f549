#include "csta/xml/xmldocument.h"

#include "csta/messages/responseparser.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xpath.h>

bool XmlDocument::load(const std::string& xml)
{
    m_context.reset();
    m_doc.reset();
    ResponseParser::init();
    if (xml.empty())
        return false;
    m_doc.reset(xmlReadMemory(xml.data(), static_cast<int>(xml.size()), "dummy.xml", nullptr, kCstaParseOptions));
    if (!m_doc)
        return false;
    m_context = XmlXPathNewContext(m_doc);
    if (!m_context) {
        m_doc.reset();
        return false;
    }
    return true;
}

_xmlNode* XmlDocument::root() const
{
    return m_doc ? xmlDocGetRootElement(m_doc.get()) : nullptr;
}

std::string XmlDocument::rootName() const
{
    _xmlNode* node = root();
    return node ? XmlCharBuffer::str(node->name) : std::string();
}

std::string XmlDocument::value(const std::string& path) const
{
    return m_context ? getValue(path, m_context.get()) : std::string();
}

std::string XmlDocument::attribute(const std::string& path, const std::string& name) const
{
    return m_context ? getAttribute(path, name, m_context.get()) : std::string();
}

XmlNodeSelection XmlDocument::select(const std::string& path) const
{
    if (!m_context)
        return XmlNodeSelection();
    return XmlNodeSelection(XmlXPathEvalExpression(path, m_context.get()));
}

XmlNodeSelection XmlDocument::select(_xmlNode* node, const std::string& path) const
{
    if (!m_context || !node)
        return XmlNodeSelection();
    return XmlNodeSelection(XmlXPathEvalExpression(node, path, m_context.get()));
}
