#include "support/testmain.h"

#include "app/base/settings/settings.h"
#include "ui/core/style/appstyleconfigurator.h"
#include "ui/windows/applicationbridge.h"
#include "ui/windows/compactnavigationpanel.h"
#include "ui/windows/compactpagefactory.h"
#include "ui/windows/fullmainwidget.h"
#include "ui/windows/fullmodecontentview.h"
#include "ui/windows/mainwindow.h"
#include "ui/windows/tabpage.h"
#include "ui/windows/tabpagefactory.h"
#include "ui/windows/tabpagemanager.h"
#include "ui/windows/windowbridge.h"
#include "ui/windows/windowcontext.h"

#include <QDir>
#include <QLabel>
#include <QTabWidget>

#include <memory>

namespace {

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

bool isVisibleIn(const QWidget *window, const QString &name)
{
    const QWidget *part = window->findChild<QWidget *>(name);
    return part && part->isVisible() && part->width() > 0 && part->height() > 0;
}

} // namespace

// Grabs the main window in both modes into PNG files under the build folder
// and checks them loosely: size, content, the named parts on screen.
class TestWindowGallery : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void bothModes();

private:
    QString output;
    std::unique_ptr<AppStyleConfigurator> configurator;
};

void TestWindowGallery::initTestCase()
{
    configurator.reset(AppStyleConfigurator::createNative());
    configurator->setup();
    output = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("gallery"));
    QVERIFY(QDir().mkpath(output));
    Settings::setDefaultProfileKey(QStringLiteral("alice/pbx1"));
    for (int type : {9, 10, 11, 95}) {
        CompactPageFactory::registerPage(type, [type](QWidget *parent) {
            return new QLabel(QStringLiteral("Compact page %1").arg(type), parent);
        });
    }
    TabPageFactory::registerKind(100, {QStringLiteral("CallLog"),
                                       [](int type) {
                                           auto *page = new TabPage(type, new QLabel(QStringLiteral("Call log")));
                                           page->setTabTitle(QStringLiteral("Call log"));
                                           return page;
                                       },
                                       {}});
}

void TestWindowGallery::bothModes()
{
    WindowContext context;
    ApplicationBridge application;
    context.applicationBridge = &application;
    context.windowBridge = WindowBridge::instance();

    MainWindow window;
    window.setContext(&context);
    window.restore();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto *full = qobject_cast<FullMainWidget *>(window.mainWidget());
    QVERIFY(full);
    full->contentView()->tabPageManager()->showTabPage(PageRequest{100, QStringLiteral("all"), {}});

    const QImage fullImage = window.grab().toImage();
    QVERIFY(fullImage.save(QDir(output).filePath(QStringLiteral("mainwindow-full.png"))));
    QVERIFY(fullImage.width() >= 800 && fullImage.height() >= 600);
    QVERIFY(!isBlank(fullImage));
    QCOMPARE(window.objectName(), QStringLiteral("MainWindow"));
    QVERIFY(isVisibleIn(&window, QStringLiteral("NavigationPanel")));
    QVERIFY(isVisibleIn(&window, QStringLiteral("ContentWidget")));
    QVERIFY(isVisibleIn(&window, QStringLiteral("CompactWidget")));
    QVERIFY(isVisibleIn(&window, QStringLiteral("MainHeader")));
    QVERIFY(isVisibleIn(&window, QStringLiteral("BindingFrame")));
    QVERIFY(window.findChild<QWidget *>(QStringLiteral("DeviceButton")));
    QCOMPARE(full->contentView()->tabWidget()->count(), 1);

    WindowBridge::instance()->switchWindowMode(MainWindowMode::Mini);
    QTRY_VERIFY(window.isVisible());
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QImage miniImage = window.grab().toImage();
    QVERIFY(miniImage.save(QDir(output).filePath(QStringLiteral("mainwindow-mini.png"))));
    QVERIFY(miniImage.width() >= 400 && miniImage.height() >= 600);
    QVERIFY(!isBlank(miniImage));
    QVERIFY(isVisibleIn(&window, QStringLiteral("NavigationPanel")));
    QVERIFY(isVisibleIn(&window, QStringLiteral("CompactWidget")));
    QVERIFY(isVisibleIn(&window, QStringLiteral("BindingFrame")));
    QVERIFY(!window.findChild<QWidget *>(QStringLiteral("ContentWidget"))
            || !window.findChild<QWidget *>(QStringLiteral("ContentWidget"))->isVisible());
    QVERIFY(window.findChild<CompactNavigationPanel *>()->isTabVisible(NavigationTabType::Dial));
}

VESTO_TEST_MAIN(TestWindowGallery)
#include "tst_windowgallery.moc"
