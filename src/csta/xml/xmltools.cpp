#include "csta/xml/xmltools.h"

#include "csta/messages/responseparser.h"
#include "csta/support/logger.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xpath.h>
#include <libxml/xpathInternals.h>

#include <cstring>
#include <limits>
#include <vector>

// No entity substitution, no external subset or entity loading, nothing from
// the network; a document type declaration is refused outright (readDocument).
const int kCstaParseOptions = XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_NONET;

template <>
void FreeXmlMemory<_xmlDoc>(_xmlDoc* object)
{
    xmlFreeDoc(object);
}

template <>
void FreeXmlMemory<_xmlXPathObject>(_xmlXPathObject* object)
{
    xmlXPathFreeObject(object);
}

template <>
void FreeXmlMemory<_xmlXPathContext>(_xmlXPathContext* object)
{
    xmlXPathFreeContext(object);
}

namespace {

const xmlChar* toXmlChar(const std::string& text)
{
    return reinterpret_cast<const xmlChar*>(text.c_str());
}

// The parser's document type handler: the PBX never sends a document type
// declaration, and one from elsewhere could declare entities whose expansion
// grows without bound when texts are read. Parsing stops at the declaration,
// before any entity is declared, and the document is refused.
void refuseDocumentType(void* context, const xmlChar*, const xmlChar*, const xmlChar*)
{
    auto* parser = static_cast<xmlParserCtxtPtr>(context);
    *static_cast<bool*>(parser->_private) = true;
    xmlStopParser(parser);
}

// Every protocol document is parsed here. Any thread.
XmlDocPtr readDocument(const std::string& xml, const char* url)
{
    if (xml.empty() || xml.size() > std::size_t(std::numeric_limits<int>::max()))
        return XmlDocPtr();
    xmlParserCtxtPtr parser = xmlNewParserCtxt();
    if (!parser)
        return XmlDocPtr();
    bool hasDocumentType = false;
    parser->_private = &hasDocumentType;
    parser->sax->internalSubset = refuseDocumentType;
    XmlDocPtr doc(xmlCtxtReadMemory(parser, xml.data(), static_cast<int>(xml.size()), url, nullptr,
                                    kCstaParseOptions));
    xmlFreeParserCtxt(parser);
    if (hasDocumentType || (doc && (doc->intSubset || doc->extSubset)))
        return XmlDocPtr();
    return doc;
}

// First node of a result's node set, or null.
xmlNodePtr firstNode(const XmlXPathObjectPtr& result)
{
    if (!result || !result->nodesetval || result->nodesetval->nodeNr <= 0)
        return nullptr;
    return result->nodesetval->nodeTab[0];
}

} // namespace


namespace {

// Simple location paths, evaluated without compiling an XPath expression:
// "/a/b/c" (absolute), "//a/b" (the last steps below any element) and "a/b"
// (relative to a node): element names only, no predicates, axes, attributes
// or prefixes. Unprefixed names match elements without a namespace, as in
// XPath. Anything else goes to libxml2's XPath engine.
struct SimplePath
{
    bool absolute = false;
    bool descendant = false;
    std::vector<std::string> steps;
};

bool parseSimplePath(const std::string& expr, SimplePath& path)
{
    return splitSimplePath(expr, path.absolute, path.descendant, [&](std::size_t start, std::size_t length) {
        path.steps.emplace_back(expr, start, length);
        return true;
    });
}

// One step's name; with the document's dictionary, the interned name, so
// that a comparison is a pointer test (null: no element has that name).
struct StepName
{
    const std::string* text = nullptr;
    const xmlChar* interned = nullptr;
    bool useDict = false;
};

bool matches(const xmlNode* node, const StepName& name)
{
    if (!node || node->type != XML_ELEMENT_NODE || node->ns != nullptr || !node->name)
        return false;
    if (name.useDict)
        return node->name == name.interned;
    return std::strcmp(reinterpret_cast<const char*>(node->name), name.text->c_str()) == 0;
}

// Children steps from `from` (steps[index..]), appending matches in document order.
void collectChildren(xmlNodePtr from, const std::vector<StepName>& steps, std::size_t index,
                     xmlNodeSetPtr out)
{
    for (xmlNodePtr child = from->children; child; child = child->next) {
        if (!matches(child, steps[index]))
            continue;
        if (index + 1 == steps.size())
            xmlXPathNodeSetAdd(out, child);
        else
            collectChildren(child, steps, index + 1, out);
    }
}

// True when node and its ancestors match the steps, read backwards.
bool matchesUpwards(xmlNodePtr node, const std::vector<StepName>& steps)
{
    for (std::size_t k = steps.size(); k-- > 0;) {
        if (!matches(node, steps[k]))
            return false;
        node = node->parent;
    }
    return true;
}

void collectDescendants(xmlNodePtr node, const std::vector<StepName>& steps, xmlNodeSetPtr out)
{
    for (; node; node = node->next) {
        if (node->type != XML_ELEMENT_NODE)
            continue;
        if (matchesUpwards(node, steps))
            xmlXPathNodeSetAdd(out, node);
        if (node->children)
            collectDescendants(node->children, steps, out);
    }
}

// The node set of a simple path, or null when the path is not simple.
xmlXPathObjectPtr evalSimple(xmlDocPtr doc, xmlNodePtr contextNode, const std::string& expr)
{
    SimplePath path;
    if (!doc || !parseSimplePath(expr, path))
        return nullptr;
    std::vector<StepName> steps(path.steps.size());
    bool absent = false;
    for (std::size_t k = 0; k < steps.size(); ++k) {
        steps[k].text = &path.steps[k];
        if (doc->dict) {
            steps[k].useDict = true;
            steps[k].interned = xmlDictExists(doc->dict, toXmlChar(path.steps[k]), int(path.steps[k].size()));
            absent = absent || !steps[k].interned;
        }
    }
    xmlNodeSetPtr set = xmlXPathNodeSetCreate(nullptr);
    if (!set)
        return nullptr;
    if (!absent) {
        if (path.absolute) {
            xmlNodePtr root = xmlDocGetRootElement(doc);
            if (root) {
                if (path.descendant) {
                    collectDescendants(root, steps, set);
                } else if (matches(root, steps[0])) {
                    if (steps.size() == 1)
                        xmlXPathNodeSetAdd(set, root);
                    else
                        collectChildren(root, steps, 1, set);
                }
            }
        } else if (contextNode) {
            collectChildren(contextNode, steps, 0, set);
        }
    }
    return xmlXPathWrapNodeSet(set);
}

} // namespace

XmlXPathObjectPtr XmlEvalSimplePath(_xmlDoc* doc, _xmlNode* contextNode, const std::string& expr)
{
    return XmlXPathObjectPtr(evalSimple(doc, contextNode, expr));
}

XmlDocPtr XmlReadMemory(const std::string& xml)
{
    return readDocument(xml, nullptr);
}

XmlXPathContextPtr XmlXPathNewContext(const XmlDocPtr& doc)
{
    if (!doc)
        return XmlXPathContextPtr();
    return XmlXPathContextPtr(xmlXPathNewContext(doc.get()));
}

XmlXPathObjectPtr XmlXPathEvalExpression(const std::string& expr, _xmlXPathContext* context)
{
    if (!context)
        return XmlXPathObjectPtr();
    if (xmlXPathObjectPtr simple = evalSimple(context->doc, nullptr, expr))
        return XmlXPathObjectPtr(simple);
    return XmlXPathObjectPtr(xmlXPathEvalExpression(toXmlChar(expr), context));
}

XmlXPathObjectPtr XmlXPathEvalExpression(const std::string& expr, const XmlXPathContextPtr& context)
{
    return XmlXPathEvalExpression(expr, context.get());
}

XmlXPathObjectPtr XmlXPathEvalExpression(_xmlNode* node, const std::string& expr, _xmlXPathContext* context)
{
    if (!context || !node)
        return XmlXPathObjectPtr();
    if (!expr.empty() && expr[0] != '/') {
        if (xmlXPathObjectPtr simple = evalSimple(context->doc, node, expr))
            return XmlXPathObjectPtr(simple);
    }
    return XmlXPathObjectPtr(xmlXPathNodeEval(node, toXmlChar(expr), context));
}

XmlXPathObjectPtr XmlXPathEvalExpression(_xmlNode* node, const std::string& expr,
                                         const XmlXPathContextPtr& context)
{
    return XmlXPathEvalExpression(node, expr, context.get());
}

XmlCharBuffer xmlContent(_xmlNode* const& node)
{
    XmlCharBuffer buffer;
    buffer.read(node);
    return buffer;
}

std::string getNodeContent(_xmlNode* const& node)
{
    // An element holding one text node (the common case) is read without the
    // copy libxml2 would allocate.
    if (node && node->type == XML_ELEMENT_NODE) {
        xmlNodePtr child = node->children;
        if (!child)
            return std::string();
        if (!child->next && child->type == XML_TEXT_NODE)
            return child->content ? std::string(reinterpret_cast<const char*>(child->content)) : std::string();
    }
    return xmlContent(node).str();
}

bool getNodeContentBool(_xmlNode* const& node)
{
    return xmlContent(node).toBool();
}

int getNodeContentInt(_xmlNode* const& node)
{
    return xmlContent(node).toInt();
}

long long getNodeContentLongLong(_xmlNode* const& node)
{
    return xmlContent(node).toLongLong();
}

std::string getNodeProp(_xmlNode* const& node, const unsigned char* name)
{
    if (!node || !name)
        return std::string();
    XmlCharBuffer value(xmlGetProp(node, name));
    return value.str();
}

std::string getNodeProp(_xmlNode* const& node, const char* name)
{
    return getNodeProp(node, reinterpret_cast<const unsigned char*>(name));
}

bool getNodePropBool(_xmlNode* const& node, const unsigned char* name)
{
    return getNodeProp(node, name) == "true";
}

bool getNodePropBool(_xmlNode* const& node, const char* name)
{
    return getNodeProp(node, name) == "true";
}

std::string getNodeChildContent(_xmlNode* const& node, const std::string& name)
{
    if (!node)
        return std::string();
    xmlNodePtr child = getNameNode(node->children, name);
    return child ? getNodeContent(child) : std::string();
}

bool isElementNamed(const _xmlNode* node, const char* name)
{
    return node && node->type == XML_ELEMENT_NODE && node->name
           && std::strcmp(reinterpret_cast<const char*>(node->name), name) == 0;
}

_xmlNode* getNameNode(_xmlNode* node, const std::string& name)
{
    for (xmlNodePtr n = node; n; n = n->next) {
        if (isElementNamed(n, name.c_str()))
            return n;
    }
    return nullptr;
}

namespace {

// The first node the expression selects when it is an element; null when it
// selects nothing or a node of another kind (logged as complaint + expression
// unless complaint is null).
xmlNodePtr firstElement(const unsigned char* expr, _xmlXPathContext* context, const char* complaint)
{
    XmlXPathObjectPtr result = XmlXPathEvalExpression(std::string(reinterpret_cast<const char*>(expr)), context);
    xmlNodePtr node = firstNode(result);
    if (!node || node->type == XML_ELEMENT_NODE)
        return node;
    if (complaint)
        MsgBuilder(LOG_INFO) << complaint << reinterpret_cast<const char*>(expr);
    return nullptr;
}

} // namespace

std::string getValue(unsigned char* expr, _xmlXPathContext* context)
{
    if (!expr || !context)
        return std::string();
    xmlNodePtr node = firstElement(expr, context, "Can't find value is not node=");
    return node ? getNodeContent(node) : std::string();
}

std::string getValue(const std::string& expr, _xmlXPathContext* context)
{
    if (expr.empty())
        return std::string();
    return getValue(reinterpret_cast<unsigned char*>(const_cast<char*>(expr.c_str())), context);
}

bool getValueBool(const std::string& expr, _xmlXPathContext* context)
{
    if (expr.empty())
        return false;
    return getValue(expr, context) == "true";
}

XmlCharBuffer getValueBuffer(const std::string& expr, _xmlXPathContext* context)
{
    XmlCharBuffer buffer;
    if (!context)
        return buffer;
    XmlXPathObjectPtr result = XmlXPathEvalExpression(expr, context);
    xmlNodePtr node = firstNode(result);
    if (node)
        buffer.read(node);
    return buffer;
}

std::string getAttribute(unsigned char* expr, unsigned char* attribute, _xmlXPathContext* context)
{
    if (!expr || !attribute || !context)
        return std::string();
    xmlNodePtr node = firstElement(expr, context, "Can't find attribute is not node=");
    return node ? getNodeProp(node, attribute) : std::string();
}

std::string getAttribute(const std::string& expr, const std::string& attribute, _xmlXPathContext* context)
{
    return getAttribute(reinterpret_cast<unsigned char*>(const_cast<char*>(expr.c_str())),
                        reinterpret_cast<unsigned char*>(const_cast<char*>(attribute.c_str())), context);
}

const unsigned char* getNodeName(unsigned char* expr, _xmlXPathContext* context)
{
    if (!expr || !context)
        return nullptr;
    xmlNodePtr node = firstElement(expr, context, nullptr);
    return node ? node->name : nullptr;
}

namespace {

// The document getRootName parsed last on this thread, kept for the parser of
// the same text (the event path asks the root name, then parses the same
// document again): one parse per event instead of two.
struct ParsedDocumentCache
{
    std::string text;
    XmlDocPtr doc;
};

ParsedDocumentCache& parsedDocumentCache()
{
    thread_local ParsedDocumentCache cache;
    return cache;
}

} // namespace

XmlDocPtr XmlTakeParsedDocument(const std::string& xml)
{
    ParsedDocumentCache& cache = parsedDocumentCache();
    if (!cache.doc || cache.text != xml)
        return XmlDocPtr();
    cache.text.clear();
    return std::move(cache.doc);
}

std::string getRootName(const std::string& xml)
{
    ResponseParser::init();
    ParsedDocumentCache& cache = parsedDocumentCache();
    cache.doc.reset();
    cache.text.clear();
    XmlDocPtr doc = readDocument(xml, "dummy.xml");
    if (!doc)
        return std::string();
    xmlNodePtr root = xmlDocGetRootElement(doc.get());
    std::string name = root ? XmlCharBuffer::str(root->name) : std::string();
    cache.text = xml;
    cache.doc = std::move(doc);
    return name;
}

bool checkResponseExist(const std::string& xml, const std::string& xpath)
{
    ResponseParser::init();
    XmlDocPtr doc = readDocument(xml, "dummy.xml");
    if (!doc)
        return false;
    XmlXPathContextPtr context = XmlXPathNewContext(doc);
    if (!context)
        return false;
    XmlXPathObjectPtr result = XmlXPathEvalExpression(xpath, context);
    xmlNodePtr node = firstNode(result);
    return node && node->type == XML_ELEMENT_NODE;
}
