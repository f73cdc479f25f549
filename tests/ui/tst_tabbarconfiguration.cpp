#include "support/testmain.h"

#include "core/variantstringconverter.h"
#include "ui/widgets/tabbar.h"
#include "ui/widgets/tabbarconfiguration.h"

#include <QToolButton>

namespace {

class ButtonItem : public TabBarItem
{
public:
    ButtonItem()
        : TabBarItem(new QToolButton)
    {
        widget()->setFixedSize(50, 20);
    }
    QString text() const override { return QString(); }
    void setText(const QString &) override {}
    QIcon icon() const override { return QIcon(); }
    void setIcon(const QIcon &) override {}
    QString badgeText() const override { return QString(); }
    void setBadgeText(const QString &) override {}
};

} // namespace

class TestTabBarConfiguration : public QObject
{
    Q_OBJECT

private slots:
    void strongIndexFollowsItsTab()
    {
        TabBar bar;
        for (const char *key : {"a", "b", "c"})
            bar.addTab(QString(key), new ButtonItem);
        StrongTabBarItemIndex index("a", 0, &bar);
        bar.moveTab(0, 2);
        index.synchronizeTabIndex();
        QCOMPARE(index.index, 2);
        delete bar.removeTab(QVariant("a"));
        index.synchronizeTabIndex();
        QCOMPARE(index.index, -1);

        auto *gone = new TabBar;
        gone->addTab("x", new ButtonItem);
        StrongTabBarItemIndex orphan("x", 0, gone);
        delete gone;
        orphan.synchronizeTabIndex();
        QCOMPARE(orphan.index, -1);
        QVERIFY(!orphan.tabBar);
    }

    void indexAtPoint()
    {
        QWidget window;
        auto *bar = new TabBar(&window);
        for (const char *key : {"a", "b", "c"})
            bar->addTab(QString(key), new ButtonItem);
        auto *layout = qobject_cast<QBoxLayout *>(bar->layout());
        layout->insertSpacing(1, 20); // a gap between "a" and "b"
        bar->setTabHidden(2, true);
        bar->resize(bar->sizeHint());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        const StrongTabBarItemIndex onB = StrongTabBarItemIndex::at(bar, bar->visualRect(1).center());
        QCOMPARE(onB.key.toString(), QString("b"));
        QCOMPARE(onB.index, 1);
        QVERIFY(onB.isValid());
        const StrongTabBarItemIndex between = StrongTabBarItemIndex::at(bar, QPoint(60, 10));
        QVERIFY(!between.key.isValid());
        QCOMPARE(between.index, -1);
        const StrongTabBarItemIndex beyond = StrongTabBarItemIndex::at(bar, QPoint(130, 10)); // hidden "c" was here
        QVERIFY(!beyond.key.isValid());
        QCOMPARE(beyond.index, -1);
    }

    void converterIsOwned()
    {
        auto *first = new VariantStringConverter;
        TabBarConfiguration configuration(first);
        QCOMPARE(configuration.keyConverter(), first);
        configuration.setKeyConverter(nullptr);
        QCOMPARE(configuration.keyConverter(), nullptr);
        configuration.save();
        configuration.restore();
    }
};

VESTO_TEST_MAIN(TestTabBarConfiguration)
#include "tst_tabbarconfiguration.moc"
