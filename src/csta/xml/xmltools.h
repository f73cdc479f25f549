#pragma once

// The small libxml2 toolkit every protocol message reads documents with:
// owning pointers, node readers, XPath value readers and the document-level
// questions (root name, expected response). Nothing here throws for bad
// input; a failure gives the empty value of the operation's type.
// All functions may run on any thread (connector, worker, request threads).

#include "csta/xml/xmlcharbuffer.h"

#include <cstddef>
#include <memory>
#include <string>

struct _xmlDoc;
struct _xmlNode;
struct _xmlXPathContext;
struct _xmlXPathObject;

template <typename T>
void FreeXmlMemory(T* object);
template <>
void FreeXmlMemory<_xmlDoc>(_xmlDoc* object);
template <>
void FreeXmlMemory<_xmlXPathObject>(_xmlXPathObject* object);
template <>
void FreeXmlMemory<_xmlXPathContext>(_xmlXPathContext* object);

template <typename T>
struct XmlObjectDeleter
{
    void operator()(T* object) const
    {
        if (object)
            FreeXmlMemory<T>(object);
    }
};

using XmlDocPtr = std::unique_ptr<_xmlDoc, XmlObjectDeleter<_xmlDoc>>;
using XmlXPathContextPtr = std::unique_ptr<_xmlXPathContext, XmlObjectDeleter<_xmlXPathContext>>;
using XmlXPathObjectPtr = std::unique_ptr<_xmlXPathObject, XmlObjectDeleter<_xmlXPathObject>>;

// Parser options of every protocol document: parse errors are not printed
// (a bad document is reported by the caller) and nothing is ever fetched
// from the network.
extern const int kCstaParseOptions;

// Owning wrappers.
// The parsed document, or null for an empty or malformed text and for any
// document with a document type declaration (the PBX never sends one; its
// entities could expand without bound).
XmlDocPtr XmlReadMemory(const std::string& xml);
XmlXPathContextPtr XmlXPathNewContext(const XmlDocPtr& doc);
XmlXPathObjectPtr XmlXPathEvalExpression(const std::string& expr, const XmlXPathContextPtr& context);
XmlXPathObjectPtr XmlXPathEvalExpression(const std::string& expr, _xmlXPathContext* context);
XmlXPathObjectPtr XmlXPathEvalExpression(_xmlNode* node, const std::string& expr,
                                         const XmlXPathContextPtr& context);
XmlXPathObjectPtr XmlXPathEvalExpression(_xmlNode* node, const std::string& expr,
                                         _xmlXPathContext* context);

// Splits a simple element path: "/a/b" (absolute), "//a/b" (descendant and
// absolute) or "a/b" (relative); names start with a letter or "_" and go on
// with letters, digits, "_", "-" and ".". Calls step(start, length) for each
// name in order. False when the text is not of that form, has no name, or a
// step call answers false.
template <typename Step>
bool splitSimplePath(const std::string& expr, bool& absolute, bool& descendant, const Step& step)
{
    const auto isNameStart = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; };
    const auto isNameChar = [&isNameStart](char c) {
        return isNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.';
    };
    absolute = false;
    descendant = false;
    std::size_t i = 0;
    if (expr.compare(0, 2, "//") == 0) {
        absolute = true;
        descendant = true;
        i = 2;
    } else if (!expr.empty() && expr[0] == '/') {
        absolute = true;
        i = 1;
    }
    bool any = false;
    while (i < expr.size()) {
        if (!isNameStart(expr[i]))
            return false;
        std::size_t j = i + 1;
        while (j < expr.size() && isNameChar(expr[j]))
            ++j;
        if (!step(i, j - i))
            return false;
        any = true;
        if (j == expr.size())
            break;
        if (expr[j] != '/' || j + 1 == expr.size() || expr[j + 1] == '/')
            return false;
        i = j + 1;
    }
    return any;
}

// The node set of a simple element path ("/a/b", "//a/b" or, relative to
// contextNode, "a/b") evaluated without the XPath engine; null when the path
// is not of that form. Same result as XPath for these paths.
XmlXPathObjectPtr XmlEvalSimplePath(_xmlDoc* doc, _xmlNode* contextNode, const std::string& expr);

// Node readers.
XmlCharBuffer xmlContent(_xmlNode* const& node);
std::string getNodeContent(_xmlNode* const& node);
bool getNodeContentBool(_xmlNode* const& node);
int getNodeContentInt(_xmlNode* const& node);
long long getNodeContentLongLong(_xmlNode* const& node);
std::string getNodeProp(_xmlNode* const& node, const unsigned char* name);
std::string getNodeProp(_xmlNode* const& node, const char* name);
bool getNodePropBool(_xmlNode* const& node, const unsigned char* name);
bool getNodePropBool(_xmlNode* const& node, const char* name);
std::string getNodeChildContent(_xmlNode* const& node, const std::string& name);
// True for an element node (not null) of that name.
bool isElementNamed(const _xmlNode* node, const char* name);
_xmlNode* getNameNode(_xmlNode* node, const std::string& name);

// XPath value readers.
std::string getValue(const std::string& expr, _xmlXPathContext* context);
std::string getValue(unsigned char* expr, _xmlXPathContext* context);
bool getValueBool(const std::string& expr, _xmlXPathContext* context);
XmlCharBuffer getValueBuffer(const std::string& expr, _xmlXPathContext* context);
std::string getAttribute(unsigned char* expr, unsigned char* attribute, _xmlXPathContext* context);
std::string getAttribute(const std::string& expr, const std::string& attribute, _xmlXPathContext* context);
const unsigned char* getNodeName(unsigned char* expr, _xmlXPathContext* context);

// The document that getRootName parsed last on this thread, when it was
// parsed from the same text; null otherwise. Ownership passes to the caller.
XmlDocPtr XmlTakeParsedDocument(const std::string& xml);

// Document questions.
std::string getRootName(const std::string& xml);
bool checkResponseExist(const std::string& xml, const std::string& xpath);
