// The application object: the process-wide identity it sets, the instance
// key shared by every process of one user, and URLs handed to the program
// by the platform reaching the arguments handler.

#include "app/application.h"
#include "app/arguments/apparguments.h"

#include "storage/localdatapaths.h"

#include "support/testmain.h"

#include <QFileOpenEvent>
#include <QtTest>

class TestApplication : public QObject
{
    Q_OBJECT

private slots:
    void identity();
    void instanceKeyIsPerUser();
    void openedUrlReachesTheArgumentsHandler_data();
    void openedUrlReachesTheArgumentsHandler();
};

void TestApplication::identity()
{
    QCOMPARE(QCoreApplication::organizationName(), QStringLiteral("Corvale"));
    QCOMPARE(QCoreApplication::applicationName(), QStringLiteral("vesto"));
    QVERIFY(!qApp->quitOnLastWindowClosed());
    QCOMPARE(Application::applicationCorrectName(), QStringLiteral("VESTO"));
}

void TestApplication::instanceKeyIsPerUser()
{
    const QString key = Application::instanceKey();
    QCOMPARE(key, LocalDataPaths::path(LocalDataLocation::AppData) + QStringLiteral("_VESTO"));
    QCOMPARE(Application::instanceKey(), key);
}

void TestApplication::openedUrlReachesTheArgumentsHandler_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("conferenceId");
    QTest::newRow("conference") << "vesto:conference_id=5150" << "5150";
    QTest::newRow("other scheme word") << "vesto://somethingElse=1" << "";
}

void TestApplication::openedUrlReachesTheArgumentsHandler()
{
    QFETCH(QString, url);
    QFETCH(QString, conferenceId);
    AppArguments::instance() = AppArguments();
    QFileOpenEvent event {QUrl(url)};
    QCoreApplication::sendEvent(qApp, &event);
    QCOMPARE(AppArguments::instance().conferenceId, conferenceId);
}

VESTO_TEST_MAIN_WITH_APP(TestApplication, Application)
#include "tst_application.moc"
