#pragma once

#include "core/uiconfigurationinterface.h"

#include <QPointer>
#include <QVariant>

class TabBar;
class TabBarConfigurationPrivate;
class VariantStringConverter;

// The tab bar's slot in the save-and-restore scheme of the user interface:
// it carries the converter between tab keys and text and stores nothing of
// its own.
class TabBarConfiguration : public UIConfigurationInterface
{
public:
    explicit TabBarConfiguration(VariantStringConverter *converter = nullptr);
    ~TabBarConfiguration() override;

    VariantStringConverter *keyConverter() const;
    // Owned; the previous converter is deleted.
    void setKeyConverter(VariantStringConverter *converter);

    void save() override;
    void restore() override;

protected:
    explicit TabBarConfiguration(TabBarConfigurationPrivate *d);
    TabBarConfigurationPrivate *const d_ptr;
};

class TabBarConfigurationPrivate
{
public:
    virtual ~TabBarConfigurationPrivate();
    // The stored converter, or the shared one when none is set.
    VariantStringConverter *safeKeyConverter() const;

    VariantStringConverter *keyConverter = nullptr; // Owned.
    TabBarConfiguration *q_ptr = nullptr;
};

// A position in a tab bar.
struct TabBarItemIndex
{
    int index = -1;
    QPointer<TabBar> tabBar;
};

// A tab index that remembers the tab's key, so that it follows the tab
// when the tab moves and becomes -1 when the tab is closed.
struct StrongTabBarItemIndex
{
    QVariant key;
    mutable int index = -1;
    mutable QPointer<TabBar> tabBar;

    StrongTabBarItemIndex() = default;
    StrongTabBarItemIndex(const QVariant &key, int index, TabBar *tabBar)
        : key(key)
        , index(index)
        , tabBar(tabBar)
    {
    }
    // The index of the tab right under the point, with its key; an invalid
    // key and -1 between tabs or over a hidden tab.
    static StrongTabBarItemIndex at(TabBar *tabBar, const QPoint &point);

    // Updates the cached index (and bar) from the key.
    void synchronizeTabIndex() const;
    bool isValid() const { return key.isValid() && index >= 0 && tabBar; }
};
