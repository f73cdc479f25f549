#include "support/testmain.h"

#include "ui/widgets/textlabel.h"
#include "ui/widgets/transparentwidget.h"
#include "ui/widgets/widgetwrapper.h"
#include "ui/core/handlers/qwidgetfocuschain.h"

#include <QGridLayout>
#include <QProxyStyle>

#include <QLineEdit>
#include <QStyle>

namespace {

QFont testFont(int pixelSize = 13)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(pixelSize);
    return font;
}

// The columns holding any dark pixel.
QPair<int, int> inkColumns(const QImage &image)
{
    int left = image.width();
    int right = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128) {
                left = qMin(left, x);
                right = qMax(right, x);
            }
    return {left, right};
}

QImage render(QWidget *widget)
{
    QImage image(widget->size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    widget->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

// Counts polish calls of the widgets it styles.
class CountingStyle : public QProxyStyle
{
public:
    mutable QStringList polished;
    void polish(QWidget *widget) override
    {
        polished << widget->objectName();
        QProxyStyle::polish(widget);
    }
    using QProxyStyle::polish;
};

const QString longText = QStringLiteral("A fairly long text that certainly does not fit into a narrow label");

} // namespace

class TestTextLabel : public QObject
{
    Q_OBJECT

private slots:
    void sizeHintsFollowTheFont()
    {
        TextLabel label;
        label.setFont(testFont());
        label.setText(QStringLiteral("Hello world"));
        const QFontMetrics metrics(testFont());
        QCOMPARE(label.sizeHint().width(), metrics.horizontalAdvance(QStringLiteral("Hello world")));
        QCOMPARE(label.sizeHint().height(), metrics.height());
        QCOMPARE(label.minimumSizeHint().width(), 25);
        label.setContentsMargins(2, 3, 4, 5);
        label.setTextMargins(QMargins(1, 1, 1, 1));
        QCOMPARE(label.sizeHint().width(), metrics.horizontalAdvance(QStringLiteral("Hello world")) + 8);
        QCOMPARE(label.minimumSizeHint().width(), 25 + 8);
        QCOMPARE(label.minimumSizeHint().height(), metrics.height() + 10);
    }

    void textChangedOnce()
    {
        TextLabel label;
        QSignalSpy spy(&label, &TextLabel::textChanged);
        label.setText(QStringLiteral("x"));
        label.setText(QStringLiteral("x"));
        QCOMPARE(spy.count(), 1);
    }

    void wrapping()
    {
        TextLabel label;
        label.setFont(testFont());
        label.setText(longText);
        QVERIFY(!label.hasHeightForWidth());
        label.setWrapMode(QTextOption::WordWrap);
        QVERIFY(label.hasHeightForWidth());
        QVERIFY(!label.testAttribute(Qt::WA_WState_OwnSizePolicy));
        const QFontMetrics metrics(testFont());
        const int width = metrics.horizontalAdvance(QStringLiteral("A fairly long text"));
        const int height = label.heightForWidth(width);
        QVERIFY(height >= 3 * metrics.height());
        QCOMPARE(height % metrics.height(), 0);
        QCOMPARE(label.heightForWidth(100000), metrics.height());

        // Set explicitly before: the wrap mode leaves the policy alone.
        TextLabel fixed;
        fixed.setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        fixed.setWrapMode(QTextOption::WordWrap);
        QVERIFY(!fixed.hasHeightForWidth());
    }

    void eliding_data()
    {
        QTest::addColumn<int>("mode");
        QTest::newRow("right") << int(Qt::ElideRight);
        QTest::newRow("left") << int(Qt::ElideLeft);
        QTest::newRow("middle") << int(Qt::ElideMiddle);
    }

    void eliding()
    {
        QFETCH(int, mode);
        TextLabel label;
        label.setFont(testFont());
        label.setText(longText);
        label.setElideMode(Qt::TextElideMode(mode));
        label.setDynamicToolTipEnabled(true);
        const int width = QFontMetrics(testFont()).horizontalAdvance(longText) / 3;
        label.resize(width, label.sizeHint().height());
        const QPair<int, int> ink = inkColumns(render(&label));
        QVERIFY(ink.first >= 0 && ink.second < width);
        QVERIFY2(ink.second > width * 3 / 4, qPrintable(QString::number(ink.second)));
        QCOMPARE(label.dynamicToolTip(), longText);
        label.resize(QFontMetrics(testFont()).horizontalAdvance(longText) + 10, label.height());
        QCOMPARE(label.dynamicToolTip(), QString());
    }

    void scaledFont()
    {
        TextLabel label;
        label.setFont(testFont(13));
        label.setText(longText);
        label.setSizeAdjustPolicy(TextSizeAdjustPolicy::AdjustToWidth);
        label.setMinimumScaleFactor(0.73);
        const QSize natural = label.sizeHint();
        label.show(); // resize events reach shown widgets only
        // Room for a font of about 11 pixels.
        const int room = QFontMetrics(testFont(11)).horizontalAdvance(longText) + 2;
        label.resize(room, natural.height());
        label.contentRect();
        QCOMPARE(label.layoutFontPixelSize(), 11);
        label.resize(5, natural.height()); // nothing fits: the lowest size
        label.contentRect();
        QCOMPARE(label.layoutFontPixelSize(), qRound(13 * 0.73));

        label.setMinimumScaleFactor(-0.5);
        QCOMPARE(label.minimumScaleFactor(), 0.0);
        label.setMinimumScaleFactor(1.5);
        QCOMPARE(label.minimumScaleFactor(), 1.0);
        label.resize(room, natural.height());
        label.contentRect();
        QCOMPARE(label.layoutFontPixelSize(), 13);
    }

    void mnemonicToBuddy()
    {
        QWidget window;
        auto *label = new TextLabel(&window);
        auto *edit = new QLineEdit(&window);
        auto *other = new QLineEdit(&window);
        label->setInteractionFlags(TextInteractionFlag::MnemonicShortcut);
        label->setText(QStringLiteral("Save && &Name"));
        label->setBuddy(edit);
        QCOMPARE(label->displayText(), QStringLiteral("Save & Name"));
        QCOMPARE(label->shortcut(), QKeySequence::mnemonic(QStringLiteral("Save && &Name")));
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        other->setFocus();
        QTest::keyClick(&window, Qt::Key_N, Qt::AltModifier);
        QTRY_VERIFY(edit->hasFocus());

        label->setInteractionFlags({});
        QVERIFY(label->shortcut().isEmpty());
        QCOMPARE(label->focusPolicy(), Qt::NoFocus);
        QVERIFY(!label->testAttribute(Qt::WA_MouseTracking));
        delete edit;
        QCOMPARE(label->buddy(), nullptr);
    }

    void builder()
    {
        QWidget parent;
        parent.setObjectName(QStringLiteral("ChatPage"));
        TextLabelBuilder builder;
        builder.setText(QStringLiteral("Title")).setName(QStringLiteral("title")).setParent(&parent);
        builder.setClassName(QStringLiteral("title"));
        builder.setElideMode(Qt::ElideRight);
        TextLabel *label = builder.build();
        QCOMPARE(label->objectName(), QStringLiteral("ChatPagetitleLabel"));
        QCOMPARE(label->text(), QStringLiteral("Title"));
        QCOMPARE(label->property("class").toString(), QStringLiteral("title"));
        QCOMPARE(label->elideMode(), Qt::ElideRight);
        QCOMPARE(label->parentWidget(), &parent);

        ElidedTextLabelBuilder elided;
        TextLabel *plain = elided.build();
        QVERIFY(plain->isDynamicToolTipEnabled());
        QVERIFY(plain->objectName().isEmpty());
        delete plain;
    }

    void stylePropertiesRepolishOnlyOnChange()
    {
        auto *style = new CountingStyle;
        QWidget parent;
        parent.setObjectName(QStringLiteral("parent"));
        parent.setStyle(style);
        auto *child = new QWidget(&parent);
        child->setObjectName(QStringLiteral("child"));
        child->setStyle(style);
        style->polished.clear();
        QVERIFY(WidgetWrapper(&parent).setStyleProperty("selected", true));
        QCOMPARE(style->polished, QStringList{"parent"});
        QVERIFY(!WidgetWrapper(&parent).setStyleProperty("selected", true));
        QCOMPARE(style->polished.size(), 1);
        style->polished.clear();
        QVERIFY(WidgetWrapper(&parent).setStylePropertyWithRecursiveUpdate("active", true));
        QCOMPARE(style->polished, (QStringList{"child", "parent"}));
        QVERIFY(!WidgetWrapper(nullptr).setStyleProperty("x", 1));
    }

    void widgetHelpers()
    {
        QWidget window;
        auto *a = new QWidget(&window);
        auto *b = new QWidget(&window);
        QWidget stranger;
        QVERIFY(!WidgetTools::stackWidgetOver(a, &stranger));
        QVERIFY(WidgetTools::stackWidgetOver(a, b));
        QCOMPARE(window.children().indexOf(a), window.children().indexOf(b) + 1);
        QVERIFY(WidgetTools::stackWidgetOver(a, b));

        QWidget holder;
        auto *grid = new QGridLayout(&holder);
        auto *box = new QHBoxLayout;
        grid->addLayout(box, 0, 0);
        auto *inBox = new QWidget;
        box->addWidget(inBox);
        auto *byHand = new QWidget(&holder);
        QCOMPARE(WidgetAlgorithms::findWidgetLayout(inBox), box);
        QCOMPARE(WidgetAlgorithms::findWidgetLayout(byHand), nullptr);

        QWidget sized;
        sized.setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        sized.setMinimumSize(10, 10);
        QCOMPARE(WidgetInfo(&sized).effectiveSizeHint().width(), 0);
        QCOMPARE(WidgetInfo(&sized).effectiveSize().width(), 10);
        QCOMPARE(WidgetInfo(&sized).effectiveSizeHint(Qt::MinimumDescent), QSize(0, 0));

        QWidget child(&window);
        WidgetWrapper(&child).setFullScreen(true);
        QVERIFY(!child.isFullScreen());
    }

    void transparentWidget()
    {
        QWidget window;
        window.resize(100, 100);
        auto *transparent = new TransparentWidget(&window);
        transparent->resize(100, 100);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(!transparent->mask().contains(QPoint(50, 50)));
        auto *child = new QWidget(transparent);
        child->setGeometry(10, 10, 20, 20);
        child->show();
        QApplication::sendEvent(transparent, new QEvent(QEvent::LayoutRequest));
        QVERIFY(transparent->mask().contains(QPoint(15, 15)));
        QVERIFY(!transparent->mask().contains(QPoint(50, 50)));
        transparent->setTransparent(false);
        QVERIFY(transparent->mask().isEmpty());
    }
};

VESTO_TEST_MAIN(TestTextLabel)
#include "tst_textlabel.moc"
