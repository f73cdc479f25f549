#include "calls/session/usernotificationresulttracker.h"

#include "data/hub/datamanager.h"
#include "data/hub/globalaccess.h"
#include "data/users/usernotificationtracker.h"
#include "ui/pages/page/pagetype.h"
#include "ui/windows/currentwindowhandler.h"
#include "ui/windows/uiactivationbridge.h"

UserNotificationResultTracker::UserNotificationResultTracker(QObject *parent)
    : QObject(parent)
{
}

void UserNotificationResultTracker::setDataManager(DataManager *dataManager)
{
    QObject *bridge = dataManager ? dataManager->bridgeMap().value(BridgeType::UiActivation) : nullptr;
    if (!bridge)
        bridge = BridgeGlobalAccess::bridge(BridgeType::UiActivation);
    if (auto *activation = qobject_cast<UiActivationBridge *>(bridge))
        m_activation = activation;
}

void UserNotificationResultTracker::receive(const UserNotification &notification)
{
    if (!m_activation || notification.key.isEmpty())
        return;
    PageRequest request;
    request.pageType = PageType::UserChat;
    request.data = notification.key;
    m_activation->showPage(request, nullptr);
    CurrentWindowTools::activateWindow();
    // The usage report of an answered notification belongs to the
    // notification centre's trackers, which come with it.
}
