#include "app/base/settings/settings.h"
#include "calls/dial/callpages.h"
#include "calls/dial/keypadpage.h"
#include "calls/extendedcallpagewidget.h"
#include "calls/panel/callpanel.h"
#include "calls/tabs/calltabpage.h"
#include "data/calls/callmodel.h"
#include "data/hub/datamanager.h"
#include "data/hub/globalaccess.h"
#include "ui/pages/compound/stackedpage.h"
#include "ui/pages/extended/extendedpagelayout.h"
#include "ui/pages/page/pagefactory.h"
#include "ui/pages/page/pageheader.h"
#include "ui/pages/page/pagetype.h"
#include "ui/widgets/menubutton.h"
#include "ui/windows/tabpagefactory.h"

#include "../support/testmain.h"

#include <QtTest>

namespace {

// A full-mode party page with a stacked body.
class PartyPage : public Page
{
public:
    PartyPage()
        : Page(new PagePrivate(PageType::LocalUserInfo, new ExtendedPageLayout), nullptr)
    {
        setHeader(new PageHeader(this));
    }
    QVariant data() const override { return value; }
    void setData(const QVariant &data) override { value = data; }
    QVariant value;
};

void click(QWidget *widget)
{
    QMouseEvent move(QEvent::MouseMove, widget->rect().center(), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

CallInfo call(const QString &id, SpecialCallType type = SpecialCallType::None)
{
    CallInfo info;
    info.id = id;
    info.direction = CallDirection::Outgoing;
    info.state = CallState::Connected;
    info.partyId = QStringLiteral("u1");
    info.partyType = PartyType::User;
    info.specialType = type;
    return info;
}

} // namespace

class tst_CallTabPage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        Settings::setDefaultProfileKey(QStringLiteral("alice/pbx1"));
        registerPageTypes();
        registerCallPages();
        registerCallTabPages();
        PageFactory::registerPageClass(QStringLiteral("ExtendedLocalUserInfoPage"), [] { return new PartyPage; });
    }

    void init()
    {
        m_hub.reset(new DataManager(nullptr, nullptr));
        m_calls = qobject_cast<CallModel *>(ModelGlobalAccess::model(ModelType::Call));
        m_calls->addItem(call(QStringLiteral("c1")));
        m_calls->addItem(call(QStringLiteral("m1"), SpecialCallType::Monitoring));
    }

    void cleanup() { m_hub.reset(); }

    void registeredKinds()
    {
        std::unique_ptr<AbstractTabPage> tab(TabPageFactory::create(int(PageType::LocalUserInfo)));
        QVERIFY(dynamic_cast<CallTabPage *>(tab.get()));
        QVERIFY(tab->isPinnable());
        std::unique_ptr<AbstractTabPage> service(TabPageFactory::create(int(PageType::ServiceInfo)));
        QVERIFY(dynamic_cast<CallTabPage *>(service.get()));
        QVERIFY(!service->isPinnable());
    }

    // The party's calls get their panels: the monitoring call the upper
    // slot, the other the page's own call; a call that ends takes its
    // panel along.
    void panelsForCalls()
    {
        CallTabPage tab(int(PageType::LocalUserInfo));
        tab.setDataManager(m_hub.get());
        tab.setData(QStringLiteral("u1"), QVariant::fromValue(QModelIndexList{m_calls->index(1, 0), m_calls->index(0, 0)}));
        QCOMPARE(tab.page()->data(), QVariant(QStringLiteral("u1")));
        QVERIFY(tab.panel(CallPanelType::Regular));
        QVERIFY(tab.panel(CallPanelType::Monitored));
        QCOMPARE(tab.panel(CallPanelType::Regular)->data().toString(), QStringLiteral("c1"));
        QCOMPARE(tab.panel(CallPanelType::Monitored)->data().toString(), QStringLiteral("m1"));
        QCOMPARE(tab.extraData().toModelIndex().data().toString(), QStringLiteral("c1"));
        auto *strip = tab.page()->findChild<ExtendedCallPageWidget *>();
        QVERIFY(strip);
        QCOMPARE(strip->monitoredWidget(), tab.panel(CallPanelType::Monitored));

        tab.widget()->resize(900, 400);
        tab.widget()->show();
        QVERIFY(QTest::qWaitForWindowExposed(tab.widget()));
        QVERIFY(tab.widget()->grab().save(QCoreApplication::applicationDirPath() + QStringLiteral("/calltabpage.png")));
        QVERIFY(tab.panel(CallPanelType::Regular)->button(CallActionType::EndCall)->isVisible());

        m_calls->removeItem(QStringLiteral("c1"));
        QCOMPARE(tab.panel(CallPanelType::Regular), nullptr);
        QVERIFY(!tab.extraData().toModelIndex().isValid());
        QVERIFY(tab.panel(CallPanelType::Monitored));
    }

    // The keypad button opens the keypad page of the call in the stacked
    // body; closing that page unchecks the button.
    void keypadOperation()
    {
        CallTabPage tab(int(PageType::LocalUserInfo));
        tab.setDataManager(m_hub.get());
        tab.setData(QStringLiteral("u1"), QVariant::fromValue(m_calls->index(0, 0)));
        CallPanel *panel = tab.panel(CallPanelType::Regular);
        QVERIFY(panel);
        StackedPage *stack = tab.stackedPage();
        QVERIFY(stack);
        panel->actionTriggered(CallActionType::Keypad, true);
        QTRY_COMPARE(stack->pageCount(), 1);
        auto *keypad = qobject_cast<KeypadPage *>(stack->pageAt(0));
        QVERIFY(keypad);
        QCOMPARE(keypad->data().toString(), QStringLiteral("c1"));
        QVERIFY(panel->button(CallActionType::Keypad)->isChecked());
        tab.popPage(PageType::Keypad);
        QTRY_COMPARE(stack->pageCount(), 0);
        QVERIFY(!panel->button(CallActionType::Keypad)->isChecked());
    }

    void refusedPages()
    {
        CallTabPage tab(int(PageType::LocalUserInfo));
        tab.pushPage(PageData(PageType::CallVideo, QStringLiteral("c1")), false);
        tab.pushPage(PageData(PageType::PendingPartyCAD, QStringLiteral("u1")), false);
        QCOMPARE(tab.stackedPage()->pageCount(), 0);
    }

private:
    std::unique_ptr<DataManager> m_hub;
    CallModel *m_calls = nullptr;
};

VESTO_TEST_MAIN(tst_CallTabPage)
#include "tst_calltabpage.moc"
