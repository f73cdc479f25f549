#include "support/testmain.h"

#include "app/base/settings/settings.h"
#include "ui/pages/page/pagedata.h"
#include "ui/windows/compositetabpage.h"
#include "ui/windows/pagestackobject.h"
#include "ui/windows/uiactivationbridge.h"
#include "ui/windows/fullmodecontentview.h"
#include "ui/windows/tabpage.h"
#include "ui/windows/tabpagefactory.h"
#include "ui/windows/tabpagemanager.h"
#include "ui/windows/tabpagesettingmanager.h"
#include "ui/windows/windowcontext.h"

#include <QLabel>
#include <QSet>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

const int cUserChat = 16;
const int cGroupChat = 41;
const int cCallLog = 100;

// The users that exist now; a stored chat with anyone else is gone.
QSet<QString> existingUsers;
// Pages that refuse to close.
QSet<QString> stubbornPages;

AbstractTabPage *makePage(int type, bool pinnable)
{
    auto *content = new QWidget;
    auto *layout = new QVBoxLayout(content);
    auto *inner = new QLabel(content);
    inner->setObjectName(QStringLiteral("inner"));
    layout->addWidget(inner);
    auto *page = new TabPage(type, content);
    page->setPinnable(pinnable);
    page->setCloseGuard([page](int) { return !stubbornPages.contains(page->data().toString()); });
    return page;
}

void registerKinds()
{
    TabPageFactory::registerKind(cUserChat, {QStringLiteral("UserChat"),
                                             [](int type) {
                                                 AbstractTabPage *page = makePage(type, true);
                                                 return page;
                                             },
                                             [](const QString &stored) -> std::optional<QVariant> {
                                                 if (stored.isEmpty() || !existingUsers.contains(stored))
                                                     return std::nullopt;
                                                 return QVariant(stored);
                                             }});
    TabPageFactory::registerKind(cGroupChat, {QStringLiteral("ChatGroup"), [](int type) { return makePage(type, true); },
                                              {}});
    TabPageFactory::registerKind(cCallLog, {QStringLiteral("CallLog"), [](int type) { return makePage(type, false); },
                                            {}});
}

PageRequest request(int type, const QString &data, PageRequest::OpenFlags flags = {})
{
    PageRequest result;
    result.pageType = type;
    result.data = data;
    result.flags = flags;
    return result;
}

// The call user interface's activator as the tab manager sees it: the test
// emits its requests.
class FakeCallActivator : public PageActivationAdapter
{
public:
    using PageActivationAdapter::PageActivationAdapter;
    void activate(const QModelIndex &) override {}
    void update(const QModelIndex &) override {}
};

} // namespace

class TestTabPageManager : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void pageIds_data();
    void pageIds();
    void sameDataShowsExistingTab();
    void unpinnedTabIsReplaced();
    void pinnedTabIsKept();
    void shiftOpensNewTab();
    void requestFromInsideATab();
    void notPinnableAlwaysInserts();
    void noActivationKeepsSelection();
    void compactOnlyAndUnknownKindsOpenNothing();
    void closingReturnsToOpener();
    void closingAfterOtherSelectionFollowsTabBar();
    void refusedCloseKeepsTab();
    void closeOtherTabs();
    void replaceKeepsPlaceAndPin();
    void tabFollowsPage();
    void pinRules();
    void savedAtLogoutRestoredAtLogin();
    void goneUsersAreDropped();
    void storedForms_data();
    void storedForms();
    void savedForm();
    void contentViewStoresTabsWhenDestroyed();
    void compositeStacksTabPages();
    void callActivationBringsCallPageForward();

private:
    QString tabTextOf(const AbstractTabPage *page) const { return tabs->tabText(manager->indexOf(page)); }
    QWidget *innerOf(const AbstractTabPage *page) const
    {
        return page->widget()->findChild<QWidget *>(QStringLiteral("inner"));
    }

    QTabWidget *tabs = nullptr;
    TabPageManager *manager = nullptr;
    WindowContext *context = nullptr;
    Qt::KeyboardModifiers modifiers;
};

void TestTabPageManager::initTestCase()
{
    registerKinds();
}

void TestTabPageManager::init()
{
    Settings::setDefaultProfileKey(QStringLiteral("alice/pbx1"));
    Settings settings(Settings::ProfileScope);
    settings.remove(QStringLiteral("UI/FullModeContentView"));
    existingUsers = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")};
    stubbornPages.clear();
    modifiers = Qt::NoModifier;
    tabs = new QTabWidget;
    manager = new TabPageManager(tabs, tabs);
    manager->setModifiersSource([this] { return modifiers; });
    context = new WindowContext;
}

void TestTabPageManager::cleanup()
{
    delete tabs;
    delete context;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void TestTabPageManager::pageIds_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QVariant>("data");
    QTest::addColumn<QString>("id");
    QTest::newRow("user chat text") << cUserChat << QVariant(QStringLiteral("123")) << "UserChatTabId123";
    QTest::newRow("user chat number") << cUserChat << QVariant(123) << "UserChatTabId123";
    QTest::newRow("group chat") << cGroupChat << QVariant(QStringLiteral("g7")) << "ChatGroupTabIdg7";
}

void TestTabPageManager::pageIds()
{
    QFETCH(int, type);
    QFETCH(QVariant, data);
    QFETCH(QString, id);
    QCOMPARE(TabPageManager::pageId(type, data), id);
}

void TestTabPageManager::sameDataShowsExistingTab()
{
    AbstractTabPage *first = manager->showTabPage(request(cCallLog, QStringLiteral("a")));
    manager->showTabPage(request(cCallLog, QStringLiteral("b")));
    QCOMPARE(tabs->count(), 2);
    QCOMPARE(tabs->currentIndex(), 1);
    AbstractTabPage *again = manager->showTabPage(request(cCallLog, QStringLiteral("a")), nullptr, QVariant(5));
    QCOMPARE(again, first);
    QCOMPARE(tabs->count(), 2);
    QCOMPARE(tabs->currentIndex(), 0);
    QCOMPARE(first->extraData(), QVariant(5));
}

void TestTabPageManager::unpinnedTabIsReplaced()
{
    manager->showTabPage(request(cUserChat, QStringLiteral("1")));
    AbstractTabPage *second = manager->showTabPage(request(cUserChat, QStringLiteral("2")));
    QCOMPARE(tabs->count(), 1);
    QVERIFY(!manager->page(QStringLiteral("UserChatTabId1")));
    QCOMPARE(manager->selectedPage(), second);
}

void TestTabPageManager::pinnedTabIsKept()
{
    AbstractTabPage *first = manager->showTabPage(request(cUserChat, QStringLiteral("1")));
    manager->pinPageByTab(0, true);
    QVERIFY(first->isPinned());
    AbstractTabPage *second = manager->showTabPage(request(cUserChat, QStringLiteral("2")));
    QCOMPARE(tabs->count(), 2);
    QCOMPARE(manager->selectedPage(), second);
    // A pinned tab is still shown again for its own data.
    QCOMPARE(manager->showTabPage(request(cUserChat, QStringLiteral("1"))), first);
    QCOMPARE(tabs->count(), 2);
}

void TestTabPageManager::shiftOpensNewTab()
{
    manager->showTabPage(request(cUserChat, QStringLiteral("1")));
    modifiers = Qt::ShiftModifier;
    manager->showTabPage(request(cUserChat, QStringLiteral("2")));
    QCOMPARE(tabs->count(), 2);
    QVERIFY(manager->page(QStringLiteral("UserChatTabId1")));
}

void TestTabPageManager::requestFromInsideATab()
{
    AbstractTabPage *a = manager->showTabPage(request(cUserChat, QStringLiteral("1")));
    AbstractTabPage *b = manager->showTabPage(request(cUserChat, QStringLiteral("2"), PageRequest::NewTab));
    tabs->setCurrentIndex(0);
    QCOMPARE(manager->selectedPage(), a);

    // From inside a: the other idle tab (b) is reused, never a.
    AbstractTabPage *c = manager->showTabPage(request(cUserChat, QStringLiteral("3")), innerOf(a));
    QCOMPARE(tabs->count(), 2);
    QCOMPARE(manager->pageAt(0), a);
    QCOMPARE(manager->pageAt(1), c);
    QVERIFY(!manager->page(QStringLiteral("UserChatTabId2")));
    Q_UNUSED(b)

    // Every other tab pinned: the new tab goes right after the asking one.
    manager->pinPageByTab(1, true);
    manager->showTabPage(request(cCallLog, QStringLiteral("x"), PageRequest::NewTab));
    tabs->setCurrentIndex(0);
    AbstractTabPage *d = manager->showTabPage(request(cUserChat, QStringLiteral("4")), innerOf(a));
    QCOMPARE(manager->indexOf(d), 1);
    QCOMPARE(manager->pageAt(0), a);
}

void TestTabPageManager::notPinnableAlwaysInserts()
{
    manager->showTabPage(request(cUserChat, QStringLiteral("1")));
    manager->showTabPage(request(cCallLog, QStringLiteral("x")));
    QCOMPARE(tabs->count(), 2);
}

void TestTabPageManager::noActivationKeepsSelection()
{
    AbstractTabPage *a = manager->showTabPage(request(cCallLog, QStringLiteral("a")));
    QSignalSpy selected(manager, &TabPageManager::selectedPageChanged);
    manager->showTabPage(request(cCallLog, QStringLiteral("b"), PageRequest::NoActivation));
    QCOMPARE(manager->selectedPage(), a);
    QCOMPARE(selected.count(), 0);
}

void TestTabPageManager::compactOnlyAndUnknownKindsOpenNothing()
{
    QVERIFY(!manager->showTabPage(request(9, QStringLiteral("recent"))));
    QVERIFY(!manager->showTabPage(request(0, QStringLiteral("none"))));
    QVERIFY(!manager->showTabPage(request(73, QStringLiteral("fax"))));
    QVERIFY(!manager->showTabPage(request(81, QStringLiteral("no kind yet"))));
    manager->setAllowOpenPage([](const PageRequest &r) { return r.data.toString() != QLatin1String("no"); });
    QVERIFY(!manager->showTabPage(request(cCallLog, QStringLiteral("no"))));
    QCOMPARE(tabs->count(), 0);
}

void TestTabPageManager::closingReturnsToOpener()
{
    AbstractTabPage *a = manager->showTabPage(request(cCallLog, QStringLiteral("a")));
    manager->showTabPage(request(cCallLog, QStringLiteral("z"), PageRequest::NoActivation));
    tabs->setCurrentIndex(0);
    AbstractTabPage *b = manager->showTabPage(request(cCallLog, QStringLiteral("b")), innerOf(a));
    AbstractTabPage *c = manager->showTabPage(request(cCallLog, QStringLiteral("c")), innerOf(b));
    QCOMPARE(manager->indexOf(b), 1);
    QCOMPARE(manager->indexOf(c), 2);
    QCOMPARE(manager->selectedPage(), c);

    manager->closePageByTab(manager->indexOf(c));
    QCOMPARE(manager->selectedPage(), b);
    manager->closePageByTab(manager->indexOf(b));
    QCOMPARE(manager->selectedPage(), a);
}

void TestTabPageManager::closingAfterOtherSelectionFollowsTabBar()
{
    AbstractTabPage *a = manager->showTabPage(request(cCallLog, QStringLiteral("a")));
    AbstractTabPage *b = manager->showTabPage(request(cCallLog, QStringLiteral("b")), innerOf(a));
    AbstractTabPage *z = manager->showTabPage(request(cCallLog, QStringLiteral("z"), PageRequest::NoActivation));
    // b sits right after a; z at the end. Selecting z forgets the chain.
    tabs->setCurrentIndex(manager->indexOf(z));
    tabs->setCurrentIndex(manager->indexOf(b));
    manager->closePageByTab(manager->indexOf(b));
    QCOMPARE(manager->selectedPage(), z);
}

void TestTabPageManager::refusedCloseKeepsTab()
{
    manager->showTabPage(request(cCallLog, QStringLiteral("busy")));
    stubbornPages.insert(QStringLiteral("busy"));
    manager->closePageByTab(0);
    QCOMPARE(tabs->count(), 1);
    stubbornPages.clear();
    manager->closePageByTab(0);
    QCOMPARE(tabs->count(), 0);
}

void TestTabPageManager::closeOtherTabs()
{
    manager->showTabPage(request(cCallLog, QStringLiteral("a")));
    manager->showTabPage(request(cUserChat, QStringLiteral("1")));
    manager->pinPageByTab(1, true);
    AbstractTabPage *c = manager->showTabPage(request(cCallLog, QStringLiteral("c")));
    manager->closeOtherPagesByTab(manager->indexOf(c));
    QCOMPARE(tabs->count(), 1);
    QCOMPARE(manager->pageAt(0), c);
    manager->closeOtherPagesByTab(-1);
    QCOMPARE(tabs->count(), 0);
}

void TestTabPageManager::replaceKeepsPlaceAndPin()
{
    manager->showTabPage(request(cCallLog, QStringLiteral("a")));
    auto *chat = static_cast<TabPage *>(manager->showTabPage(request(cUserChat, QStringLiteral("1"), PageRequest::NewTab)));
    chat->setPinned(true);
    manager->showTabPage(request(cCallLog, QStringLiteral("c")));
    const int selected = tabs->currentIndex();

    chat->requestReplace(request(cGroupChat, QStringLiteral("g")));
    AbstractTabPage *group = manager->page(QStringLiteral("ChatGroupTabIdg"));
    QVERIFY(group);
    QCOMPARE(manager->indexOf(group), 1);
    QVERIFY(group->isPinned());
    QCOMPARE(tabs->currentIndex(), selected);
    QVERIFY(!manager->page(QStringLiteral("UserChatTabId1")));
}

void TestTabPageManager::tabFollowsPage()
{
    AbstractTabPage *page = manager->showTabPage(request(cCallLog, QStringLiteral("a")));
    page->setTabTitle(QStringLiteral("Call log"));
    QCOMPARE(tabTextOf(page), QStringLiteral("Call log"));
    page->setTabBadgeText(QStringLiteral("3"));
    QCOMPARE(tabTextOf(page), QStringLiteral("Call log (3)"));
}

void TestTabPageManager::pinRules()
{
    struct Recorder : TabPageDelegate
    {
        void tabPageIconChanged(AbstractTabPage *, const QIcon &) override {}
        void tabPageTitleChanged(AbstractTabPage *, const QString &) override {}
        void tabPageBadgeTextChanged(AbstractTabPage *, const QString &) override {}
        void tabPinChanged(AbstractTabPage *, bool pinned) override { pins << pinned; }
        void closeTabPage(AbstractTabPage *) override {}
        void replaceTabPage(AbstractTabPage *, const PageRequest &) override {}
        QList<bool> pins;
    } recorder;
    QScopedPointer<AbstractTabPage> page(makePage(cCallLog, false));
    page->setTabTitle(QStringLiteral("no owner yet")); // Dropped without a delegate.
    page->setDelegate(&recorder);
    page->setPinned(true);
    QVERIFY(!page->isPinned());
    page->setPinnable(true);
    page->setPinned(true);
    page->setPinned(true);
    page->setBusy(true);
    QVERIFY(!page->canReplace());
    page->setPinned(false);
    QVERIFY(!page->canReplace());
    page->setBusy(false);
    QVERIFY(page->canReplace());
    QCOMPARE(recorder.pins, QList<bool>({true, false}));
}

void TestTabPageManager::savedAtLogoutRestoredAtLogin()
{
    context->setReady(true);
    manager->setContext(context);
    manager->showTabPage(request(cUserChat, QStringLiteral("1")));
    manager->pinPageByTab(0, true);
    manager->showTabPage(request(cCallLog, QStringLiteral("log")));
    manager->showTabPage(request(cGroupChat, QStringLiteral("g"), PageRequest::NewTab));
    tabs->setCurrentIndex(1);
    QCOMPARE(tabs->count(), 3);

    QSignalSpy selected(manager, &TabPageManager::selectedPageChanged);
    context->setReady(false);
    QCOMPARE(tabs->count(), 0);
    QCOMPARE(selected.count(), 0);

    context->setReady(true);
    QCOMPARE(tabs->count(), 3);
    QCOMPARE(manager->pageAt(0)->type(), cUserChat);
    QVERIFY(manager->pageAt(0)->isPinned());
    QCOMPARE(manager->pageAt(1)->type(), cCallLog);
    QCOMPARE(manager->pageAt(2)->data().toString(), QStringLiteral("g"));
    QVERIFY(!manager->pageAt(2)->isPinned());
    QCOMPARE(tabs->currentIndex(), 1);
    QCOMPARE(selected.count(), 1);
    QCOMPARE(selected.first().first().value<AbstractTabPage *>(), manager->pageAt(1));
}

void TestTabPageManager::goneUsersAreDropped()
{
    context->setReady(true);
    manager->setContext(context);
    manager->showTabPage(request(cUserChat, QStringLiteral("1"), PageRequest::NewTab));
    manager->showTabPage(request(cUserChat, QStringLiteral("2"), PageRequest::NewTab));
    manager->showTabPage(request(cCallLog, QStringLiteral("log")));
    context->setReady(false);
    existingUsers.remove(QStringLiteral("2"));
    context->setReady(true);
    QCOMPARE(manager->pageIds(), QStringList({"CallLogTabIdlog", "UserChatTabId1"}));
}

void TestTabPageManager::storedForms_data()
{
    QTest::addColumn<QVariantMap>("stored");
    QTest::addColumn<QStringList>("expected"); // id|type|data|pinned|active

    const QString v1List = QStringLiteral("UI/FullModeContentView/pages");
    const QString v2List = QStringLiteral("UI/FullModeContentView/v2/pages");
    const QString version = QStringLiteral("UI/FullModeContentView/version");

    QTest::newRow("nothing stored") << QVariantMap() << QStringList();
    QTest::newRow("old form") << QVariantMap{
        {v1List, QVariantList{1, "grp;true;", "usr;0;", "x;false;UserChat;a;b", "short;1", ";1;UserChat;q",
                              "bad;0;NoSuchKind;d"}},
        {QStringLiteral("UI/FullModeContentView/pinned"), QStringList{"usr"}},
        {QStringLiteral("UI/FullModeContentView/activePage"), "x"}}
                              << QStringList{"grp|41|grp|0|0", "usr|16|usr|1|0", "x|16|a;b|0|1"};
    QTest::newRow("old form of another number") << QVariantMap{{v1List, QVariantList{2, "grp;true;"}}}
                                                << QStringList();
    QTest::newRow("current form") << QVariantMap{
        {version, 2},
        {v2List, QByteArray(R"([{"data":"1","id":"UserChatTabId1","pinned":true,"type":"UserChat"},7,)"
                            R"({"id":"ChatGroupTabIdg","type":"ChatGroup","pinned":"yes"},)"
                            R"({"data":"z","id":"","type":"UserChat"},{"data":"z","id":"q","type":"Nope"}])")},
        {QStringLiteral("UI/FullModeContentView/v2/activePage"), "ChatGroupTabIdg"}}
                                  << QStringList{"UserChatTabId1|16|1|1|0", "ChatGroupTabIdg|41||0|1"};
    QTest::newRow("current form not an array") << QVariantMap{{version, 2}, {v2List, QByteArray(R"({"id":"a"})")}}
                                               << QStringList();
    QTest::newRow("current form broken") << QVariantMap{{version, 2}, {v2List, QByteArray("[{")}} << QStringList();
    QTest::newRow("unknown version") << QVariantMap{
        {version, 3}, {v2List, QByteArray(R"([{"data":"1","id":"a","type":"UserChat"}])")}}
                                     << QStringList();
}

void TestTabPageManager::storedForms()
{
    QFETCH(QVariantMap, stored);
    QFETCH(QStringList, expected);
    {
        Settings settings(Settings::ProfileScope);
        for (auto it = stored.cbegin(); it != stored.cend(); ++it)
            settings.setValue(it.key(), it.value());
    }
    QList<TabPageSettingData> pages{TabPageSettingData{QStringLiteral("kept"), 100, QString(), false, false}};
    TabPageSettingManager::restore(pages);
    QStringList actual;
    for (const TabPageSettingData &page : pages.mid(1))
        actual << QStringLiteral("%1|%2|%3|%4|%5")
                      .arg(page.id)
                      .arg(page.pageType)
                      .arg(page.data)
                      .arg(int(page.pinned))
                      .arg(int(page.active));
    QCOMPARE(actual, expected);
    QCOMPARE(pages.first().id, QStringLiteral("kept"));
}

void TestTabPageManager::savedForm()
{
    TabPageSettingManager::save({{QStringLiteral("UserChatTabId1"), cUserChat, QStringLiteral("1"), true, false},
                                 {QString(), cUserChat, QStringLiteral("2"), false, true},
                                 {QStringLiteral("x"), 0, QStringLiteral("3"), false, true},
                                 {QStringLiteral("CallLogTabIdlog"), cCallLog, QStringLiteral("log"), false, true}});
    Settings settings(Settings::ProfileScope);
    QCOMPARE(settings.value(QStringLiteral("UI/FullModeContentView/version")).toInt(), 2);
    QCOMPARE(settings.value(QStringLiteral("UI/FullModeContentView/v2/pages")).toByteArray(),
             QByteArray(R"([{"data":"1","id":"UserChatTabId1","pinned":true,"type":"UserChat"},)"
                        R"({"data":"log","id":"CallLogTabIdlog","pinned":false,"type":"CallLog"}])"));
    QCOMPARE(settings.value(QStringLiteral("UI/FullModeContentView/v2/activePage")).toString(),
             QStringLiteral("CallLogTabIdlog"));
}

void TestTabPageManager::contentViewStoresTabsWhenDestroyed()
{
    context->setReady(true);
    auto *view = new FullModeContentView;
    view->setContext(context);
    view->tabPageManager()->showTabPage(request(cCallLog, QStringLiteral("log")));
    delete view;
    QList<TabPageSettingData> stored;
    TabPageSettingManager::restore(stored);
    QCOMPARE(stored.size(), 1);
    QCOMPARE(stored.first().id, QStringLiteral("CallLogTabIdlog"));
    QVERIFY(stored.first().active);
}

void TestTabPageManager::compositeStacksTabPages()
{
    TabPageFactory::registerKind(4, {QStringLiteral("UnknownNumber"),
                                     [](int type) { return new CompositeTabPage(makePage(type, true)); }, {}});
    auto *composite = static_cast<CompositeTabPage *>(manager->showTabPage(request(4, QStringLiteral("+4930"))));
    QVERIFY(composite);
    AbstractTabPage *root = composite->tabPages().first();
    root->setTabTitle(QStringLiteral("+49 30"));
    QCOMPARE(tabTextOf(composite), QStringLiteral("+49 30"));

    composite->pushTabPage(request(cCallLog, QStringLiteral("calls")), QVariant());
    QCOMPARE(composite->tabPages().size(), 2);
    AbstractTabPage *child = composite->tabPages().last();
    QVERIFY(composite->isAncestorOf(innerOf(child)));
    child->setTabTitle(QStringLiteral("not the tab's"));
    QCOMPARE(tabTextOf(composite), QStringLiteral("+49 30"));

    // The composite pins through its root.
    manager->pinPageByTab(manager->indexOf(composite), true);
    QVERIFY(root->isPinned());
    QVERIFY(composite->isPinned());

    // A page over the root is replaced and closed inside the composite.
    static_cast<TabPage *>(child)->requestReplace(request(cGroupChat, QStringLiteral("g")));
    QCOMPARE(composite->tabPages().size(), 2);
    QCOMPARE(composite->tabPages().last()->type(), cGroupChat);
    composite->tabPages().last()->close(0);
    QCOMPARE(composite->tabPages().size(), 1);
    QCOMPARE(tabs->count(), 1);

    // The root's close closes the whole tab.
    manager->pinPageByTab(0, false);
    root->close(0);
    QCOMPARE(tabs->count(), 0);
    TabPageFactory::registerKind(4, {});
}


void TestTabPageManager::callActivationBringsCallPageForward()
{
    QStandardItemModel calls(2, 1);
    FakeCallActivator activator;
    context->activationBridge = UiActivationBridge::instance();
    context->callActivator = &activator;
    context->callIndexes = [&calls](int type, const QString &key) {
        QModelIndexList result;
        if (type == cCallLog && key == QLatin1String("b"))
            result << calls.index(0, 0) << calls.index(1, 0);
        return result;
    };
    manager->setContext(context);
    manager->showTabPage(request(cCallLog, QStringLiteral("a")));
    AbstractTabPage *second = manager->showTabPage(request(cCallLog, QStringLiteral("b")));
    AbstractTabPage *first = manager->page(QStringLiteral("CallLogTabIda"));
    QVERIFY(first);
    QCOMPARE(manager->selectedPage(), second);

    // A call of the first party connects: its tab comes to the front with
    // the call.
    emit activator.activateRequested(PageData(PageType(cCallLog), QStringLiteral("a")), QVariant(7));
    QCOMPARE(manager->selectedPage(), first);
    QCOMPARE(first->extraData(), QVariant(7));
    // An update hands an open page its call without selecting it, and opens
    // nothing for a party without a tab.
    emit activator.updateRequested(PageData(PageType(cCallLog), QStringLiteral("b")), QVariant(8));
    QCOMPARE(manager->selectedPage(), first);
    QCOMPARE(second->extraData(), QVariant(8));
    emit activator.updateRequested(PageData(PageType(cCallLog), QStringLiteral("c")), QVariant(9));
    QCOMPARE(tabs->count(), 2);

    // A page shown by any other view gets the calls of its party.
    UiActivationBridge::instance()->showPage(request(cCallLog, QStringLiteral("b")));
    QCOMPARE(manager->selectedPage(), second);
    const QModelIndexList indexes = second->extraData().value<QModelIndexList>();
    QCOMPARE(indexes.size(), 2);
    QCOMPARE(indexes.first(), calls.index(0, 0));
}

VESTO_TEST_MAIN(TestTabPageManager)
#include "tst_tabpagemanager.moc"
