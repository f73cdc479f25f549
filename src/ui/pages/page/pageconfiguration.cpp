#include "ui/pages/page/pageconfiguration.h"

#include "app/base/settings/settings.h"
#include "app/base/settings/settingskeys.h"

namespace {
const QString cViewState = QStringLiteral("viewState");
}

PageConfigurationKeys::PageConfigurationKeys(PageType type)
    : m_section(cSectionUI + StringConverter<PageType>::toString(type))
{
}

PageConfigurationKeys::PageConfigurationKeys(PageType type, const QString &name)
    : m_section(cSectionUI + StringConverter<PageType>::toString(type) + QLatin1Char('/') + name)
{
}

QString PageConfigurationKeys::section(const QString &name) const
{
    return m_section + QLatin1Char('/') + name;
}

QString PageConfigurationKeys::currentTab() const { return section(cCurrentTab); }
QString PageConfigurationKeys::sortBy() const { return section(cSortBy); }
QString PageConfigurationKeys::filterBy() const { return section(cFilterBy); }
QString PageConfigurationKeys::viewState() const { return section(cViewState); }

class PageConfigurationPrivate
{
public:
    explicit PageConfigurationPrivate(const PageConfigurationKeys &keys)
        : settings(Settings::ProfileScope)
        , keys(keys)
    {
    }
    Settings settings;
    PageConfigurationKeys keys;
};

PageConfiguration::PageConfiguration(PageType type)
    : d(std::make_unique<PageConfigurationPrivate>(PageConfigurationKeys(type)))
{
}

PageConfiguration::PageConfiguration(PageType type, const QString &name)
    : d(std::make_unique<PageConfigurationPrivate>(PageConfigurationKeys(type, name)))
{
}

PageConfiguration::~PageConfiguration() = default;

QString PageConfiguration::currentTab() const { return value(d->keys.currentTab()).toString(); }
void PageConfiguration::setCurrentTab(const QString &tab) { setValue(d->keys.currentTab(), tab); }
QString PageConfiguration::sortBy() const { return value(d->keys.sortBy()).toString(); }
void PageConfiguration::setSortBy(const QString &key) { setValue(d->keys.sortBy(), key); }
QString PageConfiguration::filterBy() const { return value(d->keys.filterBy()).toString(); }
void PageConfiguration::setFilterBy(const QString &key) { setValue(d->keys.filterBy(), key); }
QByteArray PageConfiguration::viewState() const { return value(d->keys.viewState()).toByteArray(); }
void PageConfiguration::setViewState(const QByteArray &state) { setValue(d->keys.viewState(), state); }

QVariant PageConfiguration::value(const QString &key, const QVariant &defaultValue) const
{
    return d->settings.value(key, defaultValue);
}

void PageConfiguration::setValue(const QString &key, const QVariant &value)
{
    d->settings.setValue(key, value);
}

PageConfigurationKeys PageConfiguration::configurationKeys() const
{
    return d->keys;
}
