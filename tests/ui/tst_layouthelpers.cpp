#include "support/testmain.h"

#include "ui/core/handlers/widgetalgorithms.h"
#include "ui/layouts/layouthelper.h"
#include "ui/layouts/layoutproxyitem.h"
#include "ui/widgets/shortcuttools.h"
#include "ui/widgets/widgetbuilder.h"

#include <QBoxLayout>
#include <QLineEdit>
#include <QTimer>

namespace {

class BoxHelper : public LayoutHelper
{
public:
    using LayoutHelper::LayoutHelper;
    void insertWidget(int index, QWidget *widget) override
    {
        static_cast<QBoxLayout *>(layout())->insertWidget(index, widget);
    }
    void insertItem(int index, QLayoutItem *item) override
    {
        static_cast<QBoxLayout *>(layout())->insertItem(index, item);
    }
};

QString order(QLayout *layout)
{
    QString result;
    for (int i = 0; i < layout->count(); ++i)
        result += layout->itemAt(i)->widget()->objectName();
    return result;
}

// A fixed-size source item.
class FixedItem : public QSpacerItem
{
public:
    explicit FixedItem(const QSize &size)
        : QSpacerItem(size.width(), size.height(), QSizePolicy::Fixed, QSizePolicy::Fixed)
    {
    }
};

} // namespace

class TestLayoutHelpers : public QObject
{
    Q_OBJECT

private slots:
    void moveAndSwap_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<int>("a");
        QTest::addColumn<int>("b");
        QTest::addColumn<bool>("result");
        QTest::addColumn<QString>("expected");
        QTest::newRow("move to the end") << "move" << 2 << 99 << true << "KLNM";
        QTest::newRow("move last past the end") << "move" << 3 << 99 << false << "KLMN";
        QTest::newRow("move to negative, clamped to itself") << "move" << 0 << -5 << false << "KLMN";
        QTest::newRow("move from outside") << "move" << 4 << 0 << false << "KLMN";
        QTest::newRow("swap neighbours") << "swap" << 1 << 2 << true << "KMLN";
        QTest::newRow("swap apart") << "swap" << 0 << 2 << true << "MLKN";
        QTest::newRow("swap backwards") << "swap" << 3 << 1 << true << "KNML";
        QTest::newRow("swap itself") << "swap" << 1 << 1 << false << "KLMN";
        QTest::newRow("swap outside") << "swap" << 1 << 7 << false << "KLMN";
    }

    void moveAndSwap()
    {
        QFETCH(QString, operation);
        QFETCH(int, a);
        QFETCH(int, b);
        QFETCH(bool, result);
        QFETCH(QString, expected);
        QWidget holder;
        auto *layout = new QHBoxLayout(&holder);
        for (const char *name : {"K", "L", "M", "N"}) {
            auto *widget = new QWidget;
            widget->setObjectName(QLatin1String(name));
            layout->addWidget(widget);
        }
        BoxHelper helper(layout);
        const bool done = operation == "move" ? helper.moveItem(a, b) : helper.swapItem(a, b);
        QCOMPARE(done, result);
        QCOMPARE(order(layout), expected);
    }

    void emptyHelpers()
    {
        BoxHelper helper;
        QCOMPARE(helper.itemAt(0), nullptr);
        QCOMPARE(helper.indexOf(static_cast<QWidget *>(nullptr)), -1);
        QVERIFY(!helper.moveItem(0, 1));
        QVERIFY(!helper.swapItem(0, 1));
        LayoutProxyHelper proxy;
        QCOMPARE(proxy.layout(), nullptr);
        QCOMPARE(proxy.takeItem(0), nullptr);
        QVERIFY(!proxy.moveItem(0, 1));
    }

    void proxyItems()
    {
        LayoutProxyItem empty(nullptr);
        QCOMPARE(empty.sizeHint(), QSize(0, 0));
        QVERIFY(empty.isEmpty());
        QVERIFY(empty.geometry().isNull());

        CommonProxyItem shifted(new FixedItem(QSize(100, 20)));
        shifted.setOffset(QPoint(10, 0));
        shifted.setGeometry(QRect(0, 0, 100, 20));
        QCOMPARE(shifted.source()->geometry(), QRect(10, 0, 100, 20));
        QCOMPARE(shifted.geometry(), QRect(0, 0, 100, 20));
        shifted.setOffset(QPoint(0, 0)); // back to its place, no offset left
        QCOMPARE(shifted.source()->geometry(), QRect(0, 0, 100, 20));

        ZoomLayoutItem zoom(new FixedItem(QSize(101, 41)));
        zoom.zoomFactor = 1.5;
        QCOMPARE(zoom.sizeHint(), QSize(152, 62));
        zoom.zoomFactor = 1.0 + 1e-14;
        QCOMPARE(zoom.sizeHint(), QSize(101, 41));

        QWidget widget;
        widget.resize(30, 30);
        SpacerProxyItem spacer(&widget);
        QVERIFY(spacer.isEmpty());
        spacer.setGeometry(QRect(50, 50, 10, 10));
        QCOMPARE(spacer.geometry(), QRect(50, 50, 10, 10));
        QCOMPARE(widget.geometry().topLeft(), QPoint(0, 0));
    }

    void widgetItems()
    {
        QWidget parent;
        auto *widget = new QWidget(&parent);
        widget->setContentsMargins(4, 2, 4, 2);
        WidgetItem item(widget, WidgetItem::ContentsGeometry);
        item.setGeometry(QRect(10, 10, 50, 20));
        QCOMPARE(widget->geometry(), QRect(6, 8, 58, 24));
        QCOMPARE(item.geometry(), QRect(10, 10, 50, 20));

        QPointer<QWidget> owned = new QWidget;
        {
            WidgetItem deleting(owned, WidgetItem::DeleteWidget);
        }
        QVERIFY(owned.isNull());
    }

    void infos()
    {
        QWidget holder;
        auto *layout = new QHBoxLayout(&holder);
        auto *widget = new QWidget;
        layout->addWidget(widget);
        layout->addStretch();
        layout->addItem(new QWidgetItem(widget));
        QCOMPARE(LayoutInfo(layout).lastIndexOf(widget), 2);
        QCOMPARE(LayoutItemInfo(layout->itemAt(1)).type(), LayoutItemInfo::SpacerType);
        QVERIFY(LayoutItemInfo(layout->itemAt(0)).isVisibleWidget()); // not hidden, parent not shown
        QCOMPARE(LayoutInfo::maximumSize, QSize(524287, 524287));

        LayoutItemIndex index(layout, [widget](QLayoutItem *item) { return item && item->widget() == widget; }, 1);
        index.synchronize();
        QCOMPARE(index.index, 0);
        delete layout->takeAt(2);
    }

    void builders()
    {
        struct Boxed : QWidget
        {
            Boxed() { new QVBoxLayout(this); }
        };
        LayoutedWidgetBuilder<Boxed> boxed;
        boxed.setLayoutSpacing(7).setLayoutContentsMargins(QMargins(1, 2, 3, 4));
        std::unique_ptr<Boxed> widget(static_cast<Boxed *>(boxed.build()));
        QCOMPARE(widget->layout()->spacing(), 7);
        QCOMPARE(widget->layout()->contentsMargins(), QMargins(1, 2, 3, 4));

        LayoutedWidgetBuilder<QWidget> bare; // no layout: ignored
        bare.setLayoutSpacing(7);
        std::unique_ptr<QWidget> plain(bare.build());
        QVERIFY(!plain->layout());

        WidgetBuilder<QWidget> named;
        named.setToolTip(QString());
        named.setName(QStringLiteral("status"));
        named.setObjectName(QStringLiteral("Explicit"));
        named.setPaletteBrush(QPalette::Window, Qt::red).setPaletteBrush(QPalette::Base, Qt::blue);
        WidgetBuilder<QWidget> copy = named;
        copy.setObjectName(QString());
        std::unique_ptr<QWidget> first(named.build());
        std::unique_ptr<QWidget> second(copy.build());
        QCOMPARE(first->objectName(), QStringLiteral("Explicit"));
        QCOMPARE(second->objectName(), QStringLiteral("statusWidget"));
        QCOMPARE(first->palette().color(QPalette::Inactive, QPalette::Base), QColor(Qt::blue));
        QVERIFY(!first->isVisible());
    }

    void treeWalkAndShortcuts()
    {
        QWidget root;
        auto *a = new QWidget(&root);
        new QTimer(&root); // not a widget: skipped
        auto *b = new QWidget(a);
        auto *c = new QWidget(&root);
        QList<QWidget *> visited;
        WidgetAlgorithms::foreachChildRecursive(&root, [&](QWidget *w) { visited << w; });
        QCOMPARE(visited, (QList<QWidget *>{a, b, c}));

        QWidget window;
        auto *edit = new QLineEdit(&window);
        auto *other = new QLineEdit(&window);
        QShortcut *shortcut = ShortcutTools::createShortcut(QKeySequence(Qt::Key_F5), Qt::WidgetShortcut, edit);
        QCOMPARE(shortcut->context(), Qt::WidgetShortcut);
        QSignalSpy fired(shortcut, &QShortcut::activated);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        other->setFocus();
        QTest::keyClick(other, Qt::Key_F5);
        QCOMPARE(fired.count(), 0);
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_F5);
        QCOMPARE(fired.count(), 1);
    }
};

VESTO_TEST_MAIN(TestLayoutHelpers)
#include "tst_layouthelpers.moc"
