#include "support/testmain.h"

#include "ui/pages/extended/extendedpagefactory.h"
#include "ui/pages/extended/extendedpagelayout.h"
#include "ui/pages/extended/extrarowitemwidget.h"
#include "ui/pages/page/pagedata.h"
#include "ui/widgets/stackedwidget.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QStackedWidget>

namespace {

class PlainPage : public Page
{
public:
    explicit PlainPage(PageType type, PageLayout *layout = nullptr)
        : Page(new PagePrivate(type, layout), nullptr)
    {
    }
    QVariant data() const override { return value; }
    void setData(const QVariant &data) override { value = data; }
    QVariant value;
};

// The pages a feature would register, marked by the class that built them.
void registerClass(const QString &className, PageType type)
{
    PageFactory::registerPageClass(className, [className, type]() -> Page * {
        auto *page = new PlainPage(type);
        page->setProperty("builtAs", className);
        return page;
    });
}

} // namespace

class TestExtendedPage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void factoryPicksFullModeClass_data();
    void factoryPicksFullModeClass();
    void layoutPlacesContentBesideStack();
    void replacedContentLeavesBody();
    void stackedBodyOnAndOff();
    void stackedPageBuildsCommonPages();
    void showHideScope();
    void extraRowIsThirtyHigh();
};

void TestExtendedPage::initTestCase()
{
    registerPageTypes();
    registerClass(QStringLiteral("ExtendedServiceInfoPage"), PageType::ServiceInfo);
    registerClass(QStringLiteral("ExtendedCallLogPage"), PageType::CallLog);
    registerClass(QStringLiteral("RecentPage"), PageType::Recent);
    registerClass(QStringLiteral("UserInfoPage"), PageType::UserInfo);
}

void TestExtendedPage::factoryPicksFullModeClass_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("builtAs");
    QTest::newRow("service info") << int(PageType::ServiceInfo) << "ExtendedServiceInfoPage";
    QTest::newRow("conference info shares it") << int(PageType::ConferenceInfo) << "ExtendedServiceInfoPage";
    QTest::newRow("call log") << int(PageType::CallLog) << "ExtendedCallLogPage";
    QTest::newRow("no full-mode row: common class") << int(PageType::Recent) << "RecentPage";
    QTest::newRow("full-mode class missing") << int(PageType::UserChat) << "";
    QTest::newRow("invalid") << int(PageType::Invalid) << "";
}

void TestExtendedPage::factoryPicksFullModeClass()
{
    QFETCH(int, type);
    QFETCH(QString, builtAs);
    std::unique_ptr<Page> page(ExtendedPageFactory().createPage(PageType(type)));
    if (builtAs.isEmpty()) {
        QVERIFY(!page);
        return;
    }
    QVERIFY(page);
    QCOMPARE(page->property("builtAs").toString(), builtAs);
    QCOMPARE(page->parentWidget(), nullptr);
}

void TestExtendedPage::layoutPlacesContentBesideStack()
{
    auto *layout = new ExtendedPageLayout;
    PlainPage page(PageType::CallLog, layout);
    QCOMPARE(layout->page(), &page);
    QCOMPARE(layout->stackedPage()->width(), 333);
    QVERIFY(layout->stackedPage()->autoHide());
    QVERIFY(layout->stackedPage()->isActivatable());
    QCOMPARE(layout->bodyWidget()->objectName().contains(QStringLiteral("Body")), true);
    auto *content = new QLabel(QStringLiteral("content"));
    page.setContentWidget(content);
    auto *body = static_cast<QBoxLayout *>(layout->bodyWidget()->layout());
    QCOMPARE(body->indexOf(content), 0);
    QCOMPARE(body->indexOf(layout->stackedPage()), 1);
    QCOMPARE(content->parentWidget(), layout->bodyWidget());
    // Below the header stack.
    QVERIFY(layout->layout()->indexOf(layout->headerContainer()) < layout->layout()->indexOf(layout->bodyWidget()));

    page.resize(900, 500);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    // The empty stack hides itself: the content takes the whole width.
    QTRY_VERIFY(layout->stackedPage()->isHidden());
    auto *pushed = new PlainPage(PageType::UserInfo);
    layout->stackedPage()->addPage(pushed, false);
    QTRY_VERIFY(layout->stackedPage()->isVisible());
    QTRY_COMPARE(layout->stackedPage()->geometry().right(), layout->bodyWidget()->width() - 1);
    QVERIFY(content->geometry().right() < layout->stackedPage()->geometry().left());
}

void TestExtendedPage::replacedContentLeavesBody()
{
    auto *layout = new ExtendedPageLayout;
    PlainPage page(PageType::CallLog, layout);
    auto *first = new QLabel(QStringLiteral("first"));
    auto *second = new QLabel(QStringLiteral("second"));
    page.setContentWidget(first);
    page.setContentWidget(second);
    auto *body = static_cast<QBoxLayout *>(layout->bodyWidget()->layout());
    QCOMPARE(body->indexOf(first), -1);
    QCOMPARE(body->indexOf(second), 0);
    QCOMPARE(body->count(), 2);
    delete first;
}

void TestExtendedPage::stackedBodyOnAndOff()
{
    auto *layout = new ExtendedPageLayout;
    PlainPage page(PageType::CallLog, layout);
    QBoxLayout *main = layout->layout();
    const int place = main->indexOf(layout->bodyWidget());
    layout->setStackedBodyEnabled(true);
    QPointer<QStackedWidget> stack = layout->stackedBodyWidget();
    QVERIFY(stack);
    layout->setStackedBodyEnabled(true);
    QCOMPARE(layout->stackedBodyWidget(), stack.data());
    QCOMPARE(main->indexOf(stack), place);
    QCOMPARE(stack->indexOf(layout->bodyWidget()), 0);
    layout->setStackedBodyEnabled(false);
    QCOMPARE(layout->stackedBodyWidget(), nullptr);
    QCOMPARE(main->indexOf(layout->bodyWidget()), place);
    QCOMPARE(layout->bodyWidget()->parentWidget(), &page);
    QTRY_VERIFY(!stack);
    layout->setStackedBodyEnabled(true);
    QVERIFY(layout->stackedBodyWidget());
}

void TestExtendedPage::stackedPageBuildsCommonPages()
{
    // Pages pushed into the stack come from the common factory, never the
    // full-mode one.
    auto *layout = new ExtendedPageLayout;
    PlainPage page(PageType::CallLog, layout);
    StackedPageDelegate *delegate = layout->stackedPage()->delegate();
    QVERIFY(delegate);
    delegate->addPage(PageData(PageType::UserInfo, QStringLiteral("u1")), false);
    QCOMPARE(layout->stackedPage()->pageCount(), 1);
    QCOMPARE(layout->stackedPage()->pageAt(0)->property("builtAs").toString(), QStringLiteral("UserInfoPage"));
    QCOMPARE(PageCompareTools::getData(layout->stackedPage()->pageAt(0)),
             PageData(PageType::UserInfo, QStringLiteral("u1")));
}

void TestExtendedPage::showHideScope()
{
    QWidget window;
    auto *child = new QLabel(&window);
    window.show();
    child->hide();
    {
        WidgetShowHide scope(true, child);
        QVERIFY(child->isVisible());
    }
    QVERIFY(child->isVisible());
    {
        WidgetShowHide scope(false, child);
        QVERIFY(child->isVisible());
    }
    QVERIFY(child->isHidden());
}

void TestExtendedPage::extraRowIsThirtyHigh()
{
    ExtraRowItemWidget row(new ItemViewNamedItemWidgetData, nullptr);
    row.setName(QStringLiteral("+49 30 1234 (mobile)"));
    QCOMPARE(row.sizeHint().height(), 30);
    QVERIFY(row.sizeHint().width() > 62);
    QCOMPARE(row.layout()->contentsMargins(), QMargins(62, 0, 16, 0));
    QCOMPARE(row.layout()->spacing(), 8);
}

VESTO_TEST_MAIN(TestExtendedPage)
#include "tst_extendedpage.moc"
