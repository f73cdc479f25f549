#include "ui/windows/navigationtabtype.h"

#include "ui/pages/page/pageopen.h"

#include <QCoreApplication>

namespace {

struct TabRow
{
    NavigationTabType type;
    const char *name;
    const char *text;
    const char *icon;
    int pageType;
};

const TabRow cRows[] = {
    {NavigationTabType::Buddy, "Buddies", QT_TRANSLATE_NOOP("QObject", "Buddies"), ":/NavigationBar/buddy.svg", 10},
    {NavigationTabType::Recent, "Recents", QT_TRANSLATE_NOOP("QObject", "Recent"), ":/NavigationBar/recent.svg", 9},
    {NavigationTabType::Dial, "Dial", QT_TRANSLATE_NOOP("QObject", "Dial"), ":/NavigationBar/dial.svg", 95},
    {NavigationTabType::VoiceMail, "VoiceMail", QT_TRANSLATE_NOOP("QObject", "Voicemail"),
     ":/NavigationBar/voicemail.svg", 77},
    {NavigationTabType::Contact, "Contacts", QT_TRANSLATE_NOOP("QObject", "Contacts"), ":/NavigationBar/contact.svg",
     11},
    {NavigationTabType::ParkedCall, "ParkedCalls", QT_TRANSLATE_NOOP("QObject", "Park"), ":/NavigationBar/park.svg",
     96},
    {NavigationTabType::ChatGroup, "ChatGroups", QT_TRANSLATE_NOOP("QObject", "Groups"), ":/NavigationBar/group.svg",
     37},
    {NavigationTabType::Fax, "Fax", QT_TRANSLATE_NOOP("QObject", "Fax"), ":/NavigationBar/fax.svg", 73},
    {NavigationTabType::Conference, "Conferences", QT_TRANSLATE_NOOP("QObject", "Conference"),
     ":/NavigationBar/conference.svg", 80},
    {NavigationTabType::AgentRole, "AgentRole", QT_TRANSLATE_NOOP("QObject", "Agent Roles"),
     ":/NavigationBar/agent.svg", 54},
    {NavigationTabType::SpeedDial, "SpeedDial", QT_TRANSLATE_NOOP("QObject", "Speed Dial"),
     ":/NavigationBar/speeddial.svg", 107},
};

const TabRow &row(NavigationTabType type)
{
    const int index = int(type);
    return cRows[index >= 0 && index <= 10 ? index : 0];
}


} // namespace

QString StringConverter<NavigationTabType>::toString(NavigationTabType type)
{
    const int index = int(type);
    return index >= 0 && index <= 10 ? QString::fromLatin1(cRows[index].name) : QString();
}

NavigationTabType StringConverter<NavigationTabType>::fromString(const QString &text)
{
    for (const TabRow &tab : cRows) {
        if (text == QLatin1String(tab.name))
            return tab.type;
    }
    return NavigationTabType::Buddy;
}

namespace NavigationTabTools {

QString text(NavigationTabType type)
{
    return QCoreApplication::translate("QObject", row(type).text);
}

QString iconPath(NavigationTabType type)
{
    return QString::fromLatin1(row(type).icon);
}

int compactPageTypeFromNavigationTabType(NavigationTabType type)
{
    return row(type).pageType;
}

std::optional<NavigationTabType> compactPageTypeToNavigationTabType(int pageType)
{
    for (const TabRow &tab : cRows) {
        if (tab.pageType == pageType)
            return tab.type;
    }
    return std::nullopt;
}

bool isCompactOnlyPageType(int pageType)
{
    return pageType != 0 && !isOpenPageInTabAllowed(PageType(pageType));
}

} // namespace NavigationTabTools
