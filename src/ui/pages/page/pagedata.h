#pragma once

#include "ui/pages/page/pagetype.h"

#include <QFlags>
#include <QMetaType>
#include <QVariant>

#include <functional>
#include <optional>

// A page request: the kind and the value the page shows. Equal when the
// kinds are equal and the values compare equal as QVariant (custom value
// types get registered comparators, see registerPageDataComparator).
class PageData
{
public:
    PageData() = default;
    PageData(PageType type, const QVariant &data = QVariant())
        : type(type)
        , data(data)
    {
    }

    // The value as text, by kind; empty for kinds without a value key.
    QString cacheValueKey() const;
    // The persisted kind name, then "&" and the value key when both exist.
    QString cacheKey() const;

    bool isValid() const { return type != PageType::Invalid; }

    friend bool operator==(const PageData &a, const PageData &b) { return a.type == b.type && a.data == b.data; }
    friend bool operator!=(const PageData &a, const PageData &b) { return !(a == b); }

    // The value key of a kind whose value type lives in a later subsystem
    // (contacts, agent chats, faxes, conferences, call data): that subsystem
    // installs the function when it starts. Without one the key is empty.
    using ValueKeyFunction = std::function<QString(const QVariant &)>;
    static void setValueKeyFunction(PageType type, ValueKeyFunction function);

    PageType type = PageType::Invalid;
    QVariant data;
};

enum PageOpenFlag {
    NoActivation = 1,
    NewTab = 2,
    RootPage = 4,
};
Q_DECLARE_FLAGS(PageOpenFlags, PageOpenFlag)
Q_DECLARE_OPERATORS_FOR_FLAGS(PageOpenFlags)

struct PageOpenData
{
    PageOpenData() = default;
    PageOpenData(const PageData &pageData)
        : pageData(pageData)
    {
    }

    PageOpenFlags flags;
    PageData pageData;
    std::optional<PageData> extraPageData;
};

struct PageOpenDataV2 : PageOpenData
{
    using PageOpenData::PageOpenData;
    std::optional<PageOpenData> hostPage;
};

// Registers "PageType", "PageData", "PageFlags" and "PageCloseReason", and
// equality comparators for the value types pages carry, so QVariant compares
// them by value rather than by their bytes.
void registerPageTypes();

// Registers an equality comparator for a value type carried in page data.
template<typename T>
void registerPageDataComparator()
{
    if (!QMetaType::hasRegisteredComparators<T>())
        QMetaType::registerEqualsComparator<T>();
}

Q_DECLARE_METATYPE(PageData)
Q_DECLARE_METATYPE(PageOpenData)
Q_DECLARE_METATYPE(PageOpenDataV2)
