#include "support/testmain.h"

#include "models/party/partyid.h"
#include "ui/pages/page/page.h"
#include "ui/pages/page/pagecache.h"
#include "ui/pages/page/pagedata.h"
#include "ui/pages/page/pageexpandgroup.h"
#include "ui/pages/page/pagefactory.h"
#include "ui/pages/page/pageheader.h"
#include "ui/pages/page/pagelayout.h"
#include "ui/widgets/abstractbutton.h"

#include <QBoxLayout>
#include <QLabel>

namespace {

class TestPage : public Page
{
public:
    explicit TestPage(PageType type = PageType::UserChat, QWidget *parent = nullptr)
        : Page(new PagePrivate(type), parent)
    {
        ++alive;
    }
    ~TestPage() override { --alive; }

    QVariant data() const override { return value; }
    void setData(const QVariant &data) override
    {
        value = data;
        ++dataCalls;
    }
    void setDataManager(DataManager *) override { ++managerCalls; }

    QVariant value;
    int dataCalls = 0;
    int managerCalls = 0;
    static int alive;
};

int TestPage::alive = 0;

// Records everything a page tells its listeners, in order.
class RecordingListener : public PageListener
{
public:
    void flagChanged(Page *, PageFlag flag, bool on) override { log << QStringLiteral("flag %1 %2").arg(flag).arg(on); }
    void stateFlagChanged(Page *, PageStateFlag flag, bool on) override
    {
        log << QStringLiteral("state %1 %2").arg(flag).arg(on);
    }
    void activatableChanged(Page *, bool on) override { log << QStringLiteral("activatable %1").arg(on); }
    void expandableChanged(Page *, bool on) override { log << QStringLiteral("expandable %1").arg(on); }
    void pinnableChanged(Page *, bool on) override { log << QStringLiteral("pinnable %1").arg(on); }
    void closePolicyChanged(Page *, PageClosePolicy policy) override
    {
        log << QStringLiteral("policy %1").arg(int(policy));
    }
    QStringList log;
};

} // namespace

class TestPageFramework : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { registerPageTypes(); }
    void pageTypeNames_data();
    void pageTypeNames();
    void everyKindRoundTrips();
    void newPageDefaults();
    void permittingSwitches();
    void flagsAnnounceInOrder();
    void resetOrder();
    void collapsedPageHidesContent();
    void replacedContentLeavesLayout();
    void listenersDetachOnDestruction();
    void cacheKeys_data();
    void cacheKeys();
    void customValuesCompareByValue();
    void headerFollowsClosePolicy();
    void expandGroupExclusive();
    void expandGroupLimit();
    void cacheOrderAndLimits();
    void providerReusesWithinLimit();
    void providerTakesOutByRequestedKind();
    void factoryWithoutClassGivesNull();
};

void TestPageFramework::pageTypeNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("type");
    QTest::newRow("crossing name of group chat") << "ChatGroup" << int(PageType::GroupChat);
    QTest::newRow("crossing name of chat groups") << "ChatGroups" << int(PageType::ChatGroup);
    QTest::newRow("enumerator name is not stored") << "UserCallLog" << int(PageType::Invalid);
    QTest::newRow("stored name") << "UserCall" << int(PageType::UserCallLog);
    QTest::newRow("case matters") << "stacked" << int(PageType::Invalid);
    QTest::newRow("first") << "Stacked" << int(PageType::Stacked);
    QTest::newRow("local buddy") << "ViewLocalBuddy" << int(PageType::UserInfo);
    QTest::newRow("empty") << "" << int(PageType::Invalid);
}

void TestPageFramework::pageTypeNames()
{
    QFETCH(QString, name);
    QFETCH(int, type);
    QCOMPARE(int(StringConverter<PageType>::fromString(name)), type);
}

void TestPageFramework::everyKindRoundTrips()
{
    for (int type = FirstPageType; type <= LastPageType; ++type) {
        const QString name = StringConverter<PageType>::toString(PageType(type));
        QVERIFY2(!name.isEmpty(), qPrintable(QString::number(type)));
        QCOMPARE(int(StringConverter<PageType>::fromString(name)), type);
    }
    QVERIFY(StringConverter<PageType>::toString(PageType::Invalid).isNull());
    QVERIFY(StringConverter<PageType>::toString(PageType(112)).isNull());
    QVERIFY(StringConverter<PageType>::toString(PageType(-1)).isNull());
}

void TestPageFramework::newPageDefaults()
{
    TestPage page(PageType::UserInfo);
    QCOMPARE(page.flags(), PageFlags(CollapsibleContent));
    QCOMPARE(page.state(), PageStateFlags(Expanded));
    QCOMPARE(page.closePolicy(), PageClosePolicy());
    QVERIFY(!page.isActivatable() && !page.isExpandable() && !page.isPinnable());
    QCOMPARE(page.objectName(), QStringLiteral("ViewLocalBuddyPage"));
    QCOMPARE(page.type(), PageType::UserInfo);
    QCOMPARE(page.QWidget::layout(), page.layout()->layout());

    bool asked = false;
    connect(&page, &Page::closeRequested, this, [&asked](PageCloseReason reason) { asked = reason == Back; });
    page.show();
    page.close(Back);
    QVERIFY(asked);
    QVERIFY(page.isVisible());
}

void TestPageFramework::permittingSwitches()
{
    TestPage page;
    QSignalSpy activated(&page, &Page::activatedChanged);
    QSignalSpy pinned(&page, &Page::pinnedChanged);
    QSignalSpy modified(&page, &Page::modifiedChanged);
    QSignalSpy expanded(&page, &Page::expandedChanged);
    page.setActivated(true);
    page.setPinned(true);
    page.setExpanded(false);
    QCOMPARE(activated.count() + pinned.count() + expanded.count(), 0);
    page.setModified(true);
    QCOMPARE(modified.count(), 1);

    RecordingListener listener;
    listener.startListen(&page);
    page.setActivatable(true);
    page.setActivated(true);
    QVERIFY(page.stateFlagOn(Activated));
    listener.log.clear();
    activated.clear();
    connect(&page, &Page::activatedChanged, this, [&listener] { listener.log << QStringLiteral("signal"); });
    page.setActivatable(false);
    // The activated signal comes before the listeners hear of the switch.
    QCOMPARE(listener.log, (QStringList{"state 1 0", "signal", "activatable 0"}));
}

void TestPageFramework::flagsAnnounceInOrder()
{
    TestPage page;
    RecordingListener listener;
    listener.startListen(&page);
    QSignalSpy flags(&page, &Page::flagsChanged);
    page.setFlags(Busy);
    QCOMPARE(flags.count(), 1);
    QCOMPARE(flags.first().at(1).value<PageFlags>(), PageFlags(CollapsibleContent | Busy));
    QCOMPARE(listener.log, (QStringList{"flag 2 0", "flag 4 1"}));
    page.setFlag(Busy, true);
    QCOMPARE(flags.count(), 1);
}

void TestPageFramework::resetOrder()
{
    TestPage page;
    page.setContentWidget(new QLabel(QStringLiteral("content"), &page));
    page.setPinnable(true);
    page.setPinned(true);
    page.setModified(true);
    page.setExpandable(true);
    page.setExpanded(false);
    page.setClosePolicy(CloseButton | BackButton);
    QStringList order;
    connect(&page, &Page::expandedChanged, this, [&order](bool on) { order << QStringLiteral("expanded %1").arg(on); });
    connect(&page, &Page::pinnedChanged, this, [&order](bool on) { order << QStringLiteral("pinned %1").arg(on); });
    connect(&page, &Page::modifiedChanged, this, [&order](bool on) { order << QStringLiteral("modified %1").arg(on); });
    page.reset();
    QCOMPARE(order, (QStringList{"expanded 1", "pinned 0", "modified 0"}));
    QVERIFY(!page.isExpandable() && !page.isPinnable());
    QCOMPARE(page.closePolicy(), PageClosePolicy());
    QCOMPARE(page.flags(), PageFlags(CollapsibleContent));
}

void TestPageFramework::collapsedPageHidesContent()
{
    TestPage page;
    page.setExpandable(true);
    page.setExpanded(false);
    auto *content = new QLabel(QStringLiteral("content"), &page);
    page.setContentWidget(content);
    QVERIFY(content->isHidden());
    page.setExpanded(true);
    QVERIFY(!content->isHidden());

    TestPage stacked;
    stacked.setFlag(CollapsibleContent, false);
    stacked.setExpandable(true);
    auto *kept = new QLabel(QStringLiteral("kept"), &stacked);
    stacked.setContentWidget(kept);
    stacked.setExpanded(false);
    QVERIFY(!kept->isHidden());
}

void TestPageFramework::replacedContentLeavesLayout()
{
    TestPage page;
    auto *first = new QLabel(QStringLiteral("first"), &page);
    auto *second = new QLabel(QStringLiteral("second"), &page);
    page.setContentWidget(first);
    QBoxLayout *box = page.layout()->layout();
    QVERIFY(box->indexOf(first) >= 0);
    page.setContentWidget(second);
    QCOMPARE(box->indexOf(first), -1);
    QVERIFY(box->indexOf(second) >= 0);
    QCOMPARE(first->parent(), &page); // Taken out, neither deleted nor reparented.
    page.setContentWidget(nullptr);
    QCOMPARE(box->indexOf(second), -1);
    QCOMPARE(page.contentWidget(), nullptr);
}

void TestPageFramework::listenersDetachOnDestruction()
{
    RecordingListener listener;
    {
        TestPage page;
        listener.startListen(&page);
        listener.startListen(&page);
        QCOMPARE(listener.pages().size(), 1);
    }
    QVERIFY(listener.pages().isEmpty());
    auto *page = new TestPage;
    {
        RecordingListener shortLived;
        shortLived.startListen(page);
    }
    page->setModified(true); // Would reach a dead listener if it had stayed.
    delete page;
}

void TestPageFramework::cacheKeys_data()
{
    QTest::addColumn<PageData>("data");
    QTest::addColumn<QString>("key");
    const PartyId party(QStringLiteral("u17"), PartyType::User);
    QTest::newRow("text value") << PageData(PageType::UserChat, QStringLiteral("u17")) << "UserChat&u17";
    QTest::newRow("party value") << PageData(PageType::UserInfo, QVariant::fromValue(party))
                                 << "ViewLocalBuddy&" + party.toString();
    QTest::newRow("no value key") << PageData(PageType::CallLog, QStringLiteral("x")) << "CallLog";
    QTest::newRow("invalid value") << PageData(PageType::UserChat) << "UserChat";
    QTest::newRow("integer") << PageData(PageType::GroupChatTranscription, 1234567890123LL)
                             << "ChatGroupTranscription&1234567890123";
    QTest::newRow("invalid kind") << PageData() << "";
}

void TestPageFramework::cacheKeys()
{
    QFETCH(PageData, data);
    QFETCH(QString, key);
    QCOMPARE(data.cacheKey(), key);
}

void TestPageFramework::customValuesCompareByValue()
{
    // Two equal parties whose texts live in different buffers.
    QString a = QStringLiteral("u");
    a += QStringLiteral("17");
    const PageData first(PageType::UserInfo, QVariant::fromValue(PartyId(a, PartyType::User)));
    const PageData second(PageType::UserInfo,
                          QVariant::fromValue(PartyId(QStringLiteral("u17"), PartyType::User)));
    QVERIFY(first == second);
    QVERIFY(first != PageData(PageType::UserInfo, QVariant::fromValue(PartyId(a, PartyType::LocalUser))));
    QVERIFY(QVariant::fromValue(first) == QVariant::fromValue(second));
}

void TestPageFramework::headerFollowsClosePolicy()
{
    TestPage page;
    auto *header = new PageHeader(&page);
    page.setHeader(header);
    QVERIFY(!header->controlButton(CommonActionType::Close));
    page.setClosePolicy(CloseButton);
    QVERIFY(header->controlButton(CommonActionType::Close));
    QVERIFY(!header->controlButton(CommonActionType::Back));
    page.setClosePolicy(BackButton);
    QVERIFY(!header->controlButton(CommonActionType::Close));
    AbstractButton *back = header->controlButton(CommonActionType::Back);
    QVERIFY(back);
    QCOMPARE(back->objectName(), QStringLiteral("Back"));

    QList<int> reasons;
    connect(&page, &Page::closeRequested, this, [&reasons](PageCloseReason reason) { reasons << reason; });
    emit back->clicked(false);
    QCOMPARE(reasons, QList<int>{Back});

    page.setExpandable(true);
    AbstractButton *expand = header->controlButton(CommonActionType::Expand);
    QVERIFY(expand);
    QVERIFY(expand->isChecked());
    emit expand->clicked(false);
    QVERIFY(!page.stateFlagOn(Expanded));
    QVERIFY(!expand->isChecked());
    page.setExpandable(false);
    QVERIFY(!header->controlButton(CommonActionType::Expand));
    QVERIFY(page.stateFlagOn(Expanded));
}

void TestPageFramework::expandGroupExclusive()
{
    TestPage a;
    TestPage b;
    for (TestPage *page : {&a, &b}) {
        page->setExpandable(true);
        page->setExpanded(false);
    }
    PageExpandGroup group;
    group.setExpandMode(Exclusive);
    group.addPage(QStringLiteral("a"), &a);
    group.addPage(QStringLiteral("b"), &b);
    QVERIFY(a.stateFlagOn(Expanded));
    QVERIFY(!b.stateFlagOn(Expanded));
    a.setExpanded(false); // The only open page stays open.
    QVERIFY(a.stateFlagOn(Expanded));
    b.setExpanded(true);
    QVERIFY(!a.stateFlagOn(Expanded));
    QCOMPARE(group.expandedKey(), QVariant(QStringLiteral("b")));
    group.removePage(&b);
    QVERIFY(a.stateFlagOn(Expanded));
    QCOMPARE(b.expandGroup(), nullptr);
}

void TestPageFramework::expandGroupLimit()
{
    PageExpandGroup group;
    group.setExpandLimit(2);
    QList<TestPage *> pages;
    for (int i = 0; i < 3; ++i) {
        auto *page = new TestPage;
        page->setExpandable(true);
        page->setExpanded(false);
        pages << page;
        group.addPage(i, page);
    }
    for (TestPage *page : pages)
        page->setExpanded(true);
    QCOMPARE(group.expandedKeys(), (QList<QVariant>{1, 2}));
    delete pages.takeLast();
    QCOMPARE(group.count(), 2);
    QCOMPARE(group.expandedKeys(), QList<QVariant>{1});
    qDeleteAll(pages);
}

void TestPageFramework::cacheOrderAndLimits()
{
    PageCacheObject cache(3, 5);
    auto *chat1 = new TestPage(PageType::UserChat);
    auto *info = new TestPage(PageType::UserInfo);
    auto *chat2 = new TestPage(PageType::UserChat);
    QWidget parent;
    chat1->setParent(&parent);
    chat1->setPinnable(true);
    cache.reserve(chat1);
    QVERIFY(!chat1->parent());
    QVERIFY(!chat1->isPinnable());
    cache.reserve(info);
    cache.reserve(chat2);
    // A page joining its kind goes first in the kind's run.
    QCOMPARE(cache.pages(), (QList<Page *>{chat2, chat1, info}));
    QCOMPARE(cache.size(PageType::UserChat), std::size_t(2));
    auto *extra = new TestPage(PageType::CallLog);
    cache.reserve(extra);
    // Over the limit: the first page overall goes.
    QCOMPARE(cache.pages(), (QList<Page *>{chat1, info, extra}));
    QCOMPARE(cache.take(PageType::UserChat), chat1);
    QCOMPARE(cache.take(PageType::UserChat), nullptr);
    delete chat1;
    cache.setTypeLimit(0);
    auto *dropped = new TestPage(PageType::Dial);
    QPointer<TestPage> watch(dropped);
    cache.reserve(dropped);
    QCOMPARE(cache.size(), std::size_t(2));
    QTRY_VERIFY(!watch);
}

void TestPageFramework::providerReusesWithinLimit()
{
    PageProvider provider(2, nullptr);
    int created = 0;
    provider.setFactory(new PageProviderExpressionFactory([&created](const PageData &data) -> Page * {
        ++created;
        return new TestPage(data.type);
    }));
    PageCacheObject cache;
    provider.setCacheObject(&cache);
    auto *a = static_cast<TestPage *>(provider.getPage(PageData(PageType::UserChat, QStringLiteral("a"))));
    auto *b = static_cast<TestPage *>(provider.getPage(PageData(PageType::UserChat, QStringLiteral("b"))));
    QVERIFY(a && b && a != b);
    QCOMPARE(a->managerCalls, 1);
    QCOMPARE(provider.getPage(PageData(PageType::UserChat, QStringLiteral("a"))), a);
    QCOMPARE(a->dataCalls, 2);
    // At the limit the oldest page serves the new data.
    QCOMPARE(provider.getPage(PageData(PageType::UserChat, QStringLiteral("c"))), a);
    QCOMPARE(a->value, QVariant(QStringLiteral("c")));
    QCOMPARE(created, 2);

    provider.blockPage(b);
    auto *d = provider.getPage(PageData(PageType::UserChat, QStringLiteral("d")));
    QVERIFY(d != b && d != a);
    QCOMPARE(created, 3);
    provider.freePage(b);
    QCOMPARE(cache.size(PageType::UserChat), std::size_t(1));
    provider.freePage(a);
    provider.freePage(d);
    // A cached page comes back without a new data manager.
    Page *again = provider.getPage(PageData(PageType::UserChat, QStringLiteral("e")));
    QCOMPARE(created, 3);
    QCOMPARE(static_cast<TestPage *>(again)->managerCalls, 1);
    provider.freePage(again);

    provider.setFilter(new PageProviderExpressionFilter([](const PageData &) { return false; }));
    QVERIFY(!provider.getPage(PageData(PageType::UserChat, QStringLiteral("a"))));
    provider.setFilter(nullptr);
    QVERIFY(!provider.getPage(PageData()));
}

void TestPageFramework::providerTakesOutByRequestedKind()
{
    PageProvider provider;
    // Conference information is shown by the service information page.
    provider.setFactory(new PageProviderExpressionFactory([](const PageData &) -> Page * {
        return new TestPage(PageType::ServiceInfo);
    }));
    const int before = TestPage::alive;
    Page *page = provider.getPage(PageData(PageType::ConferenceInfo, QStringLiteral("c1")));
    QVERIFY(page);
    QCOMPARE(page->type(), PageType::ServiceInfo);
    provider.blockPage(page);
    // Blocked: a new request does not get it back.
    Page *second = provider.getPage(PageData(PageType::ConferenceInfo, QStringLiteral("c1")));
    QVERIFY(second && second != page);
    QPointer<Page> watch(page);
    provider.freePage(page);
    provider.freePage(second);
    QTRY_VERIFY(!watch);
    QTRY_COMPARE(TestPage::alive, before);
}

void TestPageFramework::factoryWithoutClassGivesNull()
{
    PageFactory factory;
    QCOMPARE(PageFactory::pageClassName(PageType::ConferenceInfo), QStringLiteral("CompactServiceInfoPage"));
    QCOMPARE(PageFactory::pageClassName(PageType::ServiceInfo), QStringLiteral("CompactServiceInfoPage"));
    QVERIFY(PageFactory::pageClassName(PageType::ConferenceParticipantVideo).isEmpty());
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("RecentPage of Recents is not available"));
    QVERIFY(!factory.createPage(PageType::Recent));
    PageFactory::registerPageClass(QStringLiteral("RecentPage"), [] { return new TestPage(PageType::Recent); });
    Page *page = factory.createPage(PageType::Recent);
    QVERIFY(page);
    QCOMPARE(page->type(), PageType::Recent);
    delete page;
    PageFactory::registerPageClass(QStringLiteral("RecentPage"), {});
    QVERIFY(!factory.createPage(PageType::Stacked));

    PageFactoryV2 v2;
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("UserCallLogPageV2 of UserCall is not available"));
    QVERIFY(!v2.createPage(PageType::UserCallLog));
}

VESTO_TEST_MAIN(TestPageFramework)
#include "tst_page.moc"
