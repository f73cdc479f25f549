#pragma once

#include <QHash>

#include <cstddef>
#include <list>
#include <type_traits>
#include <unordered_map>
#include <utility>

// Key extractors for ordered_map_base.
template<typename Class, typename Type, Type Class::*Member>
struct member_key
{
    const Type &operator()(const Class &value) const { return value.*Member; }
};

template<typename Class, typename Type, Type (Class::*Function)() const>
struct const_mem_fun_key
{
    Type operator()(const Class &value) const { return (value.*Function)(); }
};

template<typename Value>
struct identity_value
{
    const Value &operator()(const Value &value) const { return value; }
};

// A container of records, unique by the key KeyExtractor takes from each,
// looked up by hash and kept in order of first insertion. It owns its
// records; inserting a record whose key is stored replaces that record in
// place.
template<typename Value, typename KeyExtractor, typename ValueExtractor = identity_value<Value>>
class ordered_map_base
{
public:
    using value_type = Value;
    using key_type = std::decay_t<decltype(std::declval<KeyExtractor>()(std::declval<const Value &>()))>;
    using storage = std::list<Value>;
    using iterator = typename storage::iterator;
    using const_iterator = typename storage::const_iterator;

    ordered_map_base() = default;
    ordered_map_base(const ordered_map_base &other) { *this = other; }
    ordered_map_base(ordered_map_base &&other) noexcept = default;
    ordered_map_base &operator=(const ordered_map_base &other)
    {
        if (this != &other) {
            clear();
            for (const Value &value : other.m_values)
                insert(value);
        }
        return *this;
    }
    ordered_map_base &operator=(ordered_map_base &&other) noexcept = default;

    // Adds the record, or replaces the stored one with the same key in
    // place; returns the stored record.
    Value &insert(const Value &value) { return insertValue(Value(value)); }
    Value &insert(Value &&value) { return insertValue(std::move(value)); }
    // The hint only says where the caller expects the record; the effect is
    // that of insert().
    Value &insert(const_iterator, const Value &value) { return insert(value); }
    Value &insert(const_iterator, Value &&value) { return insert(std::move(value)); }

    iterator find(const key_type &key)
    {
        const auto it = m_index.find(key);
        return it == m_index.end() ? m_values.end() : it->second;
    }
    const_iterator find(const key_type &key) const
    {
        const auto it = m_index.find(key);
        return it == m_index.end() ? m_values.cend() : const_iterator(it->second);
    }
    bool contains(const key_type &key) const { return m_index.find(key) != m_index.end(); }

    bool erase(const key_type &key)
    {
        const auto it = m_index.find(key);
        if (it == m_index.end())
            return false;
        m_values.erase(it->second);
        m_index.erase(it);
        return true;
    }

    void clear()
    {
        m_index.clear();
        m_values.clear();
    }

    std::size_t size() const { return m_values.size(); }
    bool empty() const { return m_values.empty(); }
    iterator begin() { return m_values.begin(); }
    iterator end() { return m_values.end(); }
    const_iterator begin() const { return m_values.cbegin(); }
    const_iterator end() const { return m_values.cend(); }

private:
    struct KeyHash
    {
        std::size_t operator()(const key_type &key) const
        {
            if constexpr (std::is_enum_v<key_type>)
                return qHash(static_cast<std::underlying_type_t<key_type>>(key));
            else
                return qHash(key);
        }
    };

    Value &insertValue(Value &&value)
    {
        const key_type key = KeyExtractor()(ValueExtractor()(value));
        const auto it = m_index.find(key);
        if (it != m_index.end()) {
            *it->second = std::move(value);
            return *it->second;
        }
        m_values.push_back(std::move(value));
        const iterator stored = std::prev(m_values.end());
        m_index.emplace(key, stored);
        return *stored;
    }

    storage m_values;
    std::unordered_map<key_type, iterator, KeyHash> m_index;
};
