// The main centre hands the windows what the data hub offers: the hub
// itself, its bridges and models, and the quick search's roads to a call
// and a page.

#include "app/analytics/ganalyticsmanager.h"
#include "app/maincenter.h"
#include "data/calls/callbridge.h"
#include "data/calls/devicebridge.h"
#include "data/presence/currentuserrequesthandler.h"
#include "ui/windows/connectionbridge.h"
#include "data/hub/datamanager.h"
#include "data/hub/globalaccess.h"
#include "ui/pages/page/pagedata.h"
#include "ui/windows/uiactivationbridge.h"
#include "ui/windows/windowcontext.h"
#include "ui/windows/windowmanager.h"

#include "support/testmain.h"

#include <QApplication>
#include <QSignalSpy>
#include <QtTest>

class TestMainCenter : public QObject
{
    Q_OBJECT

private slots:
    void windowsGetTheHubAndItsBridges();
    void quickSearchDialsAndOpensPages();

};

void TestMainCenter::windowsGetTheHubAndItsBridges()
{
    MainCenter center;
    WindowContext *context = center.windowManager()->windowContext();
    QVERIFY(context);
    QVERIFY(center.dataManager());
    QCOMPARE(context->dataManager.data(), center.dataManager());
    const auto &bridges = center.dataManager()->bridgeMap();
    QVERIFY(context->connectionBridge);
    QVERIFY(context->activationBridge);
    // The bottom panel takes the device bridge from the hub.
    QVERIFY(qobject_cast<DeviceBridge *>(bridges.value(BridgeType::Device)));
    QVERIFY(context->currentUserBridge);
    QCOMPARE(static_cast<QObject *>(context->currentUserBridge.data()), bridges.value(BridgeType::CurrentUser));
    QVERIFY(context->userModel);
    QCOMPARE(context->userModel.data(), ModelGlobalAccess::model(ModelType::User));
    // The views' usage events go to the analytics feature.
    auto *analytics = FeaturesGlobalAccess::feature<GAnalyticsManager>(FeatureType::GAnalytics);
    QVERIFY(analytics);
    QCOMPARE(context->analyticsSink, static_cast<AnalyticsEventSink *>(analytics));
    QVERIFY(context->sendAnalyticsEvent);
    QVERIFY(context->quickSearchServices.sendAnalytics);
}

void TestMainCenter::quickSearchDialsAndOpensPages()
{
    MainCenter center;
    WindowContext *context = center.windowManager()->windowContext();
    QVERIFY(context);
    const QuickSearchServices &services = context->quickSearchServices;
    QVERIFY(services.makeCall);
    QVERIFY(services.showPage);

    QSignalSpy calls(CallBridge::instance(), &CallBridge::callRequested);
    services.makeCall(QStringLiteral("2001"));
    QCOMPARE(calls.count(), 1);
    QCOMPARE(calls.first().first().toString(), QStringLiteral("2001"));

    QSignalSpy pages(UiActivationBridge::instance(), &UiActivationBridge::showPageRequested);
    services.showPage(PageData(PageType::Dial));
    QCOMPARE(pages.count(), 1);
}

VESTO_TEST_MAIN_WITH_APP(TestMainCenter, QApplication)
#include "tst_maincenter.moc"
