#include "support/testmain.h"

#include "ui/core/style/applicationcolors.h"
#include "ui/pages/standard/pagetabbar.h"

#include <QSignalSpy>

enum class FruitFilter { All, Apples, Pears };
Q_DECLARE_METATYPE(FruitFilter)

template<>
struct StringConverter<FruitFilter>
{
    static QString toString(FruitFilter value)
    {
        switch (value) {
        case FruitFilter::Apples: return QStringLiteral("apples");
        case FruitFilter::Pears: return QStringLiteral("pears");
        default: return QStringLiteral("all");
        }
    }
    static FruitFilter fromString(const QString &text)
    {
        return text == QLatin1String("apples") ? FruitFilter::Apples
               : text == QLatin1String("pears") ? FruitFilter::Pears
                                                 : FruitFilter::All;
    }
};

template<>
TextData getActionTextData<FruitFilter>(FruitFilter value)
{
    const QString name = StringConverter<FruitFilter>::toString(value);
    return TextData(name.toUpper(), name.toUpper() + QStringLiteral("!"));
}

template<>
QStringList getActionMimeTypes<FruitFilter>(FruitFilter)
{
    return {QStringLiteral("application/x-vesto-fruit")};
}

namespace {

ActionDataV2 action(const QString &name)
{
    return ActionDataV2(name, TextData(name, name + "*"), IconData(), {});
}

// Counts the paint events a widget gets.
struct PaintCounter : QObject
{
    int paints = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

} // namespace

class TestPageTabBar : public QObject
{
    Q_OBJECT

private slots:
    void pageLook()
    {
        PageTabBar bar;
        QCOMPARE(bar.minimumHeight(), 30);
        QCOMPARE(bar.contentsMargins(), QMargins(16, 0, 16, 5));
        QVERIFY(bar.tabIndicator());
        QCOMPARE(bar.tabIndicator()->lineWidth(), 5);
        QCOMPARE(bar.tabIndicator()->placeholderBrush().color(), ApplicationColors::Gray);
        // The indicator chosen at construction stays.
        TabBarIndicator other;
        bar.setTabIndicator(&other);
        QCOMPARE(bar.TabBar::tabIndicator(), bar.tabIndicator());
        // An indicator destroyed on its own is forgotten by the bar.
        delete bar.tabIndicator();
        QCOMPARE(bar.TabBar::tabIndicator(), nullptr);
        bar.insertTab(0, QStringLiteral("a"), action("First"));
        QVERIFY(bar.selectTab(0));
    }

    void tabsFromActions()
    {
        PageTabBar bar;
        QVERIFY(bar.insertTab(0, QStringLiteral("b"), action("Second")));
        QVERIFY(bar.insertTab(0, QStringLiteral("a"), action("First")));
        QVERIFY(!bar.insertTab(0, QStringLiteral("a"), action("Again")));
        QCOMPARE(bar.tabKeys(), (QList<QVariant>{"a", "b"}));
        auto *first = bar.findChild<ToolButton *>(QStringLiteral("FirstButton"));
        QVERIFY(first);
        QCOMPARE(first->text(), QString("First"));
        QCOMPARE(first->checkedText(), QString("First*"));

        // Clicking a tab button selects the tab and checks the button.
        bar.resize(300, 40);
        bar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&bar));
        QTest::mouseClick(first, Qt::LeftButton);
        QCOMPARE(bar.selectedTabKey(), QVariant("a"));
        QVERIFY(first->isChecked());
        bar.selectTab(1);
        QVERIFY(!first->isChecked());
        QVERIFY(!bar.tabIndicator()->widget()->isHidden());

        QVERIFY(!bar.removeTab(QVariant("zz")));
        QCOMPARE(bar.count(), 2);
        QPointer<ToolButton> second = bar.findChild<ToolButton *>(QStringLiteral("SecondButton"));
        QVERIFY(bar.removeTab(QVariant("b")));
        QVERIFY(second.isNull()); // removed and deleted
        QCOMPARE(bar.selectedTabKey(), QVariant("a"));
    }

    void keyboardSelectsTabs()
    {
        PageTabBar bar;
        bar.insertTab(0, QStringLiteral("a"), action("First"));
        bar.insertTab(1, QStringLiteral("b"), action("Second"));
        bar.resize(300, 40);
        bar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&bar));
        bar.activateWindow();
        auto *first = bar.findChild<ToolButton *>(QStringLiteral("FirstButton"));
        auto *second = bar.findChild<ToolButton *>(QStringLiteral("SecondButton"));
        first->setFocus();
        QTRY_VERIFY(first->hasFocus());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTRY_VERIFY(second->hasFocus());
        QTest::keyClick(second, Qt::Key_Space);
        QCOMPARE(bar.selectedTabKey(), QVariant("b"));
        QVERIFY(second->isChecked());
        QTest::keyClick(second, Qt::Key_Space); // pressing again keeps it selected and checked
        QVERIFY(second->isChecked());
    }

    void placeholderBrush()
    {
        PageTabBar bar;
        bar.insertTab(0, QStringLiteral("a"), action("First"));
        bar.resize(300, 40);
        bar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&bar));
        const auto bottomPixel = [&bar] { return bar.grab().toImage().pixelColor(150, 37); };
        QTRY_COMPARE(bottomPixel(), ApplicationColors::Gray);

        PaintCounter counter;
        bar.installEventFilter(&counter);
        bar.tabIndicator()->setPlaceholderBrush(QBrush(ApplicationColors::Gray));
        QCoreApplication::processEvents();
        QCOMPARE(counter.paints, 0);
        bar.tabIndicator()->setPlaceholderBrush(QBrush());
        QTRY_VERIFY(counter.paints > 0);
        QVERIFY(bottomPixel() != ApplicationColors::Gray);
    }

    void filterTabs()
    {
        PageTabBarV2<FruitFilter> empty({});
        QCOMPARE(empty.count(), 0);

        PageTabBarV2<FruitFilter> bar({FruitFilter::All, FruitFilter::Pears});
        QCOMPARE(bar.count(), 2);
        QCOMPARE(bar.tabKey(1).value<FruitFilter>(), FruitFilter::Pears);
        QVERIFY(bar.findChild<ToolButton *>(QStringLiteral("pearsButton")));
        QCOMPARE(bar.tabItem(1)->mimeTypes(), QStringList{"application/x-vesto-fruit"});
        // Keys must hold a filter value.
        QVERIFY(!bar.insertTab(0, QVariant(1), action("Number")));
        QCOMPARE(bar.count(), 2);
        QVERIFY(bar.insertTab(2, QVariant::fromValue(FruitFilter::Apples), action("Apples")));

        // The selection is saved under the persisted names.
        bar.selectTab(1);
        QCOMPARE(bar.saveSelectedTab(), QString("pears"));
        QVERIFY(bar.restoreSelectedTab("apples"));
        QCOMPARE(bar.selectedTabIndex(), 2);
    }
};

VESTO_TEST_MAIN(TestPageTabBar)
#include "tst_pagetabbar.moc"
