#include "support/testmain.h"

#include "ui/widgets/menu.h"
#include "ui/widgets/menubutton.h"
#include "ui/widgets/toolbutton.h"

#include <QPainter>
#include <QScreen>

namespace {

// Offers the types 1 and 3 with texts; type 2 yields nothing.
class NumberMenuData : public MenuData
{
public:
    bool isEmpty() const override { return false; }
    bool extract(const QVariant &type, MenuActionData &data) const override
    {
        if (type.toInt() != 2)
            data.text = QStringLiteral("Entry %1").arg(type.toInt());
        data.data = type.toInt() * 10;
        return MenuData::extract(type, data);
    }
};

QIcon squareIcon(const QColor &colour, bool hole = false)
{
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.fillRect(4, 4, 8, 8, colour);
    if (hole)
        painter.fillRect(0, 0, 1, 1, colour);
    painter.end();
    return QIcon(QPixmap::fromImage(image));
}

void hover(QWidget *widget, const QPoint &at)
{
    QMouseEvent move(QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
}

} // namespace

class TestMenus : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { ControlWidgetBinder::clear(); }

    void insertPositions()
    {
        Menu menu;
        QCOMPARE(menu.minimumWidth(), 145);
        menu.addAction(MenuActionData{0, QStringLiteral("b"), {}, {}});
        menu.insertAction(-1, MenuActionData{0, QStringLiteral("c"), {}, {}});
        menu.insertAction(0, MenuActionData{MenuActionData::Disabled, QStringLiteral("a"), {}, 7});
        menu.insertAction(3, MenuActionData{0, QStringLiteral("d"), {}, {}});
        QStringList texts;
        for (QAction *action : menu.actions())
            texts << action->text();
        QCOMPARE(texts, (QStringList{"a", "b", "c", "d"}));
        QVERIFY(!menu.actions().first()->isEnabled());
        QCOMPARE(menu.actions().first()->data(), QVariant(7));
    }

    void typedMenusFromData()
    {
        NumberMenuData data;
        MenuV2Builder builder;
        builder.menuData = &data;
        builder.types = {1, 2, 3};
        std::unique_ptr<MenuV2> menu(builder.build());
        QCOMPARE(menu->actions().size(), 2);
        QSignalSpy spy(menu.get(), &MenuV2::triggered);
        QAction *second = menu->actions().at(1);
        second->setData(99); // read when the action fires
        second->trigger();
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.first().at(0), QVariant(3));
        QCOMPARE(spy.first().at(1), QVariant(99));

        QVERIFY(!data.supportType(QVariant()));
        QVERIFY(data.supportType(1));
        MenuActionData empty;
        QVERIFY(!static_cast<const MenuData &>(data).MenuData::extract(1, empty));
    }

    void submenuTriggerClosesTheChain()
    {
        MenuV2 top;
        auto *sub = new Menu(QStringLiteral("More"), &top);
        top.addAction(QVariant(QStringLiteral("more")), sub->menuAction());
        QSignalSpy spy(&top, &MenuV2::triggered);
        QCOMPARE(MenuTools::topLvlMenu(sub->menuAction()), &top);
        QAction *inside = sub->addAction(QStringLiteral("x"));
        QCOMPARE(MenuTools::topLvlMenu(inside), &top);
        top.show();
        sub->trigger(QStringLiteral("picked"));
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.first().at(0), QVariant(QStringLiteral("more")));
        QCOMPARE(spy.first().at(1), QVariant(QStringLiteral("picked")));
        QVERIFY(!top.isVisible());
    }

    void menuFlipsAtTheScreenEdge()
    {
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        Menu menu;
        menu.addAction(QStringLiteral("one"));
        menu.addAction(QStringLiteral("two"));
        QRect shownAt;
        connect(&menu, &QMenu::aboutToShow, this, [&] {
            QMetaObject::invokeMethod(
                &menu,
                [&] {
                    shownAt = menu.geometry();
                    menu.hide();
                },
                Qt::QueuedConnection);
        });
        const QRect anchor(screen.left() + 50, screen.bottom() - 20, 60, 20);
        menu.exec(anchor, DisplayLocation::BottomLeft);
        QVERIFY(shownAt.isValid());
        QCOMPARE(shownAt.bottom() + 1, anchor.top()); // opened above
        QCOMPARE(shownAt.left(), anchor.left());

        const QRect high(screen.left() + 50, screen.top() + 50, 60, 20);
        menu.exec(high, DisplayLocation::BottomLeft);
        QCOMPARE(shownAt.top(), high.bottom() + 1); // below, as asked
    }

    void menuButtonOpensOnPressAndReleases()
    {
        QWidget window;
        auto *button = new ToolButton(&window);
        button->setText(QStringLiteral("Menu"));
        auto *menu = new Menu(button);
        QAction *entry = menu->addAction(QStringLiteral("entry"));
        button->setMenu(menu);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QStringList log;
        connect(button, &AbstractButton::pressed, this, [&] { log << "pressed"; });
        connect(button, &AbstractButton::clicked, this, [&] { log << "clicked"; });
        QSignalSpy chosen(entry, &QAction::triggered);
        connect(menu, &QMenu::aboutToShow, this, [&] {
            log << "shown";
            QVERIFY(button->isPressed());
            QMetaObject::invokeMethod(menu, [entry] { entry->trigger(); }, Qt::QueuedConnection);
            QMetaObject::invokeMethod(menu, [menu] { menu->hide(); }, Qt::QueuedConnection);
        });
        QCursor::setPos(button->mapToGlobal(QPoint(5, 5)));
        hover(button, QPoint(5, 5));
        QTest::mousePress(button, Qt::LeftButton, {}, QPoint(5, 5));
        // The menu runs from within the press signal, before later slots.
        QCOMPARE(log, (QStringList{"shown", "pressed"}));
        QCOMPARE(chosen.count(), 1);
        QVERIFY(!button->isPressed());
        QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(log, (QStringList{"shown", "pressed"})); // no click

        // The press that comes back to the button right after its menu closed
        // over it is the closing click: it does not reopen the menu.
        log.clear();
        QTest::mousePress(button, Qt::LeftButton, {}, QPoint(5, 5));
        QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(5, 5));
        QVERIFY(log.isEmpty());
        QCoreApplication::processEvents();
        QTest::mousePress(button, Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(log, (QStringList{"shown", "pressed"}));
        QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(5, 5));
        QCoreApplication::processEvents();

        // Without entries nothing opens and the button clicks as usual.
        button->setMenu(nullptr);
        QVERIFY(!button->isPressed());
        auto *empty = new Menu(button);
        button->setMenu(empty);
        log.clear();
        hover(button, QPoint(5, 5));
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(log, (QStringList{"pressed", "clicked"}));
    }

    void toolButtonContent()
    {
        ToolButton button;
        QCOMPARE(button.spacing(), 3);
        QCOMPARE(button.contentSizeHint(), QSize(16, 16));
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(12);
        button.setFont(font);
        button.setText(QStringLiteral("Label"));
        const QSize text = QFontMetrics(font).size(Qt::TextShowMnemonic, QStringLiteral("Label"));
        QCOMPARE(button.contentSizeHint(), text);
        button.setIcon(squareIcon(Qt::red));
        QCOMPARE(button.sizeHint(), QSize(16 + 3 + text.width(), qMax(16, text.height())));
        button.setDirection(Direction::TopToBottom);
        QCOMPARE(button.sizeHint(), QSize(qMax(16, text.width()), text.height() + 16 + 3));
        button.setIconSize(QSize(0, 16));
        QCOMPARE(button.iconSize(), QSize(16, 16));
    }

    void toolButtonTextsAndMnemonic()
    {
        QWidget window;
        auto *button = new ToolButton(&window);
        button->setText(QStringLiteral("&Open"));
        QCOMPARE(button->shortcut(), QKeySequence::mnemonic(QStringLiteral("&Open")));
        button->setCheckable(true);
        button->setCheckedText(QStringLiteral("&Close"));
        button->setChecked(true);
        QCOMPARE(button->currentText(), QStringLiteral("&Close"));
        QCOMPARE(button->shortcut(), QKeySequence::mnemonic(QStringLiteral("&Close")));
        button->setChecked(false);
        QCOMPARE(button->currentText(), QStringLiteral("&Open"));
        button->setTextShortcutEnabled(false);
        QVERIFY(button->shortcut().isEmpty());

        QSignalSpy clicks(button, &AbstractButton::clicked);
        button->setTextShortcutEnabled(true);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QTest::keyClick(&window, Qt::Key_O, Qt::AltModifier);
        QCOMPARE(clicks.count(), 1);
        QVERIFY(button->isChecked());
    }

    void toolButtonTextColour()
    {
        ToolButton button;
        button.setText(QStringLiteral("MMMM"));
        QPalette palette = button.palette();
        palette.setBrush(QPalette::WindowText, Qt::green);
        button.setPalette(palette);
        button.resize(button.sizeHint());
        const auto hasColour = [](const QImage &image, const QColor &colour) {
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    if (image.pixelColor(x, y) == colour)
                        return true;
            return false;
        };
        QVERIFY(hasColour(button.grab().toImage(), Qt::green));
        button.setTextBrush({}, Qt::blue);
        QVERIFY(hasColour(button.grab().toImage(), Qt::blue));
        QVERIFY(!hasColour(button.grab().toImage(), Qt::green));
    }

    void maskedIconButton()
    {
        IconButtonBuilder builder;
        builder.setIcon(squareIcon(Qt::red)).setIconMasked(true).setIconSize(QSize(16, 16));
        std::unique_ptr<IconButton> button(static_cast<IconButton *>(builder.build()));
        button->resize(16, 16);
        QVERIFY(button->acceptPosition(QPoint(8, 8)));
        QVERIFY(!button->acceptPosition(QPoint(1, 1)));
        button->setIcon(QIcon());
        QVERIFY(!button->acceptPosition(QPoint(8, 8)));
        button->setIconMasked(false);
        QVERIFY(button->acceptPosition(QPoint(1, 1)));
        button->setIconSize(QSize(16, -1));
        QCOMPARE(button->iconSize(), QSize(16, 16));
        QCOMPARE(button->sizeHint(), QSize(16, 16));
    }
};

VESTO_TEST_MAIN(TestMenus)
#include "tst_menus.moc"
