#include "support/testmain.h"

#include "ui/pages/page/page.h"
#include "ui/pages/page/pagedata.h"
#include "ui/pages/page/pagefactory.h"
#include "ui/widgets/stackedwidget.h"
#include "ui/windows/pagestackobject.h"

#include <QPointer>
#include <QSignalSpy>

namespace {

using namespace PageTypes;

class StackTestPage : public Page
{
public:
    StackTestPage(PageType type, QWidget *parent)
        : Page(new PagePrivate(type), parent)
    {
    }
    QVariant data() const override { return value; }
    void setData(const QVariant &data) override
    {
        value = data;
        ++dataCalls;
    }
    void reset() override
    {
        Page::reset();
        value = QVariant();
        ++resets;
    }
    void save() override { ++saves; }
    void restore() override { ++restores; }

    // A page asking its host, as its header's buttons do.
    void ask(PageCloseReason reason) { close(reason); }
    void askReplace(const PageData &data) { emit replaceRequested(data, internalSignal()); }

    QVariant value;
    int dataCalls = 0;
    int resets = 0;
    int saves = 0;
    int restores = 0;
};

// A stack whose factory counts the pages it builds; kinds listed in
// `refused` get no page.
struct StackFixture
{
    explicit StackFixture(PageStackObject::AcceptFunction accept = {})
        : stack(std::move(accept),
                [this](PageType type, PageStackObject *s) -> Page * {
                    if (refused.contains(type))
                        return nullptr;
                    ++built;
                    return new StackTestPage(type, s->widget());
                },
                nullptr)
    {
        host.reset(stack.widget());
        host->resize(300, 400);
    }

    StackTestPage *at(int index) const { return static_cast<StackTestPage *>(stack.pageAt(index)); }
    StackTestPage *push(PageType type, const QString &value)
    {
        stack.pushPage(PageData(type, value), false);
        return at(stack.count() - 1);
    }

    int built = 0;
    QList<PageType> refused;
    PageStackObject stack;
    std::unique_ptr<StackedWidget> host;
};

} // namespace

class TestPageStackObject : public QObject
{
    Q_OBJECT
private slots:
    void samePageDataGivesSamePage()
    {
        StackFixture f;
        StackTestPage *first = f.push(UserChat, "anna");
        QVERIFY(first);
        QSignalSpy started(&f.stack, &PageStackObject::pagePushingStarted);
        QSignalSpy pushed(&f.stack, &PageStackObject::pagePushed);
        QCOMPARE(f.push(UserChat, "anna"), first);
        QCOMPARE(f.stack.count(), 1);
        QCOMPARE(first->dataCalls, 2);
        QCOMPARE(started.count(), 0);
        QCOMPARE(pushed.count(), 0);
        QCOMPARE(f.built, 1);

        // A page under another one moves back to the top.
        StackTestPage *other = f.push(UserChat, "bert");
        QVERIFY(other != first);
        QCOMPARE(f.push(UserChat, "anna"), first);
        QCOMPARE(f.stack.count(), 2);
        QCOMPARE(f.stack.pageAt(0), other);
        QCOMPARE(first->value.toString(), QStringLiteral("anna"));
    }

    void fourthDataOfAKindReusesTheOldestPage()
    {
        StackFixture f;
        StackTestPage *a = f.push(UserChat, "a");
        f.push(UserChat, "b");
        f.push(UserChat, "c");
        QCOMPARE(f.built, 3);
        QCOMPARE(f.push(UserChat, "d"), a);
        QCOMPARE(f.built, 3);
        QCOMPARE(a->value.toString(), QStringLiteral("d"));
        // "a" is no longer cached: asking for it takes the next oldest page.
        StackTestPage *again = f.push(UserChat, "a");
        QVERIFY(again != a);
        QCOMPARE(f.built, 3);
        // Another kind has its own three.
        QVERIFY(f.push(GroupChat, "g") != nullptr);
        QCOMPARE(f.built, 4);
        QVERIFY(f.stack.contains(GroupChat));
        QVERIFY(!f.stack.contains(LocalUserInfo));
    }

    void poppedPagesAreReusedAndTheEleventhFreesTheOldest()
    {
        StackFixture f;
        const QList<PageType> kinds{UserChat, GroupChat, LocalUserInfo, UnknownNumber};
        QList<QPointer<StackTestPage>> pages;
        for (int i = 0; i < 11; ++i)
            pages << f.push(kinds.at(i / 3), QString::number(i));
        QCOMPARE(f.built, 11);
        QSignalSpy popped(&f.stack, &PageStackObject::pagePopped);
        f.stack.popPages(false);
        QCOMPARE(f.stack.count(), 0);
        QCOMPARE(popped.count(), 11);
        for (PageType kind : kinds)
            QVERIFY(!f.stack.contains(kind));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Popped top first: the top page is the oldest released one and the
        // one beyond ten.
        QVERIFY(!pages.at(10));
        for (int i = 0; i < 10; ++i) {
            QVERIFY(pages.at(i));
            QCOMPARE(pages.at(i)->resets, 1);
            QVERIFY(pages.at(i)->saves >= 1);
        }

        // The same kind comes back as the oldest released page of it.
        StackTestPage *back = f.push(UnknownNumber, "x");
        QCOMPARE(back, pages.at(9).data());
        QCOMPARE(f.built, 11);
        QCOMPARE(f.push(UserChat, "y"), pages.at(2).data());
        QCOMPARE(f.built, 11);
    }

    void rootPageRequests()
    {
        StackFixture f;
        f.stack.pushRootPage(PageData(UserChat, "root"), false);
        StackTestPage *root = f.at(0);
        QVERIFY(root);
        f.push(GroupChat, "g1");
        f.push(GroupChat, "g2");
        QCOMPARE(f.stack.count(), 3);

        // The root asked again: everything over it goes, nothing is pushed.
        QSignalSpy started(&f.stack, &PageStackObject::pagePushingStarted);
        f.stack.pushRootPage(PageData(UserChat, "root"), false);
        QCOMPARE(f.stack.count(), 1);
        QCOMPARE(f.stack.pageAt(0), root);
        QCOMPARE(started.count(), 0);

        // A page from inside the stack becomes the only page, with its data.
        StackTestPage *g = f.push(GroupChat, "g3");
        f.push(GroupChat, "g4");
        f.stack.pushRootPage(PageData(GroupChat, "g3"), false);
        QCOMPARE(f.stack.count(), 1);
        QCOMPARE(f.stack.pageAt(0), g);
        QCOMPARE(g->value.toString(), QStringLiteral("g3"));
        QVERIFY(f.stack.contains(GroupChat));
        // It is neither released nor rebuilt: another kind gets a new page.
        const int built = f.built;
        QVERIFY(f.push(GroupChat, "g5") != g);
        QCOMPARE(f.built, built);
        QCOMPARE(f.stack.count(), 2);
        QCOMPARE(f.stack.pageAt(0), g);
    }

    void pagesAskingToCloseOrGoBack()
    {
        StackFixture f;
        StackTestPage *root = f.push(UserChat, "r");
        StackTestPage *middle = f.push(GroupChat, "m");
        StackTestPage *top = f.push(LocalUserInfo, "t");
        QSignalSpy removed(&f.stack, &PageStackObject::pageRemoved);
        middle->ask(PageCloseReason::Back);
        QCOMPARE(removed.count(), 1);
        QCOMPARE(f.stack.count(), 2);
        QCOMPARE(f.stack.pageAt(1), top);
        QVERIFY(!f.stack.contains(GroupChat));
        // A page that left the stack no longer reaches it.
        middle->ask(PageCloseReason::Close);
        QCOMPARE(f.stack.count(), 2);

        top->ask(PageCloseReason::Close);
        QTRY_COMPARE(f.stack.layoutCount(), 0);
        QCOMPARE(f.stack.count(), 0);
        QVERIFY(root->resets >= 1);
    }

    void replaceRequestSwapsThePage()
    {
        StackFixture f([](const PageData &d) { return d.data.toString() != QLatin1String("refused"); });
        f.push(UserChat, "r");
        StackTestPage *top = f.push(GroupChat, "a");
        top->askReplace(PageData(LocalUserInfo, "b"));
        QCOMPARE(f.stack.count(), 2);
        QCOMPARE(f.at(1)->type(), LocalUserInfo);
        QCOMPARE(f.at(1)->value.toString(), QStringLiteral("b"));
        // A refused replacement still removes the asking page.
        f.at(1)->askReplace(PageData(GroupChat, "refused"));
        QCOMPARE(f.stack.count(), 1);
    }

    void droppedRequests()
    {
        StackFixture f([](const PageData &d) { return d.data.toString() != QLatin1String("refused"); });
        f.refused << GroupChat;
        f.stack.pushPage(PageData(UserChat, "refused"), false);
        f.stack.pushPage(PageData(GroupChat, "x"), false);
        f.stack.pushPage(PageData(), false);
        f.stack.pushRootPage(PageData(UserChat, "refused"), false);
        QCOMPARE(f.stack.count(), 0);
        QCOMPARE(f.built, 0);
        QVERIFY(!f.stack.contains(GroupChat));
        f.push(UserChat, "a");
        f.stack.removePage(GroupChat, false);
        QCOMPARE(f.stack.count(), 1);
        f.stack.removePage(UserChat, false);
        QCOMPARE(f.stack.count(), 0);
    }

    void defaultFactoryBuildsRegisteredPageClasses()
    {
        PageFactory::registerPageClass(QStringLiteral("RecentPage"),
                                       [] { return new StackTestPage(Recent, nullptr); });
        PageStackObject stack;
        std::unique_ptr<StackedWidget> host(stack.widget());
        stack.pushPage(PageData(Recent), false);
        PageFactory::registerPageClass(QStringLiteral("RecentPage"), {});
        QCOMPARE(stack.count(), 1);
        QCOMPARE(stack.pageAt(0)->type(), Recent);
        QCOMPARE(stack.pageAt(0)->parentWidget(), stack.widget());
        // A kind whose class nobody registered gives no page.
        stack.pushPage(PageData(UserChat, "x"), false);
        QCOMPARE(stack.count(), 1);
    }

    void closeControlsFollowThePolicy_data()
    {
        QTest::addColumn<int>("policy");
        QTest::addColumn<int>("root");
        QTest::addColumn<int>("pushed");
        QTest::newRow("default") << 14 << int(CloseButton) << int(CloseButton | BackButton);
        QTest::newRow("compact") << 1 << int(BackButton) << int(BackButton);
        QTest::newRow("pushed close only") << 8 << 0 << int(CloseButton | BackButton);
        QTest::newRow("none") << 0 << 0 << int(BackButton);
        QTest::newRow("root back and close") << 3 << int(CloseButton | BackButton) << int(CloseButton | BackButton);
    }

    void closeControlsFollowThePolicy()
    {
        QFETCH(int, policy);
        QFETCH(int, root);
        QFETCH(int, pushed);
        StackFixture f;
        f.stack.setClosePolicy(PageStackObject::ClosePolicy(policy));
        StackTestPage *r = f.push(UserChat, "r");
        StackTestPage *p = f.push(GroupChat, "p");
        f.push(LocalUserInfo, "q");
        QCOMPARE(int(r->closePolicy()), root);
        QCOMPARE(int(p->closePolicy()), pushed);
        QCOMPARE(r->restores, 1);

        // Removing a page from inside the stack gives the root both controls
        // when it had Back, else neither.
        f.stack.removePage(p, false);
        QCOMPARE(f.stack.count(), 2);
        const int expected = (root & BackButton) ? int(CloseButton | BackButton) : 0;
        QCOMPARE(int(r->closePolicy()), expected);
    }
};

VESTO_TEST_MAIN(TestPageStackObject)
#include "tst_pagestackobject.moc"
