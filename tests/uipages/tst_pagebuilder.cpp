#include "support/testmain.h"

#include "ui/pages/page/page.h"
#include "ui/pages/page/pagebuilder.h"
#include "ui/pages/page/pagefactory.h"
#include "ui/pages/page/pageheader.h"
#include "ui/widgets/abstractbutton.h"
#include "ui/widgets/menubutton.h"

#include <QBoxLayout>
#include <QLabel>

namespace {

// A page of any kind with a header and a laid-out content widget, as the
// feature pages build themselves.
class KindPage : public Page
{
public:
    explicit KindPage(PageType type)
        : Page(new PagePrivate(type), nullptr)
    {
        setHeader(new PageHeader(this));
        auto *content = new QWidget(this);
        auto *layout = new QVBoxLayout(content);
        layout->setContentsMargins(1, 1, 1, 1);
        layout->setSpacing(1);
        setContentWidget(content);
    }
};

// Builds every kind as a KindPage, whatever the kind's own class.
class AnyKindFactory : public PageFactory
{
public:
    Page *createPage(PageType type) const override { return new KindPage(type); }
};

QList<int> sides(const QMargins &m)
{
    return {m.left(), m.top(), m.right(), m.bottom()};
}

} // namespace

class TestPageBuilder : public QObject
{
    Q_OBJECT

private slots:
    void contentByKind_data();
    void contentByKind();
    void headerMeasures();
    void detailsPagesKeepTheirHeader();
    void observersFollowTheme();
};

void TestPageBuilder::contentByKind_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QList<int>>("margins");
    QTest::addColumn<int>("spacing");
    QTest::addColumn<int>("minimumWidth");
    const QList<int> untouched{1, 1, 1, 1};
    QTest::newRow("chat: width only") << int(PageType::UserChat) << untouched << 1 << 333;
    QTest::newRow("editor without side margins") << int(PageType::AddCall) << QList<int>{0, 12, 0, 12} << 14 << 0;
    QTest::newRow("files") << int(PageType::GroupChatFile) << QList<int>{0, 12, 0, 0} << 4 << 0;
    QTest::newRow("own info") << int(PageType::CurrentUserInfo) << QList<int>{6, 12, 6, 12} << 14 << 0;
    QTest::newRow("applied unchanged") << int(PageType::Keypad) << QList<int>{16, 12, 16, 12} << 14 << 0;
    QTest::newRow("other kinds untouched") << int(PageType::Recent) << untouched << 1 << 0;
    QTest::newRow("low kinds applied") << int(PageType::UnknownNumberInfo) << QList<int>{16, 12, 16, 12} << 14 << 0;
}

void TestPageBuilder::contentByKind()
{
    QFETCH(int, type);
    QFETCH(QList<int>, margins);
    QFETCH(int, spacing);
    QFETCH(int, minimumWidth);
    QWidget parent;
    CommonPageBuilder builder(new AnyKindFactory);
    Page *page = builder.build(PageType(type), &parent);
    QVERIFY(page);
    QCOMPARE(page->parentWidget(), &parent);
    QLayout *layout = page->contentWidget()->layout();
    QCOMPARE(sides(layout->contentsMargins()), margins);
    QCOMPARE(layout->spacing(), spacing);
    QCOMPARE(page->contentWidget()->minimumWidth(), minimumWidth);
}

void TestPageBuilder::headerMeasures()
{
    ExtendedPageBuilder builder(new AnyKindFactory);
    builder.setHeaderButtonSize(QSize(19, 19)).setHeaderButtonEnabled(CommonActionType::Close, true);
    std::unique_ptr<Page> page(builder.build(PageType::UserChat, nullptr));
    PageHeader *header = page->header();
    QCOMPARE(sides(header->headerLayout()->contentsMargins()), (QList<int>{20, 8, 20, 8}));
    QVERIFY(header->sizeHint().height() >= 60);
    QCOMPARE(header->controlButtonSize(), QSize(19, 19));
    QVERIFY(header->controlButton(CommonActionType::Close));
    QCOMPARE(sides(page->QWidget::layout()->contentsMargins()), (QList<int>{0, 0, 0, 0}));
    QCOMPARE(page->contentWidget()->minimumWidth(), 333);

    PageBuilder plain(nullptr);
    QVERIFY(!plain.build(PageType::UserChat, nullptr));
    PageBuilder unregistered;
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("is not available"));
    QVERIFY(!unregistered.build(PageType::Recent, nullptr));
}

void TestPageBuilder::detailsPagesKeepTheirHeader()
{
    CommonPageBuilder builder(new AnyKindFactory);
    std::unique_ptr<Page> page(builder.build(PageType::UserCallLogDetails, nullptr));
    QCOMPARE(sides(page->header()->headerLayout()->contentsMargins()), (QList<int>{12, 6, 12, 6}));
}

void TestPageBuilder::observersFollowTheme()
{
    PageHeader header;
    auto *button = new IconButton(&header);
    header.insertButton(PageHeader::Right, 0, button);
    auto *manager = new PageHeaderButtonManager(button, &header);
    QList<int> asked;
    manager->setIconDataGetter([&asked](IconTheme theme) {
        asked << int(theme);
        return IconData();
    });
    QCOMPARE(asked, QList<int>{int(IconTheme::Default)});
    header.setHeaderTheme(PageHeader::Theme::HighlightDark);
    QCOMPARE(asked.last(), int(IconTheme::Alternative));
    QCOMPARE(button->keyboardFocusBorder().brush.color(), QColor(0x16, 0xa8, 0x49));
    QCOMPARE(header.findObserver(button), manager);

    auto *label = new QLabel(&header);
    auto *labelManager = new PageHeaderLabelManager(label, &header);
    QPixmap dot(8, 8);
    dot.fill(Qt::red);
    labelManager->setIcon(QIcon(dot));
    labelManager->setIconSize(QSize(8, 8));
    QVERIFY(!label->pixmap(Qt::ReturnByValue).isNull());

    // An observer goes with its target.
    delete label;
    QVERIFY(!header.findObserver(label));
    header.removeButton(button);
    QVERIFY(!header.findObserver(button));
}

VESTO_TEST_MAIN(TestPageBuilder)
#include "tst_pagebuilder.moc"
