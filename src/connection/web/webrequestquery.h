#pragma once

#include "core/orderedmapbase.h"

#include <QList>
#include <QString>
#include <QUrlQuery>

#include <initializer_list>

// One named text item of a request's query.
class WebRequestQueryItem
{
public:
    WebRequestQueryItem() = default;
    WebRequestQueryItem(const QString &key, const QString &value)
        : key_(key)
        , value(value)
    {
    }

    QString key() const { return key_; }

    QString key_;
    QString value;

    friend bool operator==(const WebRequestQueryItem &a, const WebRequestQueryItem &b)
    {
        return a.key_ == b.key_ && a.value == b.value;
    }
    friend bool operator!=(const WebRequestQueryItem &a, const WebRequestQueryItem &b) { return !(a == b); }
};

// The query keys the features use.
struct WebRequestQueryItemKey
{
    static const QString Session; // the web token
    static const QString Token;
    static const QString Command; // the PBX web command
    static const QString Page;    // paged listings, from 1
    static const QString Limit;   // page size
    static const QString ChunkSize;
    static const QString Filter;
    static const QString Sort;
    static const QString Interval;
};

using WebRequestQueryItems =
    ordered_map_base<WebRequestQueryItem, const_mem_fun_key<WebRequestQueryItem, QString, &WebRequestQueryItem::key>>;

// The query of a request: items unique by key. No item has an empty key or a
// null value (an empty value is kept). Iteration order is the container's
// own; the PBX reads items by name.
class WebRequestQuery
{
public:
    WebRequestQuery() = default;
    // Inserts in list order, skipping items with an empty key or a null
    // value; a later item replaces an earlier one of the same key.
    WebRequestQuery(std::initializer_list<WebRequestQueryItem> items);
    explicit WebRequestQuery(const WebRequestQueryItems &items);

    bool hasItem(const QString &key) const;
    // Null when absent.
    QString itemValue(const QString &key) const;
    // The key of the first item (in iteration order) with this value; null
    // when none.
    QString itemKey(const QString &value) const;
    int count() const;
    QList<WebRequestQueryItem> itemList() const;
    const WebRequestQueryItems &items() const { return m_items; }

    // Inserts or replaces; ignored for an empty key or a null value.
    void insertItem(const WebRequestQueryItem &item);
    void removeItem(const QString &key);

    QUrlQuery toUrlQuery() const;

    friend bool operator==(const WebRequestQuery &a, const WebRequestQuery &b);
    friend bool operator!=(const WebRequestQuery &a, const WebRequestQuery &b) { return !(a == b); }

private:
    static bool isValidItem(const WebRequestQueryItem &item);

    WebRequestQueryItems m_items;
};

// A copy of `base` with every item of `query` appended (never merged: a key
// in both then stands twice, base's first).
QUrlQuery uniteUrlQuery(const QUrlQuery &base, const WebRequestQuery &query);
