// The dial page against the local PBX program, run as a process of its own:
// alice logs in with her data hub, types an outside number into the dial
// panel, calls it, and holds, retrieves and ends the call with the panel's
// controls, found by object name; the PBX answers each request with its
// events, which bring the controls along.

#include "../pbx/localpbx.h"
#include "../session/sessionfixture.h"

#include "calls/dial/dialcallpanel.h"
#include "calls/dial/dialpage.h"
#include "calls/dial/dialphonenumberfield.h"
#include "calls/panel/callpanel.h"
#include "calls/tabs/calltabpage.h"
#include "ui/pages/extended/extendedpagelayout.h"
#include "ui/pages/page/pagefactory.h"
#include "ui/pages/page/pageheader.h"
#include "data/calls/callmodel.h"
#include "data/hub/datamanager.h"
#include "data/hub/globalaccess.h"
#include "app/base/settings/settings.h"
#include "ui/widgets/abstractbutton.h"
#include "ui/widgets/textlabel.h"

#include "support/testmain.h"

#include <QFile>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QLineEdit>
#include <QSignalSpy>

using PbxTest::LocalPbx;

namespace {

constexpr int kWait = 30000;
// Answers after 2 s and hangs up after 60 s.
const QString OutsideNumber = QStringLiteral("5550100");

QString pbxLog(const LocalPbx &pbx)
{
    QFile file(pbx.dataFolder() + QStringLiteral("/pbx.log"));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

template<typename Condition>
bool waitFor(Condition condition)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition() && timer.elapsed() < kWait)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return condition();
}

// The toolkit's buttons take a click only while the pointer is over them.
void click(QWidget *widget)
{
    QMouseEvent move(QEvent::MouseMove, widget->rect().center(), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

// The called party's full-mode page: the tab of an unknown number hosts it.
class NumberPage : public Page
{
public:
    NumberPage()
        : Page(new PagePrivate(PageType::UnknownNumberInfo, new ExtendedPageLayout), nullptr)
    {
        setHeader(new PageHeader(this));
    }
    QVariant data() const override { return value; }
    void setData(const QVariant &data) override { value = data; }
    QVariant value;
};

} // namespace

class TestDialPanelCall : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void dialHoldRetrieveEnd();
    void callPanelHoldRetrieveEnd();

private:
    CallState onlyCallState() const;

    std::unique_ptr<LocalPbx> m_pbx;
    std::unique_ptr<CstaSession> m_session;
    std::unique_ptr<DataManager> m_data;
};

void TestDialPanelCall::initTestCase()
{
    ApiInfo info;
    info.version = ApiVersion::V25;
    ApiInfoHandler::instance()->setInfo(info);
    registerPageTypes();
    PageFactory::registerPageClass(QStringLiteral("ExtendedUnknownNumberInfoPage"), [] { return new NumberPage; });
}

void TestDialPanelCall::init()
{
    m_pbx.reset(new LocalPbx);
    QString error;
    QVERIFY2(m_pbx->start(&error), qPrintable(error));
    CstaTlsSettings settings;
    settings.useSystemRoots = false;
    settings.extraRootCertificatesFile = m_pbx->issuerFile().toStdString();
    Connector::setDefaultTlsSettings(settings);

    // The PBX's web interface (the profiles) listens on a port of its own,
    // with a certificate from the same issuer.
    Settings(Settings::ApplicationScope).setValue(QStringLiteral("Network/webCommandPort"), m_pbx->webPort());
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setCaCertificates(tls.caCertificates() + QSslCertificate::fromPath(m_pbx->issuerFile()));
    QSslConfiguration::setDefaultConfiguration(tls);
    m_session.reset(new CstaSession);
    m_data.reset(new DataManager(m_session.get(), nullptr));
    bool loaded = false;
    connect(m_session.get(), &CstaSession::dataLoadFinished, this, [&] { loaded = true; });
    LoginDetails details;
    details.loginName = QStringLiteral("alice");
    details.password = QStringLiteral("alice-pass");
    details.url = StrongShortUrl(QStringLiteral("127.0.0.1"), quint16(m_pbx->port()));
    // The login is locked per user on this computer: another test program
    // logged in as the same ready-made user holds it until it logs out.
    bool started = false;
    QVERIFY(waitFor([&] { return started || (started = m_session->loginManager()->login(details)); }));
    QVERIFY(waitFor([&] { return loaded; }));
    m_session->assignDevice(Device(DeviceType::Desk, QStringLiteral("201")));
    QVERIFY(waitFor([&] { return m_session->deviceState() == DeviceState::AssignedDevice; }));
}

void TestDialPanelCall::cleanup()
{
    if (QTest::currentTestFailed())
        fprintf(stderr, "pbx: %s\n", qPrintable(pbxLog(*m_pbx).right(8000)));
    if (m_session && m_session->loginManager())
        m_session->loginManager()->logout();
    m_data.reset();
    m_session.reset();
    m_pbx.reset();
}

CallState TestDialPanelCall::onlyCallState() const
{
    const CallInfoList calls = m_session->calls();
    return calls.size() == 1 ? calls.front().state : CallState::Undefined;
}

void TestDialPanelCall::dialHoldRetrieveEnd()
{
    DialPage page;
    page.setDataManager(m_data.get());
    page.resize(360, 600);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));

    auto *number = page.findChild<QLineEdit *>(QStringLiteral("Number"));
    QVERIFY(number);
    QTest::keyClicks(number, QStringLiteral(" ") + OutsideNumber);
    auto *callButton = page.findChild<AbstractButton *>(QStringLiteral("Call"));
    QVERIFY(callButton);
    click(callButton);

    // The call becomes current: the controls take the keypad's place and
    // the field shows the called number.
    auto *hold = page.findChild<AbstractButton *>(QStringLiteral("Hold"));
    auto *end = page.findChild<AbstractButton *>(QStringLiteral("EndCall"));
    QVERIFY(hold && end);
    QVERIFY(waitFor([&] { return end->isVisible(); }));
    auto *shown = page.findChild<TextLabel *>(QStringLiteral("Number"));
    QVERIFY(shown);
    QCOMPARE(shown->text(), OutsideNumber);

    QVERIFY(waitFor([&] { return onlyCallState() == CallState::Connected; }));
    QVERIFY(waitFor([&] { return hold->isEnabled(); }));
    QVERIFY(!hold->isChecked());

    click(hold);
    QVERIFY(waitFor([&] { return onlyCallState() == CallState::OnHold; }));
    QVERIFY(waitFor([&] { return hold->isChecked(); }));

    click(hold);
    QVERIFY(waitFor([&] { return onlyCallState() == CallState::Retrieved; }));
    QVERIFY(waitFor([&] { return !hold->isChecked(); }));

    click(end);
    QVERIFY(waitFor([&] { return m_session->calls().empty(); }));
    // Back to dialling: an empty, editable number field.
    QVERIFY(waitFor([&] { return number->isVisible(); }));
    QCOMPARE(number->text(), QString());
}

// The call placed from the dial page is held, retrieved and ended with the
// round buttons of the call panel on the call tab of the called party.
void TestDialPanelCall::callPanelHoldRetrieveEnd()
{
    DialPage page;
    page.setDataManager(m_data.get());
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    auto *number = page.findChild<QLineEdit *>(QStringLiteral("Number"));
    QTest::keyClicks(number, OutsideNumber);
    QTest::keyClick(number, Qt::Key_Return);
    QVERIFY(waitFor([&] { return onlyCallState() == CallState::Connected; }));

    auto *calls = ModelGlobalAccess::model(ModelType::Call);
    CallTabPage tab(int(PageType::UnknownNumberInfo));
    tab.setDataManager(m_data.get());
    tab.setData(OutsideNumber, QVariant::fromValue(calls->index(0, 0)));
    QVERIFY(tab.widget());
    tab.widget()->resize(900, 500);
    tab.widget()->show();
    QVERIFY(QTest::qWaitForWindowExposed(tab.widget()));
    CallPanel *panel = tab.panel(CallPanelType::Regular);
    QVERIFY(panel);
    // The panel is named after the page it sits on: "...CallPanel".
    QVERIFY(panel->objectName().endsWith(QLatin1String("CallPanel")));
    auto *hold = tab.widget()->findChild<AbstractButton *>(panel->objectName() + QLatin1String("Hold"));
    auto *end = tab.widget()->findChild<AbstractButton *>(panel->objectName() + QLatin1String("EndCall"));
    QVERIFY(hold && end);
    QVERIFY(waitFor([&] { return hold->isVisible(); }));

    click(hold);
    QVERIFY(waitFor([&] { return onlyCallState() == CallState::OnHold; }));
    QVERIFY(waitFor([&] { return hold->isChecked(); }));
    click(hold);
    QVERIFY(waitFor([&] { return onlyCallState() == CallState::Retrieved; }));
    QVERIFY(waitFor([&] { return !hold->isChecked(); }));

    click(end);
    QVERIFY(waitFor([&] { return m_session->calls().empty(); }));
    // The ended call takes its panel off the tab.
    QVERIFY(waitFor([&] { return !tab.panel(CallPanelType::Regular); }));
}

VESTO_TEST_MAIN(TestDialPanelCall)
#include "tst_dialpanelcall.moc"
