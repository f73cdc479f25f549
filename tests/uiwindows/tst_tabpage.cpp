#include "support/testmain.h"

#include "data/hub/datamanager.h"
#include "session/cstasession.h"
#include "ui/pages/compound/stackedpage.h"
#include "ui/pages/extended/extendedpagelayout.h"
#include "ui/pages/page/pagefactory.h"
#include "ui/pages/page/pageheader.h"
#include "ui/windows/compositetabpage.h"
#include "ui/windows/extendedtabpage.h"
#include "ui/windows/tabpage.h"
#include "ui/windows/tabpagefactory.h"
#include "ui/windows/windowcontext.h"

#include <QPointer>

namespace {

class HostedPage : public Page
{
public:
    explicit HostedPage(PageType type, PageLayout *layout = nullptr)
        : Page(new PagePrivate(type, layout), nullptr)
    {
        setHeader(new PageHeader(this));
    }
    QVariant data() const override { return value; }
    void setData(const QVariant &data) override { value = data; }
    void save() override { ++saves; }
    void setDataManager(DataManager *manager) override { managers << manager; }
    QList<DataManager *> managers;
    void restore() override { ++restores; }
    void ask(const PageData &data) { emit replaceRequested(data, internalSignal()); }
    QVariant value;
    int saves = 0;
    int restores = 0;
};

// A full-mode page that wants to hear what enters its stacked body.
class SyncPage : public HostedPage, public ExtendedTabPageDelegate
{
public:
    SyncPage()
        : HostedPage(PageType::CallLog, new ExtendedPageLayout)
    {
    }
    void synchronizeWithPage(PageType type, bool inserted) override
    {
        log << QStringLiteral("%1 %2").arg(int(type)).arg(inserted);
    }
    QStringList log;
};

class RecordingOwner : public TabPageDelegate
{
public:
    void tabPageIconChanged(AbstractTabPage *, const QIcon &) override { log << "icon"; }
    void tabPageTitleChanged(AbstractTabPage *, const QString &title) override { log << "title " + title; }
    void tabPageBadgeTextChanged(AbstractTabPage *, const QString &text) override { log << "badge " + text; }
    void tabPinChanged(AbstractTabPage *, bool pinned) override { log << QStringLiteral("pin %1").arg(pinned); }
    void closeTabPage(AbstractTabPage *) override { log << "close"; }
    void replaceTabPage(AbstractTabPage *, const PageRequest &request) override
    {
        log << QStringLiteral("replace %1 %2").arg(request.pageType).arg(request.data.toString());
    }
    QStringList log;
};

} // namespace

class TestTabPage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void titleFollowsHeaderName();
    void pageRequestsReachOwner();
    void pinAndBusyFollowPage();
    void dataGoesToPage();
    void buildsRegisteredPage();
    void extendedPushAndPop();
    void extendedTellsHostedPage();
    void extendedWithoutStackDoesNothing();
    void compositeGivesBackToPushedPages();
    void builtInKindsOpenWithTheirPage();
    void contextHandsHubToPages();
};

void TestTabPage::initTestCase()
{
    registerPageTypes();
    PageFactory::registerPageClass(QStringLiteral("UserInfoPage"),
                                   [] { return new HostedPage(PageType::UserInfo); });
    PageFactory::registerPageClass(QStringLiteral("SpeedDialInfoPage"),
                                   [] { return new HostedPage(PageType::SpeedDialInfo); });
    PageFactory::registerPageClass(QStringLiteral("ExtendedCallLogPage"), [] { return new SyncPage; });
}

void TestTabPage::titleFollowsHeaderName()
{
    auto *page = new HostedPage(PageType::UserInfo);
    TabPage tab(int(PageType::UserInfo), page);
    RecordingOwner owner;
    tab.setDelegate(&owner);
    RecordingOwner second;
    tab.setDelegate(&second);
    QCOMPARE(tab.delegate(), &owner);
    page->header()->setName(QStringLiteral("Anna"));
    QCOMPARE(tab.tabTitle(), QStringLiteral("Anna"));
    QCOMPARE(owner.log, QStringList{"title Anna"});
    tab.setTabTitle(QStringLiteral("Fixed"));
    page->header()->setName(QStringLiteral("Bert"));
    QCOMPARE(tab.tabTitle(), QStringLiteral("Fixed"));
    QCOMPARE(owner.log, (QStringList{"title Anna", "title Fixed"}));
    QVERIFY(second.log.isEmpty());
}

void TestTabPage::pageRequestsReachOwner()
{
    auto *page = new HostedPage(PageType::UserInfo);
    RecordingOwner owner;
    {
        TabPage tab(int(PageType::UserInfo), page);
        tab.setDelegate(&owner);
        tab.close(Back);
        page->ask(PageData(PageType::UserInfo, QStringLiteral("u2")));
        QCOMPARE(owner.log, (QStringList{"close", QStringLiteral("replace %1 u2").arg(int(PageType::UserInfo))}));
    }
    // The tab is gone: the page (deleted later) no longer reaches the owner.
    owner.log.clear();
    page->close(Close);
    QVERIFY(owner.log.isEmpty());
    QPointer<Page> watch(page);
    QTRY_VERIFY(!watch);
}

void TestTabPage::pinAndBusyFollowPage()
{
    auto *page = new HostedPage(PageType::UserInfo);
    page->setFlag(Busy, true);
    TabPage tab(int(PageType::UserInfo), page);
    QVERIFY(tab.isBusy());
    page->setFlag(ValuesEntered, true);
    QVERIFY(tab.isBusy());
    page->setFlag(Busy, false);
    QVERIFY(!tab.isBusy());

    RecordingOwner owner;
    tab.setDelegate(&owner);
    tab.setPinned(true); // not pinnable
    QVERIFY(!tab.isPinned());
    tab.setPinnable(true);
    QVERIFY(page->isPinnable());
    tab.setPinned(true);
    QVERIFY(page->stateFlagOn(Pinned));
    QCOMPARE(owner.log, QStringList{"pin 1"});
    page->setPinned(false);
    QVERIFY(!tab.isPinned());
    QCOMPARE(owner.log, (QStringList{"pin 1", "pin 0"}));
}

void TestTabPage::dataGoesToPage()
{
    auto *page = new HostedPage(PageType::UserInfo);
    TabPage tab(int(PageType::UserInfo), page);
    tab.setData(QStringLiteral("u1"), QStringLiteral("extra"));
    QCOMPARE(page->value, QVariant(QStringLiteral("u1")));
    QCOMPARE(tab.data(), QVariant(QStringLiteral("u1")));
    QVERIFY(!tab.extraData().isValid());
    tab.save();
    tab.restore();
    QCOMPARE(page->saves, 1);
    QCOMPARE(page->restores, 1);
    QCOMPARE(tab.widget(), page);
    QVERIFY(tab.isAncestorOf(page->header()));
}

void TestTabPage::buildsRegisteredPage()
{
    TabPage tab(int(PageType::UserInfo));
    QVERIFY(tab.page());
    QCOMPARE(tab.page()->type(), PageType::UserInfo);
    TabPage none(int(PageType::Transcription));
    QCOMPARE(none.page(), nullptr);
    QCOMPARE(none.widget(), nullptr);
}

void TestTabPage::extendedPushAndPop()
{
    ExtendedTabPage tab(int(PageType::CallLog));
    StackedPage *stack = tab.stackedPage();
    QVERIFY(stack);
    tab.pushPage(PageData(PageType::SpeedDialInfo, QStringLiteral("a")), false);
    tab.pushPage(PageData(PageType::SpeedDialInfo, QStringLiteral("b")), false);
    QCOMPARE(stack->pageCount(), 2);
    // The page pushed over the first one gets Back.
    QVERIFY(stack->pageAt(1)->closePolicy().testFlag(BackButton));
    QVERIFY(!stack->pageAt(0)->closePolicy().testFlag(BackButton));
    tab.pushPage(PageData(PageType::SpeedDialInfo, QStringLiteral("c")), true);
    QTRY_COMPARE(stack->pageCount(), 1);
    QCOMPARE(stack->pageAt(0)->data(), QVariant(QStringLiteral("c")));
    tab.popPage(PageType::SpeedDialInfo);
    QTRY_COMPARE(stack->pageCount(), 0);
}

void TestTabPage::extendedTellsHostedPage()
{
    QStringList log;
    {
        ExtendedTabPage tab(int(PageType::CallLog));
        auto *hosted = dynamic_cast<SyncPage *>(tab.page());
        QVERIFY(hosted);
        tab.pushPage(PageData(PageType::SpeedDialInfo, QStringLiteral("a")), false);
        QTRY_COMPARE(hosted->log, QStringList{QStringLiteral("%1 1").arg(int(PageType::SpeedDialInfo))});
        tab.popPage(PageType::SpeedDialInfo);
        QTRY_COMPARE(hosted->log.size(), 2);
        QCOMPARE(hosted->log.last(), QStringLiteral("%1 0").arg(int(PageType::SpeedDialInfo)));
        tab.pushPage(PageData(PageType::SpeedDialInfo, QStringLiteral("b")), false);
        QTRY_COMPARE(tab.stackedPage()->pageCount(), 1);
        log = hosted->log;
    }
    QCOMPARE(log.size(), 3);
}

void TestTabPage::extendedWithoutStackDoesNothing()
{
    ExtendedTabPage tab(int(PageType::SpeedDialInfo), new HostedPage(PageType::SpeedDialInfo));
    QCOMPARE(tab.stackedPage(), nullptr);
    tab.pushPage(PageData(PageType::SpeedDialInfo, QStringLiteral("a")), true);
    tab.popPage(PageType::SpeedDialInfo);
}

void TestTabPage::compositeGivesBackToPushedPages()
{
    auto *rootPage = new HostedPage(PageType::UserInfo);
    rootPage->setClosePolicy(CloseButton | BackButton);
    CompositeTabPage composite(new TabPage(int(PageType::UserInfo), rootPage));
    QCOMPARE(rootPage->closePolicy(), PageClosePolicy(CloseButton));
    auto *pushedPage = new HostedPage(PageType::SpeedDialInfo);
    composite.pushTabPage(new TabPage(int(PageType::SpeedDialInfo), pushedPage));
    QCOMPARE(pushedPage->closePolicy(), PageClosePolicy(BackButton));
}

void TestTabPage::builtInKindsOpenWithTheirPage()
{
    // No page class for the fax sender yet: no tab.
    QVERIFY(!TabPageFactory::hasKind(int(PageType::SendFax)));
    QCOMPARE(TabPageFactory::create(int(PageType::SendFax)), nullptr);
    PageFactory::registerPageClass(QStringLiteral("ExtendedSendFaxPage"),
                                   [] { return new HostedPage(PageType::SendFax); });
    QVERIFY(TabPageFactory::hasKind(int(PageType::SendFax)));
    std::unique_ptr<AbstractTabPage> fax(TabPageFactory::create(int(PageType::SendFax)));
    QVERIFY(fax && fax->widget());
    QVERIFY(!fax->tabIcon().isNull());
    QCOMPARE(TabPageFactory::resolve(int(PageType::SendFax), QStringLiteral("x")), std::optional<QVariant>(QStringLiteral("x")));
    PageFactory::registerPageClass(QStringLiteral("ExtendedSendFaxPage"), {});

    // The call log tab has the stacked body.
    std::unique_ptr<AbstractTabPage> log(TabPageFactory::create(int(PageType::CallLog)));
    QVERIFY(dynamic_cast<ExtendedTabPage *>(log.get()));
    QVERIFY(static_cast<ExtendedTabPage *>(log.get())->stackedPage());
    // Kinds outside the table never open by themselves.
    QCOMPARE(TabPageFactory::create(int(PageType::UserInfo)), nullptr);
}

void TestTabPage::contextHandsHubToPages()
{
    CstaSession session;
    DataManager hub(&session, nullptr);
    WindowContext context;
    auto *page = new HostedPage(PageType::UserInfo);
    TabPage tab(int(PageType::UserInfo), page);
    tab.setContext(&context); // No hub yet: nothing is handed on.
    QVERIFY(page->managers.isEmpty());
    context.dataManager = &hub;
    tab.setContext(&context);
    QCOMPARE(page->managers, QList<DataManager *>{&hub});

    ExtendedTabPage extended(int(PageType::CallLog));
    extended.setContext(&context);
    QCOMPARE(static_cast<SyncPage *>(extended.page())->managers, QList<DataManager *>{&hub});
    QCOMPARE(extended.stackedPage()->delegate()->provider()->dataManager(), &hub);
}

VESTO_TEST_MAIN(TestTabPage)
#include "tst_tabpage.moc"
