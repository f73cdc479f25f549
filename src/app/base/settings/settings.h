#pragma once

#include "core/varianttools.h"

#include <QString>
#include <QStringList>
#include <QVariant>

class SettingsPrivate;

// One open scope of the settings store: the application's settings or the
// settings of one login profile (a login name on a PBX host). Open it as a
// local object for one read or one group of writes; values written are in
// the store once it is closed. Keys always come from the key constants.
// Used only by the thread that opened it.
class Settings
{
public:
    enum Scope : qint32 {
        ProfileScope = 0,
        ApplicationScope = 1,
    };

    // A profile scope uses the default profile key current now.
    explicit Settings(Scope scope);
    // The profile scope of profileKey ("<login name>/<host>"); a null key
    // means the default profile key, an empty one gives an invalid object.
    explicit Settings(const QString &profileKey);
    // Takes ownership of a prepared private object and opens its scope.
    explicit Settings(SettingsPrivate *d);
    Settings(Settings &&other) noexcept;
    Settings &operator=(Settings &&other) noexcept;
    Settings(const Settings &) = delete;
    Settings &operator=(const Settings &) = delete;
    virtual ~Settings();

    bool isValid() const;
    Scope scope() const;
    QString profileKey() const;

    QString group() const;
    void beginGroup(const QString &prefix);
    void endGroup();

    bool contains(const QString &key) const;
    void remove(const QString &key);
    QVariant value(const QString &key, const QVariant &defaultValue = QVariant()) const;
    void setValue(const QString &key, const QVariant &value);

    // Moves or inserts value at the front of the list under key.
    template<typename T>
    void prepend(const QString &key, const T &value);
    // Removes the first occurrence of value from the list under key.
    template<typename T>
    void removeOne(const QString &key, const T &value);

    // GUI thread writes it; any thread may read it.
    static QString defaultProfileKey();
    static void setDefaultProfileKey(const QString &key);

    // The file-system-safe form of a profile key: each of the login name and
    // the host stays one folder level under "Profiles/" (see the source).
    static QString storeName(Scope scope, const QString &profileKey);

    // Lets the storage library's security manager keep its salt in the
    // current login profile's settings. Called once at start-up.
    static void installSecurityStore();

private:
    static bool isNullValue(const QString &value) { return value.isNull(); }
    template<typename T>
    static bool isNullValue(const T &) { return false; }
    void writeList(const QString &key, const QStringList &list);

    SettingsPrivate *d = nullptr;
};

template<typename T>
void Settings::prepend(const QString &key, const T &value)
{
    if (key.isEmpty() || isNullValue(value))
        return;
    QList<T> list = VariantTools::toValueList<T>(this->value(key, QVariant()));
    const int index = list.indexOf(value);
    if (index == 0)
        return;
    if (index > 0)
        list.move(index, 0);
    else
        list.prepend(value);
    writeList(key, QStringList(list));
}

template<typename T>
void Settings::removeOne(const QString &key, const T &value)
{
    if (key.isEmpty() || isNullValue(value))
        return;
    QList<T> list = VariantTools::toValueList<T>(this->value(key, QVariant()));
    if (list.removeOne(value))
        writeList(key, QStringList(list));
}
