#pragma once

#include "app/base/settings/settings.h"

#include <memory>

class QSettings;

class SettingsPrivate
{
public:
    SettingsPrivate(Settings::Scope scope, const QString &profileKey);
    ~SettingsPrivate();

    // Opens the store; leaves `settings` empty for a profile scope without a
    // key.
    void initialize();

    // A QSettings on the scope's store, or null for a profile scope without
    // a key. Owned by the caller.
    static std::unique_ptr<QSettings> openStore(Settings::Scope scope, const QString &profileKey);

    Settings::Scope scope;
    QString profileKey;
    std::unique_ptr<QSettings> settings;
};
