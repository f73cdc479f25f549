#pragma once

#include <QCache>

// A least-recently-used cache with a total cost limit and a per-entry limit
// (0: none). An entry dearer than the per-entry limit is never kept.
template<typename Key, typename Value>
class StandardCache
{
public:
    explicit StandardCache(uint totalCostLimit = 10485760, uint entryCostLimit = 102400)
        : m_totalCostLimit(totalCostLimit)
        , m_entryCostLimit(entryCostLimit)
    {
        m_cache.setMaxCost(int(qMin<uint>(totalCostLimit, uint(std::numeric_limits<int>::max()))));
    }

    uint totalCostLimit() const { return m_totalCostLimit; }
    // Drops least recently used entries at once until the total fits.
    void setTotalCostLimit(uint limit)
    {
        if (limit == m_totalCostLimit)
            return;
        m_totalCostLimit = limit;
        m_cache.setMaxCost(int(qMin<uint>(limit, uint(std::numeric_limits<int>::max()))));
    }

    uint entryCostLimit() const { return m_entryCostLimit; }
    // Applies to later insertions only.
    void setEntryCostLimit(uint limit) { m_entryCostLimit = limit; }

    // False when the entry is not kept (over a limit); an older entry of the
    // same key is dropped then.
    bool insert(const Key &key, const Value &value, uint cost)
    {
        if (m_entryCostLimit != 0 && cost > m_entryCostLimit) {
            m_cache.remove(key);
            return false;
        }
        if (cost > uint(std::numeric_limits<int>::max())) {
            m_cache.remove(key);
            return false;
        }
        return m_cache.insert(key, new Value(value), int(cost));
    }

    // The cached value, made the most recently used; null when absent.
    const Value *object(const Key &key) const { return m_cache.object(key); }
    bool contains(const Key &key) const { return m_cache.contains(key); }
    bool remove(const Key &key) { return m_cache.remove(key); }
    void clear() { m_cache.clear(); }
    int totalCost() const { return m_cache.totalCost(); }
    int count() const { return m_cache.count(); }

private:
    uint m_totalCostLimit;
    uint m_entryCostLimit;
    QCache<Key, Value> m_cache;
};
