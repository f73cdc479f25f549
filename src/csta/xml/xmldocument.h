#pragma once

#include "csta/xml/xmlnodeselection.h"
#include "csta/xml/xmltools.h"

#include <string>

// One parsed protocol document with its XPath context, for the message
// classes' value readers. Used by one thread at a time.
class XmlDocument
{
public:
    XmlDocument() = default;
    explicit XmlDocument(const std::string& xml) { load(xml); }

    // Parses the text (document name "dummy.xml", no encoding override, no
    // options) and makes the XPath context. False when the text is not
    // well-formed XML or no context could be made.
    bool load(const std::string& xml);

    bool isLoaded() const { return m_context != nullptr; }
    _xmlDoc* document() const { return m_doc.get(); }
    _xmlXPathContext* context() const { return m_context.get(); }
    _xmlNode* root() const;
    // Name of the root element; empty when there is none.
    std::string rootName() const;

    // Text of the first node the path selects; empty when absent.
    std::string value(const std::string& path) const;
    // Attribute of the first node the path selects; empty when absent.
    std::string attribute(const std::string& path, const std::string& name) const;
    // Every node the path selects.
    XmlNodeSelection select(const std::string& path) const;
    // Node selection relative to a node.
    XmlNodeSelection select(_xmlNode* node, const std::string& path) const;

private:
    XmlDocPtr m_doc;
    XmlXPathContextPtr m_context;
};
