// The re-login against the test PBX: it repeats the last login, forced,
// with a password changed during that login in place of the first one.

#include "loginfixture.h"

#include "connection/relogin/kivreloginhandler.h"

#include "support/testmain.h"

#include <QCryptographicHash>
#include <QtTest>

using namespace ConnectionTest;
using namespace VestoTest;

namespace {

// The password as a login request carries it, in either of its plain forms.
bool carries(const TestPbxPeer::Frame &request, const QString &password)
{
    const QByteArray utf8 = password.toUtf8();
    const QByteArray hashed = QCryptographicHash::hash(utf8, QCryptographicHash::Sha1).toBase64();
    const QByteArray spaced = " " + utf8.toBase64();
    const QByteArray document = QByteArray::fromStdString(request.document);
    return document.contains("<pwd>" + utf8 + "</pwd>") || document.contains("<pwd>" + hashed + "</pwd>")
        || document.contains("<pwd>" + spaced + "</pwd>");
}

QByteArray sentPassword(const TestPbxPeer::Frame &request)
{
    const QByteArray document = QByteArray::fromStdString(request.document);
    const int begin = document.indexOf("<pwd>");
    const int end = document.indexOf("</pwd>");
    return begin < 0 || end < begin ? QByteArray() : document.mid(begin + 5, end - begin - 5);
}

} // namespace

class TestRelogin : public QObject, public PeerFixture
{
    Q_OBJECT

private slots:
    void init()
    {
        QVERIFY(startPeer());
        KivReloginHandler::setCurrentPasswordProvider([this] { return m_currentPassword; });
    }
    void cleanup()
    {
        KivReloginHandler::setCurrentPasswordProvider({});
        stopPeer();
    }

    void reloginUsesAChangedPassword_data();
    void reloginUsesAChangedPassword();

private:
    QString m_currentPassword;
};

void TestRelogin::reloginUsesAChangedPassword_data()
{
    QTest::addColumn<int>("passwordType");
    QTest::addColumn<QString>("changed");
    QTest::addColumn<QString>("sent");
    QTest::newRow("changed during the login") << int(LoginPasswordType::Plain) << "n3w-pass" << "n3w-pass";
    QTest::newRow("not changed") << int(LoginPasswordType::Plain) << "" << "s3cret-pass";
    QTest::newRow("encoded password stays") << int(LoginPasswordType::Base64) << "bjN3LXBhc3M=" << "s3cret-pass";
}

void TestRelogin::reloginUsesAChangedPassword()
{
    QFETCH(int, passwordType);
    QFETCH(QString, changed);
    QFETCH(QString, sent);
    LoginHandlerRig rig;
    KivReloginHandler relogin(&rig.handler);
    answerLogins(*m_peer, loginSuccess());
    LoginDetails details = peerDetails(peerUrl());
    details.passwordType = LoginPasswordType(passwordType);
    QVERIFY(rig.handler.login(LoginType::Regular, details));
    QTRY_COMPARE(rig.handler.status(), LoginStatus::LoggedIn);

    m_currentPassword = changed;
    m_peer->dropLink();
    QTRY_COMPARE(rig.handler.status(), LoginStatus::Unconnected);
    relogin.relogin(KivReloginOptions());
    QTRY_COMPARE(m_peer->receivedWithRoot("loginRequest").size(), std::size_t(2));
    const auto requests = m_peer->receivedWithRoot("loginRequest");
    QVERIFY(!sentPassword(requests[0]).isEmpty());
    if (sent == details.password)
        QCOMPARE(sentPassword(requests[1]), sentPassword(requests[0]));
    else
        QVERIFY(carries(requests[1], sent));
    QVERIFY(requests[1].document.find("forced=\"true\"") != std::string::npos);
    // The details the handler keeps are those of the last login.
    QTRY_COMPARE(rig.handler.status(), LoginStatus::LoggedIn);
    QCOMPARE(rig.handler.loginDetails().password, sent);
}

VESTO_TEST_GUILESS_MAIN(TestRelogin)
#include "tst_relogin.moc"
