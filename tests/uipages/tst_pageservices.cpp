#include "support/testmain.h"

#include "app/base/api/apiinfo.h"
#include "app/base/api/apiinfohandler.h"
#include "data/presence/currentuserhandler.h"
#include "ui/pages/page/pageopen.h"
#include "ui/pages/page/partypages.h"
#include "ui/pages/pageservices.h"

class TestPageServices : public QObject
{
    Q_OBJECT

private slots:
    void gatesFollowSessionState();
};

void TestPageServices::gatesFollowSessionState()
{
    registerPageTypes();
    // Before the services are installed every feature counts as off.
    ApiInfoHandler::instance()->setFeature(ApiFeature::SendFax, true);
    QVERIFY(!isOpenPageAllowed(PageData(PageType::SendFax)));

    installPageServices();
    ApiInfoHandler::instance()->setFeature(ApiFeature::SendFax, true);
    QVERIFY(isOpenPageAllowed(PageData(PageType::SendFax)));
    ApiInfoHandler::instance()->setFeature(ApiFeature::SendFax, false);
    QVERIFY(!isOpenPageAllowed(PageData(PageType::SendFax)));

    CurrentUserHandler::self()->setID(QStringLiteral("me"));
    QCOMPARE(PartyPageServices::currentUserId(), QStringLiteral("me"));
    // The own chat is never opened.
    QVERIFY(!isOpenPageAllowed(PageData(PageType::UserChat, QStringLiteral("me"))));
    QVERIFY(isOpenPageAllowed(PageData(PageType::UserChat, QStringLiteral("other"))));

    uninstallPageServices();
    QVERIFY(PartyPageServices::currentUserId().isEmpty());
}

VESTO_TEST_MAIN(TestPageServices)
#include "tst_pageservices.moc"
