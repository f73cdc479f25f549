#pragma once

// Process-wide names of the application.

#include <QString>

inline const QString APP_ORGANIZATION_NAME = QStringLiteral("Corvale");
// The application name is the lower-case form; the upper-case form goes
// into the instance key.
inline const QString APP_NAME = QStringLiteral("VESTO");
inline const QString APP_ICON_PATH = QStringLiteral(":/App/vesto_mac.svg");
