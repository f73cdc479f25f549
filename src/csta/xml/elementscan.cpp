#include "csta/xml/elementscan.h"

#include "csta/xml/xmltools.h"

#include <libxml/tree.h>
#include <libxml/dict.h>

#include <cstdint>
#include <cstring>

int ElementScan::add(const char* parent, const char* name, bool collectAll)
{
    Query q;
    q.parent = parent ? parent : "";
    q.name = name;
    q.collectAll = collectAll;
    m_queries.push_back(std::move(q));
    return int(m_queries.size()) - 1;
}

namespace {

bool sameName(const xmlNode* node, const std::string& name, const unsigned char* key, bool useDict)
{
    if (!node || node->type != XML_ELEMENT_NODE || node->ns != nullptr || !node->name)
        return false;
    if (useDict)
        return node->name == key;
    return std::strcmp(reinterpret_cast<const char*>(node->name), name.c_str()) == 0;
}

} // namespace

int ElementScan::bucket(const unsigned char* key)
{
    const auto v = reinterpret_cast<std::uintptr_t>(key);
    return int((v >> 4) ^ (v >> 10)) & (Buckets - 1);
}

void ElementScan::run(_xmlDoc* doc)
{
    for (Query& q : m_queries) {
        q.first = nullptr;
        q.count = 0;
        q.all.clear();
    }
    if (!doc)
        return;
    m_useDict = doc->dict != nullptr;
    if (m_useDict) {
        // A name the document does not hold matches nothing.
        for (Query& q : m_queries) {
            q.nameKey = xmlDictExists(doc->dict, reinterpret_cast<const xmlChar*>(q.name.data()), int(q.name.size()));
            q.parentKey = q.parent.empty() ? nullptr
                                           : xmlDictExists(doc->dict, reinterpret_cast<const xmlChar*>(q.parent.data()),
                                                           int(q.parent.size()));
        }
    }
    for (int& h : m_head)
        h = -1;
    m_next.assign(m_queries.size(), -1);
    if (m_useDict) {
        for (int i = int(m_queries.size()) - 1; i >= 0; --i) {
            const Query& q = m_queries[std::size_t(i)];
            if (!q.nameKey || (!q.parent.empty() && !q.parentKey))
                continue;  // matches nothing in this document
            const int b = bucket(q.nameKey);
            m_next[std::size_t(i)] = m_head[b];
            m_head[b] = i;
        }
    }
    visit(xmlDocGetRootElement(doc));
}

void ElementScan::visit(_xmlNode* node)
{
    for (; node; node = node->next) {
        if (node->type != XML_ELEMENT_NODE)
            continue;
        if (m_useDict) {
            if (node->ns == nullptr) {
                for (int i = m_head[bucket(node->name)]; i >= 0; i = m_next[std::size_t(i)]) {
                    Query& q = m_queries[std::size_t(i)];
                    if (node->name != q.nameKey)
                        continue;
                    if (!q.parent.empty() && !sameName(node->parent, q.parent, q.parentKey, true))
                        continue;
                    q.record(node);
                }
            }
            if (node->children)
                visit(node->children);
            continue;
        }
        for (Query& q : m_queries) {
            if (!sameName(node, q.name, q.nameKey, false))
                continue;
            if (!q.parent.empty()) {
                if (m_useDict && !q.parentKey)
                    continue;
                if (!sameName(node->parent, q.parent, q.parentKey, m_useDict))
                    continue;
            }
            q.record(node);
        }
        if (node->children)
            visit(node->children);
    }
}

std::string ElementScan::text(int slot) const
{
    _xmlNode* node = m_queries[slot].first;
    return node ? getNodeContent(node) : std::string();
}
