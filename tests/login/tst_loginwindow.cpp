// The login window and its pages, driven through the login UI bridge as
// the login manager drives them, answering through the login bridge.

#include "loginfixture.h"

#include "data/hub/datamanager.h"
#include "login/abstractloginpage.h"
#include "login/loginconfiguration.h"
#include "login/loginmanager.h"
#include "login/loginpage.h"
#include "login/loginwindow.h"
#include "login/passwordlineedit.h"

#include "support/testmain.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

using namespace LoginTest;

class TestLoginWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void createMakesTheBuiltPagesOnly();
    void pagesAreSwitchedByTheBridge();
    void secondDataManagerChangesNothing();
    void loginPageSendsSimplifiedDetails_data();
    void loginPageSendsSimplifiedDetails();
    void returnLogsInOnlyWhenReady();
    void rememberedPasswordComesWithAKnownPair();
    void deleteRemovesAHistoryEntry();
    void passwordIsNeverCopiedWhileMasked();

private:
    LoginPage *showLoginPage(const LoginDetails &details = LoginDetails());

    std::unique_ptr<DataManager> m_hub;
    std::unique_ptr<RecordingKivLogin> m_kiv;
    std::unique_ptr<LoginManager> m_manager;
    std::unique_ptr<LoginWindow> m_window;
};

void TestLoginWindow::initTestCase()
{
    registerLoginUITypes();
    m_hub.reset(new DataManager(nullptr, nullptr));
}

void TestLoginWindow::init()
{
    registerBridges();
    LoginUIBridge::instance()->reset();
    m_kiv.reset(new RecordingKivLogin);
    m_manager.reset(new LoginManager);
    m_manager->setLoginManager(m_kiv.get());
    LoginBridge::instance()->setLoginManager(m_manager.get());
    m_window.reset(new LoginWindow);
    m_window->setDataManager(m_hub.get());
    m_window->restore();
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

void TestLoginWindow::cleanup()
{
    m_window.reset();
    m_manager.reset();
    m_kiv.reset();
    LoginConfiguration configuration;
    for (const QString &key : {LoginConfigurationKeys::UserName, LoginConfigurationKeys::Host,
                               LoginConfigurationKeys::UserNameHistory, LoginConfigurationKeys::HostHistory})
        configuration.remove(key);
}

LoginPage *TestLoginWindow::showLoginPage(const LoginDetails &details)
{
    LoginUIBridge::instance()->showPage(LoginPageType::Login, QVariant::fromValue(details));
    return qobject_cast<LoginPage *>(m_window->currentPage());
}

void TestLoginWindow::createMakesTheBuiltPagesOnly()
{
    for (LoginPageType type : {LoginPageType::Login, LoginPageType::AgentRoleAndLocation, LoginPageType::Wait}) {
        std::unique_ptr<AbstractLoginPage> page(AbstractLoginPage::create(type));
        QVERIFY(page);
    }
    QVERIFY(!AbstractLoginPage::create(LoginPageType::OneTimeCode));
    QVERIFY(!AbstractLoginPage::create(LoginPageType(7)));
}

void TestLoginWindow::pagesAreSwitchedByTheBridge()
{
    QCOMPARE(m_window->size(), QSize(450, 650));
    QVERIFY(!m_window->currentPage()); // blank until the first request
    auto *logo = m_window->findChild<QLabel *>(QStringLiteral("LogoLabel"));

    LoginUIBridge::instance()->showPage(LoginPageType::Wait,
                                        QVariant::fromValue(LoginWaitInfo {QStringLiteral("Connecting"), true}));
    AbstractLoginPage *wait = m_window->currentPage();
    QVERIFY(wait);
    QCOMPARE(wait->findChild<QLabel *>(QStringLiteral("WaitText"))->text(), QStringLiteral("Connecting"));
    QVERIFY(wait->findChild<QPushButton *>(QStringLiteral("CancelButton"))->isVisible());

    LoginUIBridge::instance()->showPage(LoginPageType::AgentRoleAndLocation);
    QVERIFY(!logo->isVisible());
    // The wait page that was left is reset.
    QVERIFY(wait->findChild<QLabel *>(QStringLiteral("WaitText"))->text().isEmpty());
    QVERIFY(!wait->findChild<QPushButton *>(QStringLiteral("CancelButton"))->isVisibleTo(wait));

    LoginUIBridge::instance()->showPage(LoginPageType::Wait);
    QVERIFY(logo->isVisible());
    QCOMPARE(m_window->currentPage(), wait); // the same page again

    // Kinds without a page are ignored.
    LoginUIBridge::instance()->showPage(LoginPageType::ChangePassword);
    QCOMPARE(m_window->currentPage(), wait);

    // Cancel aborts the login.
    LoginUIBridge::instance()->showPage(LoginPageType::Wait, QVariant::fromValue(LoginWaitInfo {QString(), true}));
    m_manager->login(details(QStringLiteral("alice"), QStringLiteral("secret"), QStringLiteral("127.0.0.1")), true);
    QTest::mouseClick(wait->findChild<QPushButton *>(QStringLiteral("CancelButton")), Qt::LeftButton);
    QCOMPARE(m_kiv->aborts, 1);
}

void TestLoginWindow::secondDataManagerChangesNothing()
{
    DataManager other(nullptr, nullptr);
    m_window->setDataManager(&other);
    m_window->setDataManager(nullptr);
    // Still following the bridge once.
    LoginUIBridge::instance()->showPage(LoginPageType::Wait);
    QVERIFY(m_window->currentPage());
}

void TestLoginWindow::loginPageSendsSimplifiedDetails_data()
{
    QTest::addColumn<QString>("typedUser");
    QTest::addColumn<QString>("typedHost");
    QTest::addColumn<bool>("remember");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("host");

    QTest::newRow("plain") << "alice" << "127.0.0.1" << false << "alice" << "127.0.0.1";
    QTest::newRow("blanks trimmed and collapsed") << "  alice   smith " << " 127.0.0.1 " << true << "alice smith"
                                                  << "127.0.0.1";
}

void TestLoginWindow::loginPageSendsSimplifiedDetails()
{
    QFETCH(QString, typedUser);
    QFETCH(QString, typedHost);
    QFETCH(bool, remember);
    QFETCH(QString, user);
    QFETCH(QString, host);

    LoginPage *page = showLoginPage();
    QVERIFY(page);
    auto *userBox = page->findChild<QComboBox *>(QStringLiteral("UserNameComboBox"));
    auto *hostBox = page->findChild<QComboBox *>(QStringLiteral("HostComboBox"));
    auto *password = page->findChild<QLineEdit *>(QStringLiteral("PasswordEdit"));
    QTest::keyClicks(userBox->lineEdit(), typedUser);
    QTest::keyClicks(hostBox->lineEdit(), typedHost);
    QTest::keyClicks(password, QStringLiteral("secret"));
    page->findChild<QCheckBox *>(QStringLiteral("SavePasswordSwitch"))->setChecked(remember);
    QTest::mouseClick(page->doneButton(), Qt::LeftButton);

    QCOMPARE(m_kiv->asked.size(), 1);
    const LoginDetails sent = m_kiv->asked.first();
    QCOMPARE(sent.loginName, user);
    QCOMPARE(sent.url.host, host);
    QCOMPARE(sent.url.port, DefaultKivPort);
    QCOMPARE(sent.password, QStringLiteral("secret"));
    QCOMPARE(sent.loginMode, LoginMode::Password);
    QCOMPARE(sent.options.testFlag(LoginOption::SavePassword), remember);
}

void TestLoginWindow::returnLogsInOnlyWhenReady()
{
    LoginPage *page = showLoginPage();
    auto *userBox = page->findChild<QComboBox *>(QStringLiteral("UserNameComboBox"));
    auto *hostBox = page->findChild<QComboBox *>(QStringLiteral("HostComboBox"));
    QTest::keyClicks(userBox->lineEdit(), QStringLiteral("alice"));
    QTest::keyClicks(hostBox->lineEdit(), QStringLiteral("   "));
    QTest::keyClicks(page->findChild<QLineEdit *>(QStringLiteral("PasswordEdit")), QStringLiteral("x"));
    QVERIFY(!page->doneButton()->isEnabled());
    // Return acts anywhere in the window, also while the button is
    // disabled: the page is not ready, nothing happens.
    QTest::keyClick(m_window.get(), Qt::Key_Return);
    QVERIFY(m_kiv->asked.isEmpty());

    QTest::keyClicks(hostBox->lineEdit(), QStringLiteral("127.0.0.1"));
    // A change of either box clears the password.
    QVERIFY(page->findChild<QLineEdit *>(QStringLiteral("PasswordEdit"))->text().isEmpty());
    QTest::keyClicks(page->findChild<QLineEdit *>(QStringLiteral("PasswordEdit")), QStringLiteral("x"));
    QVERIFY(page->doneButton()->isEnabled());
    QTest::keyClick(m_window.get(), Qt::Key_Enter);
    QCOMPARE(m_kiv->asked.size(), 1);
}

void TestLoginWindow::rememberedPasswordComesWithAKnownPair()
{
    // A pair of the history loads its profile's options; the password the
    // caller gives wins.
    {
        LoginConfiguration configuration;
        configuration.addUserNameHistory(QStringLiteral("alice"));
        configuration.addHostHistory(QStringLiteral("127.0.0.1"));
        LoginProfileConfiguration profile(details(QStringLiteral("alice"), QString(), QStringLiteral("127.0.0.1")));
        profile.setLoginMode(LoginMode::Password);
        profile.setSavePasswordEnabled(true);
    }
    m_window->restore();
    LoginDetails given = details(QStringLiteral("alice"), QStringLiteral("given"), QStringLiteral("127.0.0.1"));
    LoginPage *page = showLoginPage(given);
    QCOMPARE(page->findChild<QLineEdit *>(QStringLiteral("PasswordEdit"))->text(), QStringLiteral("given"));
    QVERIFY(page->findChild<QCheckBox *>(QStringLiteral("SavePasswordSwitch"))->isChecked());

    // Choosing another entry clears the typed password.
    auto *userBox = page->findChild<QComboBox *>(QStringLiteral("UserNameComboBox"));
    userBox->setEditText(QStringLiteral("bruno"));
    QCOMPARE(page->findChild<QLineEdit *>(QStringLiteral("PasswordEdit"))->text(), QString());
    QVERIFY(!page->findChild<QCheckBox *>(QStringLiteral("SavePasswordSwitch"))->isChecked());
}

void TestLoginWindow::deleteRemovesAHistoryEntry()
{
    {
        LoginConfiguration configuration;
        configuration.addUserNameHistory(QStringLiteral("bruno"));
        configuration.addUserNameHistory(QStringLiteral("alice"));
        configuration.setUserName(QStringLiteral("alice"));
    }
    m_window->restore();
    LoginPage *page = showLoginPage();
    auto *userBox = page->findChild<QComboBox *>(QStringLiteral("UserNameComboBox"));
    QCOMPARE(userBox->count(), 2);
    userBox->showPopup();
    QTRY_VERIFY(userBox->view()->isVisible());
    userBox->view()->setCurrentIndex(userBox->model()->index(0, 0));
    QTest::keyClick(userBox->view(), Qt::Key_Delete);
    QCOMPARE(userBox->count(), 1);
    const LoginConfiguration configuration;
    QCOMPARE(configuration.userNameHistory(), QStringList {QStringLiteral("bruno")});
    QCOMPARE(configuration.userName(), QString());
}

void TestLoginWindow::passwordIsNeverCopiedWhileMasked()
{
    QApplication::clipboard()->setText(QStringLiteral("before"));
    PasswordLineEdit edit;
    edit.setText(QStringLiteral("secret"));
    edit.selectAll();
    QTest::keySequence(&edit, QKeySequence::Copy);
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("before"));
    QVERIFY(!edit.isRevealed());
    edit.setRevealed(true);
    QCOMPARE(edit.echoMode(), QLineEdit::Normal);
}

VESTO_TEST_MAIN(TestLoginWindow)
#include "tst_loginwindow.moc"
