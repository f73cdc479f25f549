// A click on a presence alert opens the chat with the colleague it named.

#include "calls/session/usernotificationresulttracker.h"

#include "data/users/usernotificationtracker.h"
#include "ui/pages/page/pagetype.h"
#include "ui/windows/uiactivationbridge.h"

#include "support/testmain.h"

#include <QSignalSpy>
#include <QtTest>

class TestUserNotificationResultTracker : public QObject
{
    Q_OBJECT

private slots:
    void clickOpensTheChat();
};

void TestUserNotificationResultTracker::clickOpensTheChat()
{
    qRegisterMetaType<PageRequest>("PageRequest");
    UiActivationBridge *bridge = UiActivationBridge::instance();
    QSignalSpy pages(bridge, &UiActivationBridge::showPageRequested);
    UserNotificationResultTracker tracker;
    UserNotification alert;
    alert.key = QStringLiteral("u7");

    // Without the activation bridge, or without a user: nothing.
    tracker.receive(alert);
    tracker.setActivationBridge(bridge);
    tracker.receive(UserNotification());
    QCOMPARE(pages.count(), 0);

    tracker.receive(alert);
    QCOMPARE(pages.count(), 1);
    const PageRequest request = pages.first().at(0).value<PageRequest>();
    QCOMPARE(request.pageType, int(PageType::UserChat));
    QCOMPARE(request.data.toString(), QStringLiteral("u7"));
}

VESTO_TEST_MAIN(TestUserNotificationResultTracker)
#include "tst_usernotificationresulttracker.moc"
