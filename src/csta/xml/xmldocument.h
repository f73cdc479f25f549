#pragma once

#include "csta/xml/xmlnodeselection.h"
#include "csta/xml/xmltools.h"

#include <string>
#include <vector>

// One parsed protocol document with its XPath context, for the message
// classes' value readers. Used by one thread at a time.
class XmlDocument
{
public:
    XmlDocument() = default;
    explicit XmlDocument(const std::string& xml) { load(xml); }

    // Parses the text (document name "dummy.xml", no encoding override). The
    // document that getRootName just parsed on this thread for the same text
    // is taken over instead of parsing again. False when the text is not
    // well-formed XML.
    bool load(const std::string& xml);

    bool isLoaded() const { return m_doc != nullptr; }
    _xmlDoc* document() const { return m_doc.get(); }
    // The XPath context, made on first use; null when it cannot be made.
    _xmlXPathContext* context() const;
    _xmlNode* root() const;
    // Name of the root element; empty when there is none.
    std::string rootName() const;

    // Text of the first node the path selects; empty when absent.
    std::string value(const std::string& path) const;
    // Attribute of the first node the path selects; empty when absent.
    std::string attribute(const std::string& path, const std::string& name) const;
    // Every node the path selects.
    XmlNodeSelection select(const std::string& path) const;
    // The same as an owning XPath result (for readers that take one).
    XmlXPathObjectPtr selectObject(const std::string& path) const;
    // Node selection relative to a node.
    XmlNodeSelection select(_xmlNode* node, const std::string& path) const;

private:
    // Simple element paths ("/a/b", "//a/b") are answered from the tree
    // without the XPath engine; false when the path is not of that form.
    // findAll appends what the path selects (only the first node when
    // firstOnly); findFirst gives that first node or null.
    bool findFirst(const std::string& path, _xmlNode*& node) const;
    bool findAll(const std::string& path, std::vector<_xmlNode*>& nodes, bool firstOnly = false) const;
    const std::vector<_xmlNode*>& elements() const;

    XmlDocPtr m_doc;
    mutable XmlXPathContextPtr m_context;
    // Every element in document order, built on the first "//" path.
    mutable std::vector<_xmlNode*> m_elements;
    mutable bool m_indexed = false;
};
