#pragma once

#include "ui/pages/page/pagetype.h"

#include <QByteArray>
#include <QString>
#include <QVariant>

#include <memory>

// The settings keys of one page kind: the section "UI/" and the kind's
// persisted name (and "/" and a name, for kinds whose pages keep separate
// settings), then a leaf.
class PageConfigurationKeys
{
public:
    explicit PageConfigurationKeys(PageType type);
    PageConfigurationKeys(PageType type, const QString &name);

    QString section(const QString &name) const;
    QString currentTab() const;
    QString sortBy() const;
    QString filterBy() const;
    QString viewState() const;

private:
    QString m_section;
};

class PageConfigurationPrivate;

// Reads and writes the view settings of a page kind in the profile's
// settings; made on the stack in a page's save() and restore(). Before a
// profile is known reads give the defaults and writes do nothing. GUI thread.
class PageConfiguration
{
public:
    explicit PageConfiguration(PageType type);
    PageConfiguration(PageType type, const QString &name);
    virtual ~PageConfiguration();

    QString currentTab() const;
    void setCurrentTab(const QString &tab);
    QString sortBy() const;
    void setSortBy(const QString &key);
    QString filterBy() const;
    void setFilterBy(const QString &key);
    QByteArray viewState() const;
    void setViewState(const QByteArray &state);
    // A full key (built with configurationKeys().section(name)).
    QVariant value(const QString &key, const QVariant &defaultValue = QVariant()) const;
    void setValue(const QString &key, const QVariant &value);
    PageConfigurationKeys configurationKeys() const;

private:
    std::unique_ptr<PageConfigurationPrivate> d;
};
