#include "csta/xml/xmldocument.h"

#include "csta/messages/responseparser.h"
#include "csta/xml/xmltools.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xpath.h>
#include <libxml/xpathInternals.h>

#include <cstring>


namespace {

// The steps of a simple element path, without allocating: "/a/b" (absolute),
// "//a/b" (the last steps below any element). Unprefixed names match
// elements without a namespace, as in XPath.
struct PathSteps
{
    static constexpr int MaxSteps = 8;
    bool descendant = false;
    int count = 0;
    const char* text[MaxSteps] = {};
    int length[MaxSteps] = {};
    const xmlChar* interned[MaxSteps] = {};
    bool useDict = false;
};

// False when the path is not simple. absent is set when a step names an
// element the document does not hold.
bool splitPath(xmlDocPtr doc, const std::string& expr, PathSteps& p, bool& absent)
{
    absent = false;
    bool absolute = false;
    const bool simple = splitSimplePath(expr, absolute, p.descendant, [&](std::size_t start, std::size_t length) {
        if (p.count == PathSteps::MaxSteps)
            return false;
        p.text[p.count] = expr.data() + start;
        p.length[p.count] = int(length);
        ++p.count;
        return true;
    });
    if (!simple || !absolute)
        return false;
    if (doc->dict) {
        p.useDict = true;
        for (int k = 0; k < p.count; ++k) {
            p.interned[k] = xmlDictExists(doc->dict, reinterpret_cast<const xmlChar*>(p.text[k]), p.length[k]);
            if (!p.interned[k])
                absent = true;
        }
    }
    return true;
}

bool stepMatches(const xmlNode* node, const PathSteps& p, int k)
{
    if (!node || node->type != XML_ELEMENT_NODE || node->ns != nullptr || !node->name)
        return false;
    if (p.useDict)
        return node->name == p.interned[k];
    const char* name = reinterpret_cast<const char*>(node->name);
    return std::strncmp(name, p.text[k], std::size_t(p.length[k])) == 0 && name[p.length[k]] == '\0';
}

bool matchesUpwards(const xmlNode* node, const PathSteps& p)
{
    for (int k = p.count - 1; k >= 0; --k) {
        if (!stepMatches(node, p, k))
            return false;
        node = node->parent;
    }
    return true;
}

void collectChildren(xmlNodePtr from, const PathSteps& p, int k, std::vector<_xmlNode*>& out, bool firstOnly)
{
    for (xmlNodePtr child = from->children; child; child = child->next) {
        if (!stepMatches(child, p, k))
            continue;
        if (k + 1 == p.count)
            out.push_back(child);
        else
            collectChildren(child, p, k + 1, out, firstOnly);
        if (firstOnly && !out.empty())
            return;
    }
}

void indexElements(xmlNodePtr node, std::vector<_xmlNode*>& out)
{
    for (; node; node = node->next) {
        if (node->type != XML_ELEMENT_NODE)
            continue;
        out.push_back(node);
        if (node->children)
            indexElements(node->children, out);
    }
}

} // namespace

const std::vector<_xmlNode*>& XmlDocument::elements() const
{
    if (!m_indexed) {
        m_indexed = true;
        m_elements.clear();
        m_elements.reserve(64);
        if (_xmlNode* r = root())
            indexElements(r, m_elements);
    }
    return m_elements;
}

bool XmlDocument::findAll(const std::string& path, std::vector<_xmlNode*>& nodes, bool firstOnly) const
{
    PathSteps p;
    bool absent = false;
    if (!m_doc || !splitPath(m_doc.get(), path, p, absent))
        return false;
    if (absent)
        return true;
    if (p.descendant) {
        for (_xmlNode* node : elements()) {
            if (matchesUpwards(node, p)) {
                nodes.push_back(node);
                if (firstOnly)
                    break;
            }
        }
    } else if (_xmlNode* r = root()) {
        if (stepMatches(r, p, 0)) {
            if (p.count == 1)
                nodes.push_back(r);
            else
                collectChildren(r, p, 1, nodes, firstOnly);
        }
    }
    return true;
}

bool XmlDocument::findFirst(const std::string& path, _xmlNode*& node) const
{
    std::vector<_xmlNode*> found;
    const bool simple = findAll(path, found, true);
    node = found.empty() ? nullptr : found.front();
    return simple;
}

bool XmlDocument::load(const std::string& xml)
{
    m_context.reset();
    m_doc.reset();
    m_elements.clear();
    m_indexed = false;
    ResponseParser::init();
    if (xml.empty())
        return false;
    m_doc = XmlTakeParsedDocument(xml);
    if (!m_doc)
        m_doc = XmlReadMemory(xml);
    return m_doc != nullptr;
}

_xmlXPathContext* XmlDocument::context() const
{
    if (!m_context && m_doc)
        m_context = XmlXPathNewContext(m_doc);
    return m_context.get();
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
    if (!m_doc)
        return std::string();
    _xmlNode* node = nullptr;
    if (findFirst(path, node))
        return node ? getNodeContent(node) : std::string();
    return getValue(path, context());
}

std::string XmlDocument::attribute(const std::string& path, const std::string& name) const
{
    if (!m_doc)
        return std::string();
    _xmlNode* node = nullptr;
    if (findFirst(path, node))
        return node ? getNodeProp(node, name.c_str()) : std::string();
    return getAttribute(path, name, context());
}

XmlXPathObjectPtr XmlDocument::selectObject(const std::string& path) const
{
    if (!m_doc)
        return XmlXPathObjectPtr();
    std::vector<_xmlNode*> nodes;
    if (findAll(path, nodes)) {
        xmlNodeSetPtr set = xmlXPathNodeSetCreate(nullptr);
        for (_xmlNode* n : nodes)
            xmlXPathNodeSetAdd(set, n);
        return XmlXPathObjectPtr(xmlXPathWrapNodeSet(set));
    }
    return XmlXPathEvalExpression(path, context());
}

XmlNodeSelection XmlDocument::select(const std::string& path) const
{
    return XmlNodeSelection(selectObject(path));
}

XmlNodeSelection XmlDocument::select(_xmlNode* node, const std::string& path) const
{
    if (!m_doc || !node)
        return XmlNodeSelection();
    return XmlNodeSelection(XmlXPathEvalExpression(node, path, context()));
}
