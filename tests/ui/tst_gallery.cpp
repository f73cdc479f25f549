#include "support/testmain.h"

#include "ui/core/images/icontools.h"
#include "ui/core/style/appstyleconfigurator.h"
#include "ui/widgets/buttongroup.h"
#include "ui/widgets/menu.h"
#include "ui/widgets/stackedwidget.h"
#include "ui/widgets/textlabel.h"
#include "ui/widgets/toolbutton.h"

#include <QDir>
#include <QPainter>
#include <QVBoxLayout>

namespace {

QIcon drawnIcon()
{
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor("#3498db"));
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(4, 4, 24, 24);
    painter.end();
    return QIcon(pixmap);
}

// More than one colour: something was drawn.
bool isBlank(const QImage &image)
{
    const QRgb first = image.pixel(0, 0);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != first)
                return false;
    return true;
}

} // namespace

// Grabs the toolkit's widgets under the application style into PNG files
// under the build folder, for people to look at; checks them loosely (size,
// not blank, the named parts present), never pixel by pixel.
class TestGallery : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        configurator.reset(AppStyleConfigurator::createNative());
        configurator->setup();
        output = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("gallery"));
        QVERIFY(QDir().mkpath(output));
    }

    void cleanup() { ControlWidgetBinder::clear(); }

    void widgets()
    {
        QWidget window;
        window.setObjectName(QStringLiteral("Gallery"));
        window.resize(360, 420);
        auto *layout = new QVBoxLayout(&window);

        TextLabelBuilder title;
        title.setText(QStringLiteral("Toolkit gallery")).setClassName(QStringLiteral("title"));
        title.setName(QStringLiteral("title")).setParent(&window);
        layout->addWidget(title.build());

        ElidedTextLabelBuilder description;
        description.setText(QStringLiteral("A description long enough to be elided at the right edge of its label"));
        description.setClassName(QStringLiteral("description")).setName(QStringLiteral("description"));
        description.setParent(&window);
        TextLabel *elided = description.build();
        elided->setMaximumWidth(200);
        layout->addWidget(elided);

        ButtonGroup group;
        ToolButtonBuilder first;
        first.setText(QStringLiteral("&Calls")).setIcon(drawnIcon()).setIconSize(QSize(20, 20));
        first.setCheckable(true);
        first.setGroup(&group, 1);
        first.setName(QStringLiteral("calls")).setParent(&window);
        ToolButtonBuilder second;
        second.setText(QStringLiteral("Chats")).setDirection(Direction::TopToBottom).setIcon(drawnIcon());
        second.setCheckable(true);
        second.setGroup(&group, 2);
        second.setName(QStringLiteral("chats")).setParent(&window);
        auto *row = new QHBoxLayout;
        row->addWidget(first.build());
        row->addWidget(second.build());

        ToolButtonBuilder filled;
        filled.setText(QStringLiteral("Answer"));
        filled.setBrush(StandardButton::BackgroundRole, {}, QColor("#16a849"));
        filled.setBrush(ToolButton::TextRole, {}, Qt::white);
        filled.setBorder(Border(0, QBrush(), Rounding(0.5, true)));
        filled.setName(QStringLiteral("answer")).setParent(&window);
        ToolButton *answer = static_cast<ToolButton *>(filled.build());
        answer->setContentsMargins(12, 4, 12, 4);
        row->addWidget(answer);

        IconButtonBuilder more;
        auto *menu = new Menu;
        menu->addAction(QStringLiteral("Settings"));
        more.setMenu(menu);
        more.setIcon(drawnIcon()).setIconSize(QSize(24, 24));
        more.setName(QStringLiteral("more")).setParent(&window);
        row->addWidget(more.build());
        layout->addLayout(row);

        auto *stack = new StackedWidget(&window);
        stack->setObjectName(QStringLiteral("GalleryStack"));
        for (const char *name : {"first", "second"}) {
            TextLabelBuilder page;
            page.setText(QStringLiteral("Page %1").arg(QLatin1String(name))).setAlignment(Qt::AlignCenter);
            page.setBackground(QColor("#f2f2f2"));
            page.setName(QLatin1String(name)).setParent(stack);
            stack->pushWidget(page.build(), false);
        }
        layout->addWidget(stack, 1);

        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        const QStringList names = {"GallerytitleLabel", "GallerydescriptionLabel", "GallerycallsButton",
                                   "GallerychatsButton", "GalleryanswerButton", "GallerymoreButton",
                                   "GalleryStackfirstLabel", "GalleryStacksecondLabel"};
        for (const QString &name : names)
            QVERIFY2(window.findChild<QWidget *>(name), qPrintable(name));

        const QImage whole = window.grab().toImage();
        QCOMPARE(whole.size(), window.size() * window.devicePixelRatioF());
        QVERIFY(!isBlank(whole));
        QVERIFY(whole.save(QDir(output).filePath(QStringLiteral("gallery.png"))));

        for (const QString &name : names) {
            QWidget *widget = window.findChild<QWidget *>(name);
            if (!widget->isVisible())
                continue;
            const QImage image = widget->grab().toImage();
            QVERIFY2(!image.isNull() && image.size() == widget->size() * widget->devicePixelRatioF(),
                     qPrintable(name));
            QVERIFY2(!isBlank(image), qPrintable(name));
            QVERIFY(image.save(QDir(output).filePath(name + QStringLiteral(".png"))));
        }
        QCOMPARE(elided->dynamicToolTip(), elided->text());
        QVERIFY(group.checkedButton());
    }

private:
    std::unique_ptr<AppStyleConfigurator> configurator;
    QString output;
};

VESTO_TEST_MAIN(TestGallery)
#include "tst_gallery.moc"
