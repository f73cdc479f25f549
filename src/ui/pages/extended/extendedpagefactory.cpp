#include "ui/pages/extended/extendedpagefactory.h"

#include "ui/pages/page/page.h"

QString ExtendedPageFactory::extendedClassName(PageType type)
{
    switch (type) {
    case PageType::UnknownNumber: return QStringLiteral("ExtendedUnknownNumberPage");
    case PageType::UnknownNumberInfo: return QStringLiteral("ExtendedUnknownNumberInfoPage");
    case PageType::UnknownNumberChat: return QStringLiteral("ExtendedUnknownNumberChatPage");
    case PageType::UserChat: return QStringLiteral("ExtendedUserChatPage");
    case PageType::LocalUserInfo: return QStringLiteral("ExtendedLocalUserInfoPage");
    case PageType::WebUserChat: return QStringLiteral("ExtendedWebUserChatPage");
    case PageType::CurrentUserInfo: return QStringLiteral("ExtendedCurrentUserInfoPage");
    case PageType::PersonalContactChat: return QStringLiteral("ExtendedPersonalContactChatPage");
    case PageType::PersonalContactInfo: return QStringLiteral("ExtendedPersonalContactInfoPage");
    case PageType::GroupChat: return QStringLiteral("ExtendedGroupChatPage");
    case PageType::AgentRoleCall: return QStringLiteral("ExtendedAgentRoleCallPage");
    case PageType::AgentRoleChat: return QStringLiteral("ExtendedAgentChatPage");
    case PageType::KivChat: return QStringLiteral("ExtendedKivChatPage");
    // Service information and conference information share one class.
    case PageType::ServiceInfo:
    case PageType::ConferenceInfo: return QStringLiteral("ExtendedServiceInfoPage");
    case PageType::SendFax: return QStringLiteral("ExtendedSendFaxPage");
    case PageType::ConferenceGroupChat: return QStringLiteral("ExtendedConferenceGroupChatPage");
    case PageType::CallLog: return QStringLiteral("ExtendedCallLogPage");
    case PageType::SpeedDialChat: return QStringLiteral("ExtendedSpeedDialChatPage");
    case PageType::SpeedDialInfo: return QStringLiteral("ExtendedSpeedDialInfoPage");
    default: return QString();
    }
}

bool ExtendedPageFactory::canCreatePage(PageType type)
{
    const QString extended = extendedClassName(type);
    return isPageClassRegistered(extended.isEmpty() ? pageClassName(type) : extended);
}

Page *ExtendedPageFactory::createPage(PageType type) const
{
    const QString className = extendedClassName(type);
    if (className.isEmpty())
        return PageFactory::createPage(type);
    return createRegisteredPage(className, type);
}
