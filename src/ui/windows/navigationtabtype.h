#pragma once

#include "core/stringconverter.h"

#include <QMetaType>
#include <QString>

#include <optional>

// The tabs of the compact navigation; each opens one compact page.
enum class NavigationTabType : int {
    Buddy = 0,
    Recent = 1,
    Dial = 2,
    VoiceMail = 3,
    Contact = 4,
    ParkedCall = 5,
    ChatGroup = 6,
    Fax = 7,
    Conference = 8,
    AgentRole = 9,
    SpeedDial = 10,
};
Q_DECLARE_METATYPE(NavigationTabType)

template<>
struct StringConverter<NavigationTabType>
{
    static QString toString(NavigationTabType type);
    // An unknown name reads as Buddy.
    static NavigationTabType fromString(const QString &text);
};

namespace NavigationTabTools {
// The translated text and the icon path of a tab.
QString text(NavigationTabType type);
QString iconPath(NavigationTabType type);
// The compact page kind of a tab, and back (none for a kind without a tab).
int compactPageTypeFromNavigationTabType(NavigationTabType type);
std::optional<NavigationTabType> compactPageTypeToNavigationTabType(int pageType);
// Whether the kind may only be shown in the compact column, never in a tab.
bool isCompactOnlyPageType(int pageType);
} // namespace NavigationTabTools
