#include "app/base/settings/settings.h"

#include "app/base/settings/settingsprivate.h"
#include "core/filenametools.h"
#include "storage/security/securitymanager.h"

#include <QCoreApplication>
#include <QDir>
#include <QMutex>
#include <QMutexLocker>
#include <QSettings>

namespace {

struct DefaultProfileKey
{
    QMutex mutex;
    QString key;
};

DefaultProfileKey &defaultKey()
{
    static DefaultProfileKey value;
    return value;
}

} // namespace

SettingsPrivate::SettingsPrivate(Settings::Scope scope, const QString &profileKey)
    : scope(scope)
    , profileKey(profileKey)
{
}

SettingsPrivate::~SettingsPrivate() = default;

void SettingsPrivate::initialize()
{
    if (scope == Settings::ProfileScope && profileKey.isEmpty()) {
        qWarning("%s: can't create profile settings with empty profile key", "initialize");
        return;
    }
    settings = openStore(scope, profileKey);
}

std::unique_ptr<QSettings> SettingsPrivate::openStore(Settings::Scope scope, const QString &profileKey)
{
    if (scope == Settings::ProfileScope && profileKey.isEmpty())
        return nullptr;
    const QString organization = QCoreApplication::organizationName();
    const QString application = QDir::toNativeSeparators(Settings::storeName(scope, profileKey));
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, organization, application);
}

Settings::Settings(Scope scope)
    : Settings(new SettingsPrivate(scope, defaultProfileKey()))
{
}

Settings::Settings(const QString &profileKey)
    : Settings(new SettingsPrivate(ProfileScope, profileKey.isNull() ? defaultProfileKey() : profileKey))
{
}

Settings::Settings(SettingsPrivate *d)
    : d(d)
{
    if (d)
        d->initialize();
}

Settings::Settings(Settings &&other) noexcept
    : d(other.d)
{
    other.d = nullptr;
}

Settings &Settings::operator=(Settings &&other) noexcept
{
    if (this != &other) {
        delete d;
        d = other.d;
        other.d = nullptr;
    }
    return *this;
}

Settings::~Settings()
{
    delete d;
}

bool Settings::isValid() const
{
    return d && d->settings;
}

Settings::Scope Settings::scope() const
{
    return d ? d->scope : ProfileScope;
}

QString Settings::profileKey() const
{
    return d ? d->profileKey : QString();
}

QString Settings::group() const
{
    return isValid() ? d->settings->group() : QString();
}

void Settings::beginGroup(const QString &prefix)
{
    if (isValid())
        d->settings->beginGroup(prefix);
}

void Settings::endGroup()
{
    if (isValid())
        d->settings->endGroup();
}

bool Settings::contains(const QString &key) const
{
    return isValid() && d->settings->contains(key);
}

void Settings::remove(const QString &key)
{
    if (isValid())
        d->settings->remove(key);
}

QVariant Settings::value(const QString &key, const QVariant &defaultValue) const
{
    if (!isValid() || key.isEmpty())
        return defaultValue;
    return d->settings->value(key, defaultValue);
}

void Settings::setValue(const QString &key, const QVariant &value)
{
    if (!isValid() || key.isEmpty())
        return;
    d->settings->setValue(key, value);
}

void Settings::writeList(const QString &key, const QStringList &list)
{
    setValue(key, list);
}

QString Settings::defaultProfileKey()
{
    DefaultProfileKey &value = defaultKey();
    QMutexLocker locker(&value.mutex);
    return value.key;
}

void Settings::setDefaultProfileKey(const QString &key)
{
    DefaultProfileKey &value = defaultKey();
    QMutexLocker locker(&value.mutex);
    value.key = key;
}

QString Settings::storeName(Scope scope, const QString &profileKey)
{
    QString name = QCoreApplication::applicationName().toLower();
    if (scope != ProfileScope)
        return name;
    // The key is "<login name>/<host>"; a host never holds a "/", so the
    // last one separates the two. Each becomes one level of its own that
    // cannot leave its folder; ordinary names keep their files.
    name += QLatin1String("/Profiles/");
    const int separator = profileKey.lastIndexOf(QLatin1Char('/'));
    if (separator < 0)
        return name + FileNameTools::getEscapedName(profileKey);
    return name + FileNameTools::getEscapedName(profileKey.left(separator)) + QLatin1Char('/')
           + FileNameTools::getEscapedName(profileKey.mid(separator + 1));
}

void Settings::installSecurityStore()
{
    SecurityManager::instance()->setSettingsFactory(
        [] { return SettingsPrivate::openStore(Settings::ProfileScope, Settings::defaultProfileKey()); });
}
