#include "support/testmain.h"

#include "ui/pages/compound/compoundpage.h"
#include "ui/pages/compound/stackedpage.h"
#include "ui/pages/page/pagedata.h"
#include "ui/pages/page/pagefactory.h"
#include "ui/widgets/stackedwidget.h"

#include <QLabel>
#include <QPointer>
#include <QSignalSpy>

namespace {

class SubPage : public Page
{
public:
    explicit SubPage(PageType type = PageType::UserChat, QWidget *parent = nullptr)
        : Page(new PagePrivate(type), parent)
    {
    }
    void save() override { log << QStringLiteral("save"); }
    void restore() override { log << QStringLiteral("restore"); }
    void setData(const QVariant &data) override { value = data; }
    QVariant data() const override { return value; }
    QVariant value;
    QStringList log;
};

// Records the page signals of a compound page as "name index".
QStringList *record(CompoundPage *page, QObject *guard)
{
    auto *log = new QStringList;
    QObject::connect(guard, &QObject::destroyed, [log] { delete log; });
    QObject::connect(page, &CompoundPage::pageAboutToBeInserted, guard,
                     [log](Page *p, int i) { *log << QStringLiteral("aboutIn %1 %2").arg(p->objectName()).arg(i); });
    QObject::connect(page, &CompoundPage::pageInserted, guard,
                     [log](Page *p, int i) { *log << QStringLiteral("in %1 %2").arg(p->objectName()).arg(i); });
    QObject::connect(page, &CompoundPage::pageAboutToBeRemoved, guard,
                     [log](Page *p, int i) { *log << QStringLiteral("aboutOut %1 %2").arg(p->objectName()).arg(i); });
    QObject::connect(page, &CompoundPage::pageRemoved, guard,
                     [log](Page *p, int i) { *log << QStringLiteral("out %1 %2").arg(p->objectName()).arg(i); });
    return log;
}

SubPage *named(const QString &name, QWidget *parent = nullptr)
{
    auto *page = new SubPage(PageType::UserChat, parent);
    page->setObjectName(name);
    return page;
}

PageProvider *countingProvider(int *created)
{
    auto *provider = new PageProvider(nullptr);
    provider->setFactory(new PageProviderExpressionFactory([created](const PageData &data) -> Page * {
        ++*created;
        auto *page = new SubPage(data.type);
        page->setObjectName(data.data.toString());
        return page;
    }));
    return provider;
}

} // namespace

class TestCompoundPages : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { registerPageTypes(); }
    void listInsertClampsAndOrders();
    void removeIfTakesFirstMatchOnly();
    void replaceKeepsPosition();
    void subPageLifeOrder();
    void autoHideFollowsCount();
    void sharedExpandedState();
    void closeRequestHandsPageBack();
    void replaceRequestGoesThroughDelegate();
    void providingListener();
    void stackedClosePolicy();
    void stackedBackAndClose();
    void stackedAddRootPage();
    void stackedAutoHide();
    void stackedDelegateNeedsStackedPage();
    void simpleStackedCurrentPage();
    void stackedHeaderLayout();
    void expandableListLimitAndPlaceholder();
};

void TestCompoundPages::listInsertClampsAndOrders()
{
    SimpleStackedPage page(nullptr);
    QObject guard;
    QStringList *log = record(&page, &guard);
    SubPage *a = named("a", &page);
    SubPage *b = named("b", &page);
    SubPage *c = named("c", &page);
    page.insertPage(-5, a, false);
    QCOMPARE(page.pageAt(0), a);
    page.addPage(b, false);
    page.insertPage(99, c, false);
    QCOMPARE(page.pageIndex(c), 2);
    QCOMPARE(log->last(), QStringLiteral("in c 2"));
    SubPage *d = named("d", &page);
    page.insertPage(0, d, false);
    QCOMPARE(page.pages(), (QList<Page *>{d, a, b, c}));
    // A page already inside, or null, is ignored.
    log->clear();
    page.addPage(a, false);
    page.addPage(nullptr, false);
    QVERIFY(log->isEmpty());
    QCOMPARE(page.pageCount(), 4);
    QCOMPARE(page.pageAt(4), nullptr);
    QCOMPARE(page.pageAt(-1), nullptr);
    QCOMPARE(page.pageIndexIf([](Page *) { return false; }), -1);
}

void TestCompoundPages::removeIfTakesFirstMatchOnly()
{
    SimpleStackedPage page(nullptr);
    SubPage *a = named("a", &page);
    auto *dial = new SubPage(PageType::Dial, &page);
    auto *dial2 = new SubPage(PageType::Dial, &page);
    for (Page *p : {static_cast<Page *>(a), static_cast<Page *>(dial), static_cast<Page *>(dial2)})
        page.addPage(p, false);
    QVERIFY(page.containsPageBy(PageType::Dial));
    page.removePageIf([](Page *p) { return p->type() == PageType::Dial; }, false);
    QCOMPARE(page.pages(), (QList<Page *>{a, dial2}));
    page.removePageBy(PageType::Dial, false);
    QCOMPARE(page.pages(), (QList<Page *>{a}));
    page.removePageAt(5, false);
    page.removePage(dial, false);
    QCOMPARE(page.pageCount(), 1);
}

void TestCompoundPages::replaceKeepsPosition()
{
    SimpleStackedPage page(nullptr);
    SubPage *a = named("a", &page);
    SubPage *b = named("b", &page);
    SubPage *c = named("c", &page);
    page.addPage(a, false);
    page.addPage(b, false);
    QObject guard;
    QStringList *log = record(&page, &guard);
    page.replacePage(b, b, false);
    page.replacePage(b, nullptr, false);
    page.replacePage(c, a, false); // c is no sub-page
    QVERIFY(log->isEmpty());
    page.replacePage(b, c, false);
    QCOMPARE(page.pages(), (QList<Page *>{a, c}));
    QCOMPARE(*log, (QStringList{"aboutOut b 1", "out b 1", "aboutIn c 1", "in c 1"}));
}

void TestCompoundPages::subPageLifeOrder()
{
    SimpleStackedPage page(nullptr);
    page.setActivatable(true);
    SubPage *a = named("a", &page);
    QObject guard;
    QStringList *log = record(&page, &guard);
    connect(&page, &CompoundPage::pageAboutToBeInserted, &guard, [log, a] { *log << a->log; });
    connect(&page, &CompoundPage::pageInserted, &guard, [log, a] { *log << a->log; });
    page.addPage(a, false);
    // Announced before it is restored; restored before it is stored.
    QCOMPARE(*log, (QStringList{"aboutIn a 0", "in a 0", "restore"}));
    QVERIFY(a->isActivatable());
    a->log.clear();
    page.save();
    page.restore();
    QCOMPARE(a->log, (QStringList{"save", "restore"}));
    a->log.clear();
    page.removePage(a, false);
    QCOMPARE(a->log, QStringList{"save"});
    // The removed page no longer reaches the compound page.
    QSignalSpy removed(&page, &CompoundPage::pageRemoved);
    a->close(Back);
    QCOMPARE(removed.count(), 0);
}

void TestCompoundPages::autoHideFollowsCount()
{
    QWidget window;
    auto *page = new SimpleStackedPage(static_cast<CompoundPageDelegate *>(nullptr), &window);
    window.show();
    page->setAutoHide(true);
    QVERIFY(page->isHidden());
    SubPage *a = named("a", page);
    page->addPage(a, false);
    QVERIFY(page->isVisible());
    page->removePage(a, false);
    QVERIFY(page->isHidden());
    // Switching off leaves the page as it is.
    page->setAutoHide(false);
    QVERIFY(page->isHidden());
}

void TestCompoundPages::sharedExpandedState()
{
    SimpleStackedPage page(nullptr);
    page.setExpandable(true);
    SubPage *a = named("a", &page);
    SubPage *b = named("b", &page);
    page.addPage(a, false);
    page.addPage(b, false);
    QVERIFY(a->isExpandable() && b->isExpandable());
    a->setExpanded(false);
    QVERIFY(!page.stateFlagOn(Expanded));
    QVERIFY(!b->stateFlagOn(Expanded));
    b->setExpanded(true);
    QVERIFY(page.stateFlagOn(Expanded) && a->stateFlagOn(Expanded));
}

void TestCompoundPages::closeRequestHandsPageBack()
{
    int created = 0;
    auto *delegate = new CompoundPageDelegate(countingProvider(&created));
    SimpleStackedPage page(delegate);
    QCOMPARE(delegate->parent(), &page);
    QCOMPARE(delegate->page(), &page);
    QSignalSpy provided(delegate, &CompoundPageDelegate::pageProvided);
    delegate->addPage(PageData(PageType::UserChat, QStringLiteral("a")), false);
    delegate->insertPage(0, PageData(PageType::UserChat, QStringLiteral("b")), false);
    QCOMPARE(provided.count(), 2);
    QCOMPARE(page.pageCount(), 2);
    QPointer<Page> a = page.pageAt(1);
    QCOMPARE(a->objectName(), QStringLiteral("a"));
    a->close(Close);
    QCOMPARE(page.pageCount(), 1);
    // Without a page cache the provider frees the page for good.
    QTRY_VERIFY(!a);
    // A refused request adds nothing and tells nobody.
    delegate->provider()->setFilter(new PageProviderExpressionFilter([](const PageData &) { return false; }));
    delegate->addPage(PageData(PageType::UserChat, QStringLiteral("c")), false);
    QCOMPARE(provided.count(), 2);
    QCOMPARE(page.pageCount(), 1);
}

void TestCompoundPages::replaceRequestGoesThroughDelegate()
{
    class Replacing : public SubPage
    {
    public:
        void ask(const PageData &data) { emit replaceRequested(data, internalSignal()); }
    };
    int created = 0;
    auto *delegate = new CompoundPageDelegate(countingProvider(&created));
    SimpleStackedPage page(delegate);
    auto *first = new Replacing;
    first->setParent(&page);
    auto *other = new SubPage(PageType::UserChat, &page);
    page.addPage(other, false);
    page.addPage(first, false);
    first->ask(PageData(PageType::UserChat, QStringLiteral("next")));
    QCOMPARE(page.pageCount(), 2);
    QCOMPARE(page.pageAt(1)->objectName(), QStringLiteral("next"));

    // Without a delegate the request is dropped.
    SimpleStackedPage lone(nullptr);
    auto *second = new Replacing;
    second->setParent(&lone);
    lone.addPage(second, false);
    second->ask(PageData(PageType::UserChat, QStringLiteral("x")));
    QCOMPARE(lone.pageAt(0), second);
}

void TestCompoundPages::providingListener()
{
    int created = 0;
    auto *delegate = new CompoundPageDelegate(countingProvider(&created));
    auto *page = new SimpleStackedPage(delegate);
    SimpleStackedPage bare(nullptr);
    CompoundPageProvidingListener listener;
    QSignalSpy triggered(&listener, &CompoundPageProvidingListener::triggered);
    listener.startListen(page);
    listener.startListen(page);
    listener.startListen(&bare);
    QCOMPARE(listener.pages().size(), 2);
    delegate->addPage(PageData(PageType::UserChat, QStringLiteral("a")), false);
    QCOMPARE(triggered.count(), 1);
    listener.stopListen(page);
    delegate->addPage(PageData(PageType::UserChat, QStringLiteral("b")), false);
    QCOMPARE(triggered.count(), 1);
    listener.startListen(page);
    delete page;
    QCOMPARE(listener.pages(), (QList<CompoundPage *>{&bare}));
}

void TestCompoundPages::stackedClosePolicy()
{
    StackedPage page(new StackedPageDelegate);
    QCOMPARE(page.type(), PageType::Stacked);
    QVERIFY(!page.flagOn(CollapsibleContent));
    SubPage *root = named("root", &page);
    SubPage *second = named("second", &page);
    page.addPage(root, false);
    page.addPage(second, false);
    QCOMPARE(page.pages(), (QList<Page *>{root, second}));
    QCOMPARE(root->closePolicy(), PageClosePolicy(CloseButton));
    QCOMPARE(second->closePolicy(), PageClosePolicy(CloseButton | BackButton));
    page.setClosePolicy(StackedPage::RootBackButton | StackedPage::UpperCloseButton);
    QCOMPARE(root->closePolicy(), PageClosePolicy(BackButton));
    QCOMPARE(second->closePolicy(), PageClosePolicy(CloseButton | BackButton));
    page.setClosePolicy(14);
    // The root goes: the page below becomes the root and loses Back.
    page.removePage(root, false);
    QCOMPARE(page.pageAt(0), second);
    QCOMPARE(second->closePolicy(), PageClosePolicy(CloseButton));
    // A page inserted under the root makes the former root an upper page.
    SubPage *under = named("under", &page);
    page.insertPage(0, under, false);
    QCOMPARE(page.pages(), (QList<Page *>{under, second}));
    QCOMPARE(second->closePolicy(), PageClosePolicy(CloseButton | BackButton));
    QCOMPARE(under->closePolicy(), PageClosePolicy(CloseButton));
    QCOMPARE(page.pageIndexIf([](Page *) { return false; }), -1);
}

void TestCompoundPages::stackedBackAndClose()
{
    StackedPage page(new StackedPageDelegate);
    QObject guard;
    QStringList *log = record(&page, &guard);
    SubPage *root = named("root", &page);
    SubPage *second = named("second", &page);
    SubPage *third = named("third", &page);
    for (SubPage *p : {root, second, third})
        page.addPage(p, false);
    QCOMPARE(*log, (QStringList{"aboutIn root 0", "in root 0", "aboutIn second 1", "in second 1",
                                "aboutIn third 2", "in third 2"}));
    third->close(Back);
    QCOMPARE(page.pages(), (QList<Page *>{root, second}));
    second->close(Close);
    QCOMPARE(page.pageCount(), 0);
}

void TestCompoundPages::stackedAddRootPage()
{
    StackedPage page(new StackedPageDelegate);
    SubPage *a = named("a", &page);
    SubPage *b = named("b", &page);
    SubPage *c = named("c", &page);
    page.addRootPage(a, false);
    page.addPage(b, false);
    page.addPage(c, false);
    page.addRootPage(a, false);
    QCOMPARE(page.pages(), (QList<Page *>{a}));
    page.addPage(b, false);
    page.addPage(c, false);
    page.addRootPage(b, true);
    QCOMPARE(page.pages(), (QList<Page *>{b}));
    QCOMPARE(b->closePolicy(), PageClosePolicy(CloseButton));

    int created = 0;
    auto *delegate = new StackedPageDelegate(countingProvider(&created));
    StackedPage provided(delegate);
    QSignalSpy spy(delegate, &CompoundPageDelegate::pageProvided);
    delegate->addRootPage(PageData(PageType::UserChat, QStringLiteral("r1")), false);
    delegate->addRootPage(PageData(PageType::UserChat, QStringLiteral("r2")), false);
    QCOMPARE(provided.pageCount(), 1);
    QCOMPARE(provided.pageAt(0)->objectName(), QStringLiteral("r2"));
    QCOMPARE(spy.count(), 2);
}

void TestCompoundPages::stackedAutoHide()
{
    QWidget window;
    auto *page = new StackedPage(new StackedPageDelegate, &window);
    window.show();
    page->setAutoHide(true);
    QVERIFY(page->autoHide());
    QTRY_VERIFY(page->isHidden());
    SubPage *a = named("a", page);
    page->addPage(a, false);
    QTRY_VERIFY(page->isVisible());
    page->removePage(a, false);
    QTRY_VERIFY(page->isHidden());
    page->setAutoHide(false);
    QVERIFY(!page->autoHide());
}

void TestCompoundPages::stackedDelegateNeedsStackedPage()
{
    int created = 0;
    auto *delegate = new StackedPageDelegate(countingProvider(&created));
    SimpleStackedPage plain(delegate);
    QCOMPARE(delegate->page(), nullptr);
    delegate->addRootPage(PageData(PageType::UserChat, QStringLiteral("a")), false);
    QCOMPARE(created, 0);
    QCOMPARE(plain.pageCount(), 0);
}

void TestCompoundPages::simpleStackedCurrentPage()
{
    SimpleStackedPage page(nullptr);
    SubPage *a = named("a", &page);
    SubPage *b = named("b", &page);
    SubPage *c = named("c", &page);
    page.addPage(a, false);
    page.addPage(b, false);
    page.addPage(c, false);
    QSignalSpy current(&page, &SimpleStackedPage::currentPageChanged);
    page.setCurrentPage(b);
    QCOMPARE(page.currentPage(), b);
    QCOMPARE(current.count(), 1);
    SubPage outside;
    page.setCurrentPage(&outside);
    QCOMPARE(page.currentPage(), b);
    QCOMPARE(current.count(), 1);
    // Replacing keeps the shown position.
    SubPage *d = named("d", &page);
    page.replacePage(b, d, false);
    QCOMPARE(page.currentPage(), d);
    // The current page leaves last.
    QStringList order;
    connect(&page, &CompoundPage::pageRemoved, this, [&order](Page *p) { order << p->objectName(); });
    page.removePages(false);
    QCOMPARE(order.last(), QStringLiteral("d"));
    QCOMPARE(page.pageCount(), 0);
}

void TestCompoundPages::stackedHeaderLayout()
{
    auto *layout = new StackedHeaderPageLayout;
    QWidget host;
    host.setLayout(layout->layout());
    layout->setParent(&host);
    QVERIFY(layout->headerContainer()->autoHide());
    auto *own = new QLabel(QStringLiteral("own"), &host);
    layout->setHeader(own);
    QCOMPARE(layout->topHeader(), own);
    QVERIFY(layout->isRootHeader());
    auto *pushed = new QLabel(QStringLiteral("pushed"), &host);
    layout->pushHeader(pushed);
    QCOMPARE(layout->topHeader(), pushed);
    QVERIFY(!layout->isRootHeader());
    layout->popHeader(own);
    layout->popHeader(nullptr);
    QCOMPARE(layout->headerContainer()->count(), 2);
    layout->popHeader(pushed);
    QVERIFY(layout->isRootHeader());
    layout->setHeader(nullptr);
    QCOMPARE(layout->headerContainer()->count(), 0);
}

void TestCompoundPages::expandableListLimitAndPlaceholder()
{
    ExpandableListPage list(nullptr);
    QCOMPARE(list.type(), PageType::ExpandableList);
    QVERIFY(list.isExpandable());
    list.resize(300, 600);
    list.show();
    QList<SubPage *> pages;
    for (const char *name : {"a", "b", "c", "d"}) {
        SubPage *page = named(QString::fromLatin1(name), &list);
        page->setContentWidget(new QLabel(QString::fromLatin1(name), page));
        pages << page;
        list.addPage(page, false);
        QCOMPARE(page->closePolicy(), PageClosePolicy(CloseButton));
    }
    // At most three stay expanded.
    int expanded = 0;
    for (SubPage *page : pages)
        expanded += page->stateFlagOn(Expanded);
    QCOMPARE(expanded, 3);
    QVERIFY(list.placeholderWidget()->isHidden());

    // Adding a contained page expands it instead.
    SubPage *collapsed = nullptr;
    for (SubPage *page : pages) {
        if (!page->stateFlagOn(Expanded))
            collapsed = page;
    }
    QVERIFY(collapsed);
    list.addPage(collapsed, false);
    QCOMPARE(list.pageCount(), 4);
    QVERIFY(collapsed->stateFlagOn(Expanded));

    // With everything collapsed the placeholder takes the free space.
    for (SubPage *page : pages)
        page->setExpanded(false);
    QVERIFY(!list.placeholderWidget()->isHidden());
    pages.first()->setExpanded(true);
    QVERIFY(list.placeholderWidget()->isHidden());

    // A page inserted first stands first in the list's layout too.
    SubPage *top = named("top", &list);
    list.insertPage(0, top, false);
    QCOMPARE(list.pageAt(0), top);
    QVERIFY(top->parentWidget()->layout()->indexOf(top) == 0);
}

VESTO_TEST_MAIN(TestCompoundPages)
#include "tst_compoundpages.moc"
