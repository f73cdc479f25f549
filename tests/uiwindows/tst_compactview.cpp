#include "support/testmain.h"

#include "ui/pages/page/page.h"
#include "ui/pages/page/pagefactory.h"
#include "ui/widgets/stackedwidget.h"
#include "ui/windows/compactpagefactory.h"
#include "ui/windows/compactview.h"
#include "ui/windows/pagestackobject.h"

#include <QLabel>
#include <QSignalSpy>

namespace {

class StackPage : public Page
{
public:
    explicit StackPage(PageType type)
        : Page(new PagePrivate(type), nullptr)
    {
    }
    QVariant data() const override { return value; }
    void setData(const QVariant &data) override { value = data; }
    QVariant value;
};

} // namespace

class TestCompactView : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void fullModeSendsTabKindsToTabs();
    void selectingCompactPagePopsStack();
    void miniModeStacksEveryKind();
};

void TestCompactView::initTestCase()
{
    registerPageTypes();
    PageFactory::registerPageClass(QStringLiteral("CreateContactPage"),
                                   [] { return new StackPage(PageType::AddContact); });
    PageFactory::registerPageClass(QStringLiteral("SpeedDialInfoPage"),
                                   [] { return new StackPage(PageType::SpeedDialInfo); });
    for (int type : {int(PageType::Contact), int(PageType::Buddy)})
        CompactPageFactory::registerPage(type, [](QWidget *parent) { return new QLabel(parent); });
}

void TestCompactView::fullModeSendsTabKindsToTabs()
{
    FullModeCompactView view;
    QList<PageData> toTabs;
    view.setOpenInTab([&toTabs](const PageData &data) { toTabs << data; });
    view.resize(360, 600);
    view.show();
    QVERIFY(view.showPage(int(PageType::Contact)));

    // A tab kind asked of the column directly is left to the tab area.
    view.showPage(PageData(PageType::SpeedDialInfo, QStringLiteral("s1")));
    QCOMPARE(view.pageStack()->count(), 0);
    QVERIFY(toTabs.isEmpty());
    // Pushed from a compact page, it goes back as a tab request.
    view.pageStack()->pushPage(PageData(PageType::SpeedDialInfo, QStringLiteral("s2")));
    QCOMPARE(view.pageStack()->count(), 0);
    QCOMPARE(toTabs, QList<PageData>{PageData(PageType::SpeedDialInfo, QStringLiteral("s2"))});

    // A compact-only kind stacks over the compact page and covers it.
    QSignalSpy covered(&view, &CompactView::coveredChanged);
    view.showPage(PageData(PageType::AddContact));
    QTRY_COMPARE(view.pageStack()->count(), 1);
    QVERIFY(view.isCovered());
    QCOMPARE(covered.count(), 1);
    QVERIFY(!view.page(int(PageType::Contact))->isEnabled());
    QTRY_VERIFY(view.pageStack()->pageAt(0)->isActivatable());
}

void TestCompactView::selectingCompactPagePopsStack()
{
    FullModeCompactView view;
    view.resize(360, 600);
    view.show();
    view.showPage(int(PageType::Contact));
    view.showPage(PageData(PageType::AddContact));
    QTRY_COMPARE(view.pageStack()->count(), 1);
    QSignalSpy covered(&view, &CompactView::coveredChanged);
    QVERIFY(view.showPage(int(PageType::Buddy)));
    // At once, without waiting for an animation.
    QCOMPARE(view.pageStack()->count(), 0);
    QVERIFY(!view.isCovered());
    QCOMPARE(covered.count(), 1);
    QVERIFY(view.page(int(PageType::Buddy))->isEnabled());
    QCOMPARE(view.currentPageType(), int(PageType::Buddy));

    view.showPage(PageData(PageType::AddContact));
    QTRY_COMPARE(view.pageStack()->count(), 1);
    view.reset();
    QCOMPARE(view.pageStack()->count(), 0);
    QCOMPARE(view.page(int(PageType::Buddy)), nullptr);
}

void TestCompactView::miniModeStacksEveryKind()
{
    MiniModeCompactView view;
    view.resize(360, 600);
    view.show();
    view.showPage(int(PageType::Contact));
    view.showPage(PageData(PageType::SpeedDialInfo, QStringLiteral("s1")));
    QTRY_COMPARE(view.pageStack()->count(), 1);
    QCOMPARE(view.pageStack()->pageAt(0)->type(), PageType::SpeedDialInfo);
    // Pages over the compact page get Back, never Close.
    QVERIFY(view.pageStack()->pageAt(0)->closePolicy().testFlag(BackButton));
    QVERIFY(!view.pageStack()->pageAt(0)->closePolicy().testFlag(CloseButton));
}

VESTO_TEST_MAIN(TestCompactView)
#include "tst_compactview.moc"
