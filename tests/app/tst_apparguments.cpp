// The command line, URLs and messages between instances: what the first
// instance keeps, what a second start forwards, what the running instance
// does with a message, and the start line's masking of the password.

#include "app/arguments/apparguments.h"
#include "app/arguments/appargumentshandler.h"

#include "app/base/error/errorbridge.h"
#include "connection/login/logintypes.h"

#include "support/testmain.h"

#include <QSignalSpy>
#include <QtTest>

class TestAppArguments : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void firstInstance_data();
    void firstInstance();
    void valuesKeepWhatTheyHadWithoutTheirArgument();
    void forwardedToRunningInstance_data();
    void forwardedToRunningInstance();
    void startLineMasksThePassword_data();
    void startLineMasksThePassword();
    void loginResultMessage_data();
    void loginResultMessage();
    void loginResultUrl();
    void conferenceRequestWaitsInTheStore();
    void urlSchemeArgument_data();
    void urlSchemeArgument();
};

void TestAppArguments::init()
{
    AppArguments::instance() = AppArguments();
}

void TestAppArguments::firstInstance_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QVariant>("expected");

    const QStringList login {"/opt/vesto", "n= alice ", "p=a b=c", "u=127.0.0.1:8070"};
    QTest::newRow("user name trimmed") << login << "userName" << QVariant("alice");
    QTest::newRow("password keeps inner text") << login << "password" << QVariant("a b=c");
    QTest::newRow("server keeps host and port") << login << "server" << QVariant("127.0.0.1:8070");
    QTest::newRow("first user name wins") << QStringList {"vesto", "n=alice", "n=bruno"} << "userName"
                                          << QVariant("alice");
    QTest::newRow("roles keep empty parts") << QStringList {"vesto", "roles=Sales,,Support"} << "roles"
                                            << QVariant(QStringList {"Sales", "", "Support"});
    QTest::newRow("forced role") << QStringList {"vesto", "forceActiveRole=Support Line"} << "activeRole"
                                 << QVariant("Support Line");
    QTest::newRow("location") << QStringList {"vesto", "location=Berlin"} << "location" << QVariant("Berlin");
    QTest::newRow("device") << QStringList {"vesto", "b=201"} << "device" << QVariant("201");
    QTest::newRow("conference web server") << QStringList {"vesto", "confWebServer=conf.example"}
                                           << "confWebServer" << QVariant("conf.example");

    QTest::newRow("call= keeps colons") << QStringList {"vesto", "call=sip:201@pbx"} << "callNumber"
                                        << QVariant("sip:201@pbx");
    QTest::newRow("tel loses its scheme") << QStringList {"vesto", "tel:5550100"} << "callNumber"
                                          << QVariant("5550100");
    QTest::newRow("tel with slashes") << QStringList {"vesto", "tel://5550100"} << "callNumber"
                                      << QVariant("5550100");
    QTest::newRow("callto loses = too") << QStringList {"vesto", "callto:=//202"} << "callNumber"
                                        << QVariant("202");
    QTest::newRow("later call wins") << QStringList {"vesto", "call=201", "tel:202"} << "callNumber"
                                     << QVariant("202");
    QTest::newRow("conference from url") << QStringList {"vesto", "vesto://conference_id= 77 "} << "conferenceId"
                                         << QVariant("77");
    QTest::newRow("conference ends the scan") << QStringList {"vesto", "conference_id=77", "call=201"}
                                              << "callNumber" << QVariant(QString());
    // A host, login name or password that contains "tel" is never a number.
    QTest::newRow("host with tel is no call")
        << QStringList {"vesto", "u=pbx.hotel.example", "n=telma", "p=tel-secret"} << "callNumber"
        << QVariant(QString());
    QTest::newRow("program path with tel is no call") << QStringList {"/home/telma/vesto"} << "callNumber"
                                                      << QVariant(QString());
}

void TestAppArguments::firstInstance()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, field);
    QFETCH(QVariant, expected);

    AppArgumentsHandler handler;
    handler.processArguments(arguments);
    const AppArguments &store = AppArguments::instance();
    const QHash<QString, QVariant> fields {
        {"userName", store.userName},         {"password", store.password},
        {"server", store.server},             {"roles", store.roles},
        {"activeRole", store.activeRole},     {"location", store.location},
        {"device", store.device},             {"callNumber", store.callNumber},
        {"conferenceId", store.conferenceId}, {"confWebServer", store.confWebServer},
    };
    QVERIFY(fields.contains(field));
    QCOMPARE(fields.value(field), expected);
}

void TestAppArguments::valuesKeepWhatTheyHadWithoutTheirArgument()
{
    AppArguments::instance().userName = QStringLiteral("kept");
    AppArguments::instance().roles = QStringList {QStringLiteral("Sales")};
    AppArgumentsHandler handler;
    handler.processArguments({"vesto", "p=x"});
    QCOMPARE(AppArguments::instance().userName, QStringLiteral("kept"));
    QCOMPARE(AppArguments::instance().roles, QStringList {QStringLiteral("Sales")});
}

void TestAppArguments::forwardedToRunningInstance_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("messages");
    const QString activate = QStringLiteral("activateCurrentWindow");

    QTest::newRow("no arguments") << QStringList {"vesto"} << QStringList {activate};
    QTest::newRow("logout") << QStringList {"vesto", "logout"} << QStringList {"userLogout"};
    QTest::newRow("exit") << QStringList {"vesto", "exit"} << QStringList {"closeApplication"};
    QTest::newRow("activate") << QStringList {"vesto", "activate"} << QStringList {activate};
    QTest::newRow("presence") << QStringList {"vesto", "presence=Away"} << QStringList {"userPresence=Away"};
    QTest::newRow("tel") << QStringList {"vesto", "tel:5550100"} << QStringList {"call=5550100", activate};
    QTest::newRow("call=") << QStringList {"vesto", "call=201"} << QStringList {"call=201", activate};
    QTest::newRow("login result url") << QStringList {"vesto", "vesto://loginResult=2"}
                                      << QStringList {"loginResult=2", activate};
    QTest::newRow("conference url") << QStringList {"vesto", "VESTO://conference_id=77"}
                                    << QStringList {"conference_id=77", activate};
    QTest::newRow("login values are not forwarded")
        << QStringList {"vesto", "new", "n=alice", "p=tel-secret", "u=pbx.hotel.example"} << QStringList {};
    QTest::newRow("several in order") << QStringList {"vesto", "logout", "call=201", "exit"}
                                      << QStringList {"userLogout", "call=201", "closeApplication", activate};
}

void TestAppArguments::forwardedToRunningInstance()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, messages);
    AppArgumentsHandler handler;
    QStringList sent;
    connect(&handler, &AppArgumentsHandler::sendMessage, this, [&sent](const QString &text) { sent.append(text); });
    handler.sendArgumentsToPreviousInstance(arguments);
    QCOMPARE(sent, messages);
}

void TestAppArguments::startLineMasksThePassword_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("line");
    QTest::newRow("login") << QStringList {"vesto", "n=alice", "p=alice-pass", "u=127.0.0.1:8070"}
                           << "vesto n=alice p=****** u=127.0.0.1:8070";
    QTest::newRow("every p=") << QStringList {"vesto", "p=one", "p=two"} << "vesto p=****** p=******";
    QTest::newRow("empty p=") << QStringList {"vesto", "p="} << "vesto p=******";
    QTest::newRow("nothing to mask") << QStringList {"vesto", "new", "n=p=x"} << "vesto new n=p=x";
}

void TestAppArguments::startLineMasksThePassword()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, line);
    QCOMPARE(AppArguments::maskedForLog(arguments), line);
}

void TestAppArguments::loginResultMessage_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("errorType"); // -1: no error
    QTest::newRow("success") << "loginResult=0" << -1;
    QTest::newRow("not a number") << "loginResult=abc" << -1;
    QTest::newRow("invalid credentials") << "loginResult= 2 " << int(LoginErrorType::InvalidCredentials);
    QTest::newRow("already logged in") << "loginResult=6" << int(LoginErrorType::AlreadyLoggedIn);
}

void TestAppArguments::loginResultMessage()
{
    QFETCH(QString, message);
    QFETCH(int, errorType);
    AppArgumentsHandler handler;
    QSignalSpy errors(ErrorBridge::instance(), &ErrorBridge::occurred);
    handler.processMessage(message);
    if (errorType < 0) {
        QCOMPARE(errors.count(), 0);
        return;
    }
    QCOMPARE(errors.count(), 1);
    const CategoryError error = errors.at(0).at(0).value<CategoryError>();
    QCOMPARE(error.type(), CategoryErrorType::Login);
    QCOMPARE(error.text(), getLoginErrorDescription(LoginErrorType(errorType)));
    QVERIFY(!error.text().isEmpty());
}

void TestAppArguments::loginResultUrl()
{
    AppArgumentsHandler handler;
    QSignalSpy errors(ErrorBridge::instance(), &ErrorBridge::occurred);
    handler.processUrlEvent(QStringLiteral("vesto://loginResult=2"));
    QCOMPARE(errors.count(), 1);
    QCOMPARE(errors.at(0).at(0).value<CategoryError>().text(),
             getLoginErrorDescription(LoginErrorType::InvalidCredentials));
}

void TestAppArguments::conferenceRequestWaitsInTheStore()
{
    AppArgumentsHandler handler;
    handler.processMessage(QStringLiteral("conference_id= 42 "));
    QCOMPARE(AppArguments::instance().conferenceId, QStringLiteral("42"));
    handler.processUrlEvent(QStringLiteral("vesto://conference_id=43"));
    QCOMPARE(AppArguments::instance().conferenceId, QStringLiteral("43"));
}

void TestAppArguments::urlSchemeArgument_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("result");
    QTest::newRow("tel") << "tel:201" << "tel" << "201";
    QTest::newRow("tel with slashes") << "tel://201" << "tel" << "201";
    QTest::newRow("case ignored") << "Vesto://conference_id=9" << "vesto" << "conference_id=9";
    QTest::newRow("every occurrence") << "telteltel:1" << "tel" << "1";
}

void TestAppArguments::urlSchemeArgument()
{
    QFETCH(QString, text);
    QFETCH(QString, word);
    QFETCH(QString, result);
    QCOMPARE(AppArgumentsHandler::urlSchemeArgument(text, word), result);
}

VESTO_TEST_MAIN(TestAppArguments)
#include "tst_apparguments.moc"
