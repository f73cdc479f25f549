#include "ui/widgets/tabbarconfiguration.h"

#include "core/variantstringconverter.h"
#include "ui/widgets/tabbar.h"

TabBarConfigurationPrivate::~TabBarConfigurationPrivate()
{
    delete keyConverter;
}

VariantStringConverter *TabBarConfigurationPrivate::safeKeyConverter() const
{
    return keyConverter ? keyConverter : VariantStringConverter::shared();
}

TabBarConfiguration::TabBarConfiguration(VariantStringConverter *converter)
    : TabBarConfiguration(new TabBarConfigurationPrivate)
{
    d_ptr->keyConverter = converter;
}

TabBarConfiguration::TabBarConfiguration(TabBarConfigurationPrivate *d)
    : d_ptr(d)
{
    d_ptr->q_ptr = this;
}

TabBarConfiguration::~TabBarConfiguration()
{
    delete d_ptr;
}

VariantStringConverter *TabBarConfiguration::keyConverter() const { return d_ptr->keyConverter; }

void TabBarConfiguration::setKeyConverter(VariantStringConverter *converter)
{
    if (converter == d_ptr->keyConverter)
        return;
    delete d_ptr->keyConverter;
    d_ptr->keyConverter = converter;
}

// The tab bar keeps its selection itself; subclasses that store more
// override these.
void TabBarConfiguration::save() {}
void TabBarConfiguration::restore() {}

StrongTabBarItemIndex StrongTabBarItemIndex::at(TabBar *tabBar, const QPoint &point)
{
    const int i = tabBar ? tabBar->tabIndex(point) : -1;
    if (tabBar && i >= 0 && i < tabBar->count())
        return StrongTabBarItemIndex(tabBar->tabKey(i), i, tabBar);
    return StrongTabBarItemIndex(QVariant(), i, tabBar);
}

void StrongTabBarItemIndex::synchronizeTabIndex() const
{
    if (!key.isValid() || index < 0)
        return;
    if (!tabBar) {
        index = -1;
        return;
    }
    if (tabBar->tabKey(index) != key)
        index = tabBar->tabIndex(key);
}
