#include "connection/web/webrequestquery.h"

const QString WebRequestQueryItemKey::Session = QStringLiteral("session");
const QString WebRequestQueryItemKey::Token = QStringLiteral("token");
const QString WebRequestQueryItemKey::Command = QStringLiteral("command");
const QString WebRequestQueryItemKey::Page = QStringLiteral("page");
const QString WebRequestQueryItemKey::Limit = QStringLiteral("limit");
const QString WebRequestQueryItemKey::ChunkSize = QStringLiteral("_chunk_size_");
const QString WebRequestQueryItemKey::Filter = QStringLiteral("filter");
const QString WebRequestQueryItemKey::Sort = QStringLiteral("sort");
const QString WebRequestQueryItemKey::Interval = QStringLiteral("interval");

WebRequestQuery::WebRequestQuery(std::initializer_list<WebRequestQueryItem> items)
{
    for (const WebRequestQueryItem &item : items)
        insertItem(item);
}

WebRequestQuery::WebRequestQuery(const WebRequestQueryItems &items)
{
    for (const WebRequestQueryItem &item : items)
        insertItem(item);
}

bool WebRequestQuery::isValidItem(const WebRequestQueryItem &item)
{
    return !item.key().isEmpty() && !item.value.isNull();
}

bool WebRequestQuery::hasItem(const QString &key) const
{
    return m_items.contains(key);
}

QString WebRequestQuery::itemValue(const QString &key) const
{
    const auto it = m_items.find(key);
    return it == m_items.end() ? QString() : it->value;
}

QString WebRequestQuery::itemKey(const QString &value) const
{
    for (const WebRequestQueryItem &item : m_items) {
        if (item.value == value)
            return item.key();
    }
    return QString();
}

int WebRequestQuery::count() const
{
    return static_cast<int>(m_items.size());
}

QList<WebRequestQueryItem> WebRequestQuery::itemList() const
{
    QList<WebRequestQueryItem> list;
    for (const WebRequestQueryItem &item : m_items)
        list.append(item);
    return list;
}

void WebRequestQuery::insertItem(const WebRequestQueryItem &item)
{
    if (isValidItem(item))
        m_items.insert(item);
}

void WebRequestQuery::removeItem(const QString &key)
{
    m_items.erase(key);
}

QUrlQuery WebRequestQuery::toUrlQuery() const
{
    return uniteUrlQuery(QUrlQuery(), *this);
}

bool operator==(const WebRequestQuery &a, const WebRequestQuery &b)
{
    if (a.m_items.size() != b.m_items.size())
        return false;
    for (const WebRequestQueryItem &item : a.m_items) {
        const auto it = b.m_items.find(item.key());
        if (it == b.m_items.end() || *it != item)
            return false;
    }
    return true;
}

QUrlQuery uniteUrlQuery(const QUrlQuery &base, const WebRequestQuery &query)
{
    QUrlQuery united = base;
    for (const WebRequestQueryItem &item : query.items()) {
        // QUrlQuery keeps its items encoded: hand it the decoded text with
        // the delimiters that would change the query's structure escaped.
        QString key = item.key();
        QString value = item.value;
        for (QString *text : {&key, &value}) {
            text->replace(QLatin1Char('%'), QLatin1String("%25"));
            text->replace(QLatin1Char('&'), QLatin1String("%26"));
            text->replace(QLatin1Char('='), QLatin1String("%3D"));
            text->replace(QLatin1Char('+'), QLatin1String("%2B"));
            text->replace(QLatin1Char('#'), QLatin1String("%23"));
        }
        united.addQueryItem(key, value);
    }
    return united;
}
