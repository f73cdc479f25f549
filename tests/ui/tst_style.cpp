#include "support/testmain.h"

#include "ui/core/style/applicationcolors.h"
#include "ui/core/style/appproxystyle.h"
#include "ui/core/style/appstyleconfigurator.h"
#include "ui/core/style/contentloader.h"
#include "ui/core/style/stylemanager.h"

#include "core/fileselector.h"

#include <QApplication>
#include <QStyleFactory>

namespace {

class ThemeRecorder : public QWidget
{
public:
    using QWidget::QWidget;
    static inline QList<QPair<QWidget *, ThemeType>> log;

protected:
    bool event(QEvent *e) override
    {
        if (int(e->type()) == 1003)
            log << qMakePair(static_cast<QWidget *>(this), static_cast<ThemeChangeEvent *>(e)->themeType());
        return QWidget::event(e);
    }
};

// Loads a sheet of our choice in place of the resource.
class SheetConfigurator : public AppStyleConfigurator
{
public:
    QByteArray sheet;
    int prepared = 0;

protected:
    void prepare() override
    {
        ++prepared;
        AppStyleConfigurator::prepare();
        loader().clear();
        QTemporaryFile file;
        file.open();
        file.write(sheet);
        file.close();
        loader().load(file.fileName());
    }
};

} // namespace

class TestStyle : public QObject
{
    Q_OBJECT

private slots:
    void themeChangeReachesEveryWidget()
    {
        StyleManager *manager = StyleManager::shared();
        QCOMPARE(FileSelector::shared()->selectors(), QStringList{"light"});
        ThemeRecorder top;
        auto *child = new ThemeRecorder(&top);
        auto *grandChild = new ThemeRecorder(child);
        ThemeRecorder::log.clear();

        manager->setThemeType(ThemeType::Light);
        QVERIFY(ThemeRecorder::log.isEmpty());

        manager->setThemeType(ThemeType::Dark);
        QCOMPARE(FileSelector::shared()->selectors(), QStringList{"dark"});
        const QList<QPair<QWidget *, ThemeType>> expected = {
            {&top, ThemeType::Dark}, {child, ThemeType::Dark}, {grandChild, ThemeType::Dark}};
        QVERIFY(ThemeRecorder::log == expected);
        manager->setThemeType(ThemeType::Light);
        QCOMPARE(toString(ThemeType(2)), QString());
    }

    void placeholders()
    {
        SheetConfigurator configurator;
        configurator.sheet = "a { color: %color%%bg%; x: %unknown%; w: %medium_fw%; b: %black%; f: \"%ff%\"; }";
        configurator.setup();
        const QByteArray sheet = configurator.styleSheet();
        QVERIFY2(sheet.contains("color: #222222#ffffff;"), sheet);
        QVERIFY(sheet.contains("x: %unknown%;"));
        QVERIFY(sheet.contains("w: 400;"));
        QVERIFY(sheet.contains("b: #222222;"));
        QVERIFY(!sheet.contains("%ff%"));
        QCOMPARE(configurator.placeholders().size(), 29);
        QCOMPARE(qApp->styleSheet(), QString::fromUtf8(sheet));

        configurator.setup();
        QCOMPARE(configurator.prepared, 1);
        configurator.reset();
        configurator.setup();
        QCOMPARE(configurator.prepared, 2);
    }

    void applicationLook()
    {
        std::unique_ptr<AppStyleConfigurator> configurator(AppStyleConfigurator::createNative());
        configurator->setup();
        for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
            QCOMPARE(QApplication::palette().color(group, QPalette::Highlight), QColor("#3498db"));
            QCOMPARE(QApplication::palette().color(group, QPalette::HighlightedText), QColor("#ffffff"));
        }
        QCOMPARE(QApplication::font().pixelSize(), 12);
        // The resource sheet is in, with every placeholder replaced.
        const QString sheet = qApp->styleSheet();
        QVERIFY(sheet.contains(QStringLiteral("StandardButton")));
        QVERIFY(!sheet.contains(QRegularExpression("%[a-z_]+%")));
        QWidget probe;
        QVERIFY(probe.style()->styleHint(QStyle::SH_ScrollBar_Transient) == 0);
    }

    void proxyStyleAnswers()
    {
        AppProxyStyle style(QStyleFactory::create(QStringLiteral("Fusion")));
        QCOMPARE(style.pixelMetric(QStyle::PM_ScrollView_ScrollBarOverlap),
                 style.baseStyle()->pixelMetric(QStyle::PM_ScrollBarExtent));
        QCOMPARE(style.styleHint(QStyle::SH_Slider_AbsoluteSetButtons), int(Qt::LeftButton | Qt::MiddleButton));
        QCOMPARE(style.styleHint(QStyle::SH_ItemView_ActivateItemOnSingleClick), 1);
        QPixmap pixmap(4, 4);
        pixmap.fill(Qt::red);
        QCOMPARE(style.generatedIconPixmap(QIcon::Selected, pixmap, nullptr).cacheKey(), pixmap.cacheKey());
        QCOMPARE(ApplicationColors::Black, ApplicationColors::Text);
    }
};

VESTO_TEST_MAIN(TestStyle)
#include "tst_style.moc"
