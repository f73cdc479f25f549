#pragma once

// Where the paired node of a login profile is remembered, so that a later
// login that cannot reach the home node can try it instead.

#include "app/base/settings/settings.h"

namespace KivFailoverConfigurationKeys {
inline const QString Section = QStringLiteral("Failover/");
inline const QString URL = Section + QStringLiteral("url");
} // namespace KivFailoverConfigurationKeys

// The profile scope of the current login profile, or of the profile key
// given ("<login name>/<host>"). GUI thread.
class KivFailoverConfiguration : public Settings
{
public:
    KivFailoverConfiguration();
    explicit KivFailoverConfiguration(const QString &profileKey);

    // Empty when none is stored.
    QString url() const;
    // An empty text removes the key.
    void setURL(const QString &url);
};
