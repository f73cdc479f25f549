#include "requestdocument.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <cstring>

namespace {

bool named(const xmlNode *node, const std::string &name)
{
    return node->type == XML_ELEMENT_NODE && node->name
           && name == reinterpret_cast<const char *>(node->name);
}

std::string content(xmlNode *node)
{
    xmlChar *text = xmlNodeGetContent(node);
    if (!text)
        return std::string();
    std::string out(reinterpret_cast<const char *>(text));
    xmlFree(text);
    return out;
}

} // namespace

void RequestDocument::DocDeleter::operator()(_xmlDoc *doc) const
{
    xmlFreeDoc(doc);
}

RequestDocument::RequestDocument() = default;
RequestDocument::~RequestDocument() = default;

bool RequestDocument::load(const std::string &xml)
{
    // The protocol's documents carry no document type; one that does could
    // declare entities that expand without bound.
    if (xml.find("<!DOCTYPE") != std::string::npos || xml.find("<!ENTITY") != std::string::npos) {
        m_doc.reset();
        return false;
    }
    // No network, no entity expansion: the text comes from a client.
    m_doc.reset(xmlReadMemory(xml.data(), int(xml.size()), "request.xml", nullptr,
                              XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
    return m_doc && xmlDocGetRootElement(m_doc.get());
}

std::string RequestDocument::rootName() const
{
    xmlNode *root = m_doc ? xmlDocGetRootElement(m_doc.get()) : nullptr;
    return root ? reinterpret_cast<const char *>(root->name) : std::string();
}

std::vector<xmlNode *> RequestDocument::find(const std::string &path, bool firstOnly) const
{
    std::vector<xmlNode *> level;
    if (xmlNode *root = m_doc ? xmlDocGetRootElement(m_doc.get()) : nullptr)
        level.push_back(root);
    std::size_t start = 0;
    while (start < path.size() && !level.empty()) {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos)
            end = path.size();
        const std::string step = path.substr(start, end - start);
        start = end + 1;
        std::vector<xmlNode *> next;
        for (xmlNode *node : level)
            for (xmlNode *child = node->children; child; child = child->next)
                if (named(child, step))
                    next.push_back(child);
        level.swap(next);
    }
    if (firstOnly && level.size() > 1)
        level.resize(1);
    return level;
}

std::string RequestDocument::text(const std::string &path) const
{
    const auto nodes = find(path, true);
    return nodes.empty() ? std::string() : content(nodes.front());
}

bool RequestDocument::has(const std::string &path) const
{
    return !find(path, true).empty();
}

std::string RequestDocument::attribute(const std::string &path, const char *name) const
{
    const auto nodes = find(path, true);
    if (nodes.empty())
        return std::string();
    xmlChar *value = xmlGetProp(nodes.front(), reinterpret_cast<const xmlChar *>(name));
    if (!value)
        return std::string();
    std::string out(reinterpret_cast<const char *>(value));
    xmlFree(value);
    return out;
}

std::vector<std::string> RequestDocument::texts(const std::string &path) const
{
    std::vector<std::string> out;
    for (xmlNode *node : find(path, false))
        out.push_back(content(node));
    return out;
}


std::string RequestDocument::childrenXml(const std::string &path, const char *skip) const
{
    const auto nodes = find(path, true);
    if (nodes.empty())
        return std::string();
    std::string out;
    xmlBufferPtr buffer = xmlBufferCreate();
    for (xmlNode *child = nodes.front()->children; child; child = child->next) {
        if (child->type != XML_ELEMENT_NODE || (skip && named(child, skip)))
            continue;
        xmlBufferEmpty(buffer);
        if (xmlNodeDump(buffer, m_doc.get(), child, 0, 0) >= 0)
            out.append(reinterpret_cast<const char *>(xmlBufferContent(buffer)), std::size_t(xmlBufferLength(buffer)));
    }
    xmlBufferFree(buffer);
    return out;
}
