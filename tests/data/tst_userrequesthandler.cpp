// Requests about other users over the PBX web commands of the HTTPS test
// server; a refusal becomes an address-book error for the user.

#include "app/base/error/errorbridge.h"
#include "connection/web/webrequestglobalmanager.h"
#include "data/users/usercstalistener.h"
#include "data/users/usermanager.h"
#include "data/users/usermodel.h"
#include "data/users/userrequesthandler.h"
#include "data/users/userwebapi.h"

#include "support/httpstestserver.h"
#include "support/testmain.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QtTest>

using VestoTest::HttpsTestServer;

class tst_UserRequestHandler : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void commandsCarryTheirFields_data();
    void commandsCarryTheirFields();
    void refusalsBecomeAddressBookErrors_data();
    void refusalsBecomeAddressBookErrors();

private:
    HttpsTestServer m_server;
    std::unique_ptr<WebRequestGlobalManager> m_web;
};

void tst_UserRequestHandler::initTestCase()
{
    QVERIFY(m_server.start());
    m_server.trustInDefaultConfiguration();
    registerUserTypes();
}

void tst_UserRequestHandler::init()
{
    m_server.clearScript();
    m_server.clearReceived();
    QVERIFY(UserWebApi::setBaseUrl(m_server.url("/newapi/")));
    m_web = std::make_unique<WebRequestGlobalManager>();
}

void tst_UserRequestHandler::cleanup()
{
    m_web.reset();
    UserWebApi::clearBaseUrl();
}

void tst_UserRequestHandler::commandsCarryTheirFields_data()
{
    QTest::addColumn<bool>("note");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    QTest::newRow("presence in its wire form") << false << "cli_set_other_user_presence" << "presence"
                                               << "NotAvaliable";
    QTest::newRow("presence note") << true << "cli_set_other_user_presence_note" << "presenceNote" << "at 3";
}

void tst_UserRequestHandler::commandsCarryTheirFields()
{
    QFETCH(bool, note);
    QFETCH(QString, command);
    QFETCH(QString, field);
    QFETCH(QString, value);
    m_server.answer("/newapi/", HttpsTestServer::json(QJsonObject{{"success", true}}));
    UserRequestHandler handler(nullptr, m_web.get());
    QSignalSpy errors(&handler, &UserRequestHandler::errorOccurred);
    if (note)
        handler.setUserPresenceNote("u'1", value);
    else
        handler.setUserPresence("u'1", Presence::NotAvailable);
    QTRY_COMPARE(m_server.receivedCount(), 1);
    const HttpsTestServer::Request request = m_server.received().first();
    QCOMPARE(request.method, QByteArray("POST"));
    QCOMPARE(request.query.queryItemValue("command"), command);
    const QJsonObject body = QJsonDocument::fromJson(request.body).object();
    QCOMPARE(body.value("userId").toString(), QString("u'1"));
    QCOMPARE(body.value(field).toString(), value);
    QCoreApplication::processEvents();
    QCOMPARE(errors.count(), 0);
}

void tst_UserRequestHandler::refusalsBecomeAddressBookErrors_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("text");
    QTest::newRow("success false") << QByteArray(R"({"success":false,"error":{"msg":"Not permitted"}})") << 200
                                   << "Not permitted";
    QTest::newRow("not json") << QByteArray("<html/>") << 200 << "The phone system refused the request";
}

void tst_UserRequestHandler::refusalsBecomeAddressBookErrors()
{
    QFETCH(QByteArray, body);
    QFETCH(int, status);
    QFETCH(QString, text);
    m_server.answer("/newapi/", HttpsTestServer::Answer{status, {}, body});
    SQLite::Database *noDatabase = nullptr;
    UserManager manager(nullptr, m_web.get(), noDatabase, nullptr);
    User colleague;
    colleague.id = "u1";
    colleague.sourceType = UserSourceType::Kiv;
    emit manager.listener()->usersLoaded(UsersLoadResult(QList<User>{colleague}));
    QCOMPARE(manager.readyType(), UserManager::KivReady);

    QSignalSpy errors(ErrorBridge::instance(), &ErrorBridge::occurred);
    manager.setUserPresence("u1", Presence::LoggedOut); // the one it has: nothing is sent
    manager.setUserPresence("u1", Presence::Busy);
    QTRY_COMPARE(errors.count(), 1);
    const CategoryError error = errors.at(0).at(0).value<CategoryError>();
    QCOMPARE(error.type(), CategoryErrorType::AddressBook);
    QCOMPARE(error.text(), text);
    QCOMPARE(m_server.receivedCount(), 1);
    QCOMPARE(manager.model()->getItem("u1")->presence, Presence::LoggedOut); // only the PBX's report changes it
}

VESTO_TEST_MAIN(tst_UserRequestHandler)
#include "tst_userrequesthandler.moc"
