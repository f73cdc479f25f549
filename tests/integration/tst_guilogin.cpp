// The real start-up path in this process against the local PBX program on
// the X server of xvfb-run: the main centre opens the login window, the
// test types the credentials into it by object name and waits for the main
// window; logs out and in again; an agent picks the agent roles before the
// main window opens. Each stage is saved as a screenshot under the build
// folder and checked loosely.
//
// The local login lock is per user and host: the ready-made users of the
// PBX are logged in only by the tests of one resource lock.

#include "../pbx/localpbx.h"
#include "guiscreenshot.h"

#include "app/maincenter.h"
#include "app/tlsconfiguration.h"
#include "app/base/settings/settings.h"
#include "login/abstractloginpage.h"
#include "login/loginbridge.h"
#include "login/loginconfiguration.h"
#include "login/loginmanager.h"
#include "login/logintools.h"
#include "login/loginuibridge.h"
#include "login/loginwindow.h"
#include "ui/core/platform/desktopservices.h"
#include "data/hub/globalaccess.h"
#include "ui/windows/applicationbridge.h"
#include "ui/windows/mainwindow.h"

#include "support/testmain.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QtTest>

#include <cstdlib>

using PbxTest::LocalPbx;

namespace {

constexpr int kWait = 30000;

template<typename T = QWidget>
T *topWindow(const QString &name)
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == name && widget->isVisible())
            return qobject_cast<T *>(widget);
    }
    return nullptr;
}

} // namespace

class TestGuiLogin : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void startWithoutArgumentsShowsTheLoginWindow();
    void typedLoginOpensTheMainWindow();
    void logoutReturnsToTheLoginWindowAndLogsInAgain();
    void agentChoosesRolesBeforeTheMainWindow();

private:
    // Types the credentials into the login page and presses its button.
    void typeLogin(const QString &user, const QString &password);
    // Saves the window as "<stage>.png" and the whole screen as
    // "<stage>-screen.png"; checks both and the named widgets of `scope`
    // (the window when null).
    void shoot(QWidget *window, const QString &stage, const QStringList &names, QWidget *scope = nullptr);
    QString host() const { return QStringLiteral("127.0.0.1:%1").arg(m_pbx->port()); }

    std::unique_ptr<LocalPbx> m_pbx;
    std::unique_ptr<MainCenter> m_center;
};

void TestGuiLogin::initTestCase()
{
    m_pbx.reset(new LocalPbx);
    QString error;
    QVERIFY2(m_pbx->start(&error), qPrintable(error));
    {
        Settings settings(Settings::ApplicationScope);
        settings.setValue(TlsConfigurationKeys::ExtraRootCertificatesFile, m_pbx->issuerFile());
        settings.setValue(TlsConfigurationKeys::IssuerOrganization, QStringLiteral("Corvale"));
    }
    Settings::installSecurityStore();
    m_center.reset(new MainCenter);
}

void TestGuiLogin::init()
{
    // The bridges are process-wide: a test starts from no remembered page.
    LoginUIBridge::instance()->reset();
}

void TestGuiLogin::cleanupTestCase()
{
    m_center.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_pbx.reset();
}

void TestGuiLogin::typeLogin(const QString &user, const QString &password)
{
    LoginWindow *window = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((window = topWindow<LoginWindow>(QStringLiteral("LoginWindow"))), kWait);
    QTRY_VERIFY(window->currentPage() && window->currentPage()->objectName() == QLatin1String("LoginPage"));
    AbstractLoginPage *page = window->currentPage();
    auto *userBox = page->findChild<QComboBox *>(QStringLiteral("UserNameComboBox"));
    auto *hostBox = page->findChild<QComboBox *>(QStringLiteral("HostComboBox"));
    auto *passwordEdit = page->findChild<QLineEdit *>(QStringLiteral("PasswordEdit"));
    auto *done = page->findChild<QPushButton *>(QStringLiteral("DoneButton"));
    QVERIFY(userBox && hostBox && passwordEdit && done);

    userBox->lineEdit()->clear();
    QTest::keyClicks(userBox->lineEdit(), user);
    hostBox->lineEdit()->clear();
    QTest::keyClicks(hostBox->lineEdit(), host());
    QVERIFY(!done->isEnabled());
    passwordEdit->clear();
    QTest::keyClicks(passwordEdit, password);
    QVERIFY(done->isEnabled());
    // The password never shows on the screen.
    QCOMPARE(passwordEdit->echoMode(), QLineEdit::Password);
    shoot(window, QStringLiteral("login-%1-typed").arg(user),
          {QStringLiteral("UserNameComboBox"), QStringLiteral("HostComboBox"), QStringLiteral("PasswordEdit"),
           QStringLiteral("DoneButton")},
          page);
    if (QTest::currentTestFailed())
        return;
    QTest::mouseClick(done, Qt::LeftButton);
}

void TestGuiLogin::shoot(QWidget *window, const QString &stage, const QStringList &names, QWidget *scope)
{
    QVERIFY(window);
    QTRY_VERIFY(window->windowHandle() && window->windowHandle()->isExposed());
    QCoreApplication::processEvents();
    const QStringList missing = GuiShots::missingWidgets(scope ? scope : window, names);
    QVERIFY2(missing.isEmpty(), qPrintable(stage + QStringLiteral(": not visible: ") + missing.join(u',')));

    const QImage image = window->grab().toImage();
    QVERIFY(image.save(GuiShots::folder() + QLatin1Char('/') + stage + QStringLiteral(".png")));
    const QString problem = GuiShots::checkImage(image, window->size() * 0.9);
    QVERIFY2(problem.isEmpty(), qPrintable(stage + QStringLiteral(": ") + problem));

    QScreen *screen = window->screen();
    QVERIFY(screen);
    const QImage whole = screen->grabWindow(0).toImage();
    QVERIFY(whole.save(GuiShots::folder() + QLatin1Char('/') + stage + QStringLiteral("-screen.png")));
    const QString screenProblem = GuiShots::checkImage(whole, QSize(400, 400));
    QVERIFY2(screenProblem.isEmpty(), qPrintable(stage + QStringLiteral(" (screen): ") + screenProblem));
}

void TestGuiLogin::startWithoutArgumentsShowsTheLoginWindow()
{
    m_center->loginManager()->login(LoginInputDetails());
    LoginWindow *window = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((window = topWindow<LoginWindow>(QStringLiteral("LoginWindow"))), kWait);
    QCOMPARE(window->size(), QSize(450, 650));
    QTRY_VERIFY(window->currentPage());
    QCOMPARE(window->currentPage()->objectName(), QStringLiteral("LoginPage"));
    // The first showing puts the focus into the user-name box.
    QTRY_VERIFY(window->currentPage()->findChild<QComboBox *>(QStringLiteral("UserNameComboBox"))->hasFocus()
                || !window->isActiveWindow());
    QVERIFY(!topWindow(QStringLiteral("MainWindow")));

    // Keys typed through the X server's XTest reach the focused field.
    auto *userBox = window->currentPage()->findChild<QComboBox *>(QStringLiteral("UserNameComboBox"));
    // Without a window manager the X input focus follows the window's own
    // request, which a busy X server may take a moment to grant: a key that
    // went nowhere is typed again (three tries).
    for (int attempt = 0; attempt < 3 && userBox->currentText().isEmpty(); ++attempt) {
        window->activateWindow();
        userBox->setFocus();
        QTRY_VERIFY(userBox->lineEdit()->hasFocus() && QApplication::focusWindow() == window->windowHandle());
        QVERIFY(SystemKeyEventEmulator::click(0x71 /* XK_q */, Qt::ShiftModifier));
        QTest::qWaitFor([&] { return !userBox->currentText().isEmpty(); }, 3000);
    }
    QCOMPARE(userBox->currentText(), QStringLiteral("Q"));
    userBox->lineEdit()->clear();

    shoot(window, QStringLiteral("login-empty"),
          {QStringLiteral("UserNameComboBox"), QStringLiteral("HostComboBox"), QStringLiteral("PasswordEdit"),
           QStringLiteral("SingleSignOnNote")},
          window->currentPage());
}

void TestGuiLogin::typedLoginOpensTheMainWindow()
{
    typeLogin(QStringLiteral("alice"), QStringLiteral("alice-pass"));
    if (QTest::currentTestFailed())
        return;
    MainWindow *main = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((main = topWindow<MainWindow>(QStringLiteral("MainWindow"))), kWait);
    QCOMPARE(m_center->loginManager()->stateFlags(), quint32(LoginManager::AllDone));
    QTRY_VERIFY(main->windowTitle().contains(QStringLiteral("User: alice")));
    QTRY_VERIFY(!topWindow(QStringLiteral("LoginWindow")));
    shoot(main, QStringLiteral("main-alice"), {});
    // The typed login is the last login now.
    QCOMPARE(LoginConfiguration().userName(), QStringLiteral("alice"));
    QCOMPARE(LoginConfiguration().host(), host());
}

void TestGuiLogin::logoutReturnsToTheLoginWindowAndLogsInAgain()
{
    if (!m_center->loginManager()->isLoggedIn())
        QSKIP("needs the login of the test before");
    // As the main window's "Log Out" asks for it.
    auto *application = qobject_cast<ApplicationBridge *>(BridgeGlobalAccess::bridge(BridgeType::Application));
    QVERIFY(application);
    application->logout();
    LoginWindow *window = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((window = topWindow<LoginWindow>(QStringLiteral("LoginWindow"))), kWait);
    QTRY_VERIFY_WITH_TIMEOUT(window->currentPage() && window->currentPage()->objectName() == QLatin1String("LoginPage"),
                             kWait);
    QTRY_VERIFY(!topWindow(QStringLiteral("MainWindow")));
    QVERIFY(!m_center->loginManager()->isLoggedIn());
    // The user name and server come back; the password (not remembered)
    // does not.
    AbstractLoginPage *page = window->currentPage();
    QCOMPARE(page->findChild<QComboBox *>(QStringLiteral("UserNameComboBox"))->currentText(), QStringLiteral("alice"));
    QCOMPARE(page->findChild<QComboBox *>(QStringLiteral("HostComboBox"))->currentText(), host());
    QCOMPARE(page->findChild<QLineEdit *>(QStringLiteral("PasswordEdit"))->text(), QString());
    shoot(window, QStringLiteral("logged-out"), {QStringLiteral("PasswordEdit")}, page);
    if (QTest::currentTestFailed())
        return;

    typeLogin(QStringLiteral("alice"), QStringLiteral("alice-pass"));
    if (QTest::currentTestFailed())
        return;
    MainWindow *main = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((main = topWindow<MainWindow>(QStringLiteral("MainWindow"))), kWait);
    QTRY_VERIFY(main->windowTitle().contains(QStringLiteral("User: alice")));
    shoot(main, QStringLiteral("main-alice-again"), {});

    LoginBridge::instance()->logout();
    QTRY_VERIFY_WITH_TIMEOUT(topWindow(QStringLiteral("LoginWindow")), kWait);
}

void TestGuiLogin::agentChoosesRolesBeforeTheMainWindow()
{
    typeLogin(QStringLiteral("bruno"), QStringLiteral("bruno-pass"));
    if (QTest::currentTestFailed())
        return;
    LoginWindow *window = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((window = topWindow<LoginWindow>(QStringLiteral("LoginWindow")))
                                 && window->currentPage()
                                 && window->currentPage()->objectName()
                                     == QLatin1String("LoginAgentRoleAndLocationPage"),
                             kWait);
    QVERIFY(m_center->loginManager()->isLoggedIn());
    // The main window waits for the agent's choice.
    QVERIFY(!topWindow(QStringLiteral("MainWindow")));
    AbstractLoginPage *page = window->currentPage();
    auto *roles = page->findChild<QListWidget *>(QStringLiteral("AgentRoleSelectionItemView"));
    QVERIFY(roles);
    QTRY_VERIFY(roles->count() > 0);
    shoot(window, QStringLiteral("agent-roles"),
          {QStringLiteral("AgentRoleSelectionItemView"), QStringLiteral("DoneButton"),
           QStringLiteral("AutoApplySwitch")},
          page);
    if (QTest::currentTestFailed())
        return;
    QVERIFY(!window->findChild<QLabel *>(QStringLiteral("LogoLabel"))->isVisible());
    const int roleCount = roles->count();
    for (int row = 0; row < roleCount; ++row)
        roles->item(row)->setCheckState(Qt::Checked);
    QTest::mouseClick(page->findChild<QPushButton *>(QStringLiteral("DoneButton")), Qt::LeftButton);

    MainWindow *main = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((main = topWindow<MainWindow>(QStringLiteral("MainWindow"))), kWait);
    QTRY_VERIFY(main->windowTitle().contains(QStringLiteral("User: bruno")));
    shoot(main, QStringLiteral("main-bruno"), {});
    // The choice is remembered for the next login of the profile.
    const QStringList history = LoginTools::profileSettings(m_center->loginManager()->currentDetails())
                                    .value(LoginConfigurationKeys::AgentHistory)
                                    .toStringList();
    QCOMPARE(history.size(), roleCount);

    LoginBridge::instance()->logout();
    QTRY_VERIFY_WITH_TIMEOUT(topWindow(QStringLiteral("LoginWindow")), kWait);
}

// Needs an X server (xvfb-run): without one the test reports itself skipped.
int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        std::fprintf(stdout, "SKIP: no X server (run under xvfb-run)\n");
        return 77;
    }
    qputenv("QT_QPA_PLATFORM", "xcb");
    VestoTest::TemporaryProfile profile;
    if (!profile.isValid())
        return 2;
    QApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    TestGuiLogin test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_guilogin.moc"
