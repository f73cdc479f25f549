#pragma once

// One pass over a document that finds, for a fixed set of queries, the
// elements a simple "//parent/name" (or "//name") path selects, in document
// order. Used by the hot event readers in place of one tree search per field.
// Unprefixed names match elements without a namespace, as in XPath.

#include <string>
#include <vector>

struct _xmlDoc;
struct _xmlNode;

class ElementScan
{
public:
    // parent null or empty: any parent. Returns the query's slot.
    int add(const char* parent, const char* name, bool collectAll = false);
    // Walks the document once.
    void run(_xmlDoc* doc);

    // The first element of the query in document order, or null.
    _xmlNode* first(int slot) const { return m_queries[slot].first; }
    int count(int slot) const { return m_queries[slot].count; }
    // Every element of the query (only when added with collectAll).
    const std::vector<_xmlNode*>& all(int slot) const { return m_queries[slot].all; }
    // The text of the first element, empty when there is none.
    std::string text(int slot) const;

private:
    struct Query
    {
        std::string parent;
        std::string name;
        bool collectAll = false;
        const unsigned char* parentKey = nullptr;
        const unsigned char* nameKey = nullptr;
        _xmlNode* first = nullptr;
        int count = 0;
        std::vector<_xmlNode*> all;

        // Counts a matching node, keeping the first (and every one when collectAll).
        void record(_xmlNode* node)
        {
            if (!first)
                first = node;
            ++count;
            if (collectAll)
                all.push_back(node);
        }
    };
    void visit(_xmlNode* node);
    static int bucket(const unsigned char* key);

    std::vector<Query> m_queries;
    bool m_useDict = false;
    // With the dictionary: the queries of each interned name, by pointer hash
    // (head slot per bucket, chained through m_next).
    static constexpr int Buckets = 64;
    int m_head[Buckets] = {};
    std::vector<int> m_next;
};
