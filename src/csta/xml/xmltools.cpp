#include "csta/xml/xmltools.h"

#include "csta/messages/responseparser.h"
#include "csta/support/logger.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xpath.h>

#include <cstring>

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

XmlDocPtr readDocument(const std::string& xml, const char* url)
{
    if (xml.empty())
        return XmlDocPtr();
    return XmlDocPtr(xmlReadMemory(xml.data(), static_cast<int>(xml.size()), url, nullptr, kCstaParseOptions));
}

// First node of a result's node set, or null.
xmlNodePtr firstNode(const XmlXPathObjectPtr& result)
{
    if (!result || !result->nodesetval || result->nodesetval->nodeNr <= 0)
        return nullptr;
    return result->nodesetval->nodeTab[0];
}

} // namespace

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

_xmlNode* getNameNode(_xmlNode* node, const std::string& name)
{
    for (xmlNodePtr n = node; n; n = n->next) {
        if (n->type == XML_ELEMENT_NODE && n->name
            && std::strcmp(reinterpret_cast<const char*>(n->name), name.c_str()) == 0)
            return n;
    }
    return nullptr;
}

std::string getValue(unsigned char* expr, _xmlXPathContext* context)
{
    if (!expr || !context)
        return std::string();
    XmlXPathObjectPtr result(xmlXPathEvalExpression(expr, context));
    xmlNodePtr node = firstNode(result);
    if (!node)
        return std::string();
    if (node->type != XML_ELEMENT_NODE) {
        MsgBuilder(LOG_INFO) << "Can't find value is not node=" << reinterpret_cast<const char*>(expr);
        return std::string();
    }
    return getNodeContent(node);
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
    XmlXPathObjectPtr result(xmlXPathEvalExpression(expr, context));
    xmlNodePtr node = firstNode(result);
    if (!node)
        return std::string();
    if (node->type != XML_ELEMENT_NODE) {
        MsgBuilder(LOG_INFO) << "Can't find attribute is not node=" << reinterpret_cast<const char*>(expr);
        return std::string();
    }
    return getNodeProp(node, attribute);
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
    XmlXPathObjectPtr result(xmlXPathEvalExpression(expr, context));
    xmlNodePtr node = firstNode(result);
    if (!node || node->type != XML_ELEMENT_NODE)
        return nullptr;
    return node->name;
}

std::string getRootName(const std::string& xml)
{
    ResponseParser::init();
    XmlDocPtr doc = readDocument(xml, "dummy.xml");
    if (!doc)
        return std::string();
    xmlNodePtr root = xmlDocGetRootElement(doc.get());
    return root ? XmlCharBuffer::str(root->name) : std::string();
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
