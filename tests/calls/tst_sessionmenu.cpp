// The session menu's rows (plain, avatar, checkable, confirmation button,
// embedded view, unfolding entry), the factory and the generator that turn
// options into rows, and the popup's show and hide cycle.

#include "calls/session/sessionmenu.h"

#include "data/calls/callmodel.h"
#include "data/calls/widgets/calldragdata.h"
#include "ui/itemviews/tableview.h"
#include "ui/widgets/textlabel.h"
#include "ui/widgets/toolbutton.h"

#include "support/testmain.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QtTest>

namespace {

CallInfo call(const QString &id, const QString &name, const QString &number)
{
    CallInfo info;
    info.id = id;
    info.direction = CallDirection::Incoming;
    info.state = CallState::Connected;
    info.partyName = name;
    info.partyNumber = number;
    info.partyType = PartyType::User;
    return info;
}

QString labelText(const QWidget *item, const QString &name)
{
    auto *label = item->findChild<TextLabel *>(name);
    return label ? label->text() : QStringLiteral("<none>");
}

// A menu that shows entries for every row of the call model whose id is not
// "none", and records which rows it was asked about.
class TestMenuPrivate : public SessionMenuPrivate
{
public:
    bool create(const QModelIndex &row) override
    {
        if (!SessionMenuPrivate::create(row))
            return false;
        q->addSubitem(new SessionMenuItem(SessionMenuType::Transfer, q));
        return true;
    }
};

class TestMenu : public SessionMenu
{
public:
    explicit TestMenu(QWidget *parent)
        : SessionMenu(new TestMenuPrivate, parent)
    {
    }
    bool canShow(const QModelIndex &row) const override
    {
        asked.append(row);
        return row.data().toString() != QStringLiteral("none");
    }
    mutable QList<QPersistentModelIndex> asked;
};

} // namespace

class TestSessionMenu : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void plainAndEntryRows();
    void avatarRowShowsPlainText();
    void boxItemTogglesOnEachTrigger();
    void buttonItemTriggersOnlyWhileEnabled();
    void viewItem();
    void factoryCreatesByOptionType_data();
    void factoryCreatesByOptionType();
    void generatorRowsForCalls_data();
    void generatorRowsForCalls();
    void menuShowsOnlyWithRowAndHub();
    void menuHidingEmptiesIt();
    void screenshot();

private:
    CallModel *model = nullptr;
};

void TestSessionMenu::init()
{
    model = new CallModel(nullptr, nullptr, nullptr);
    new QAbstractItemModelTester(model, QAbstractItemModelTester::FailureReportingMode::QtTest, model);
    CallInfo ann = call(QStringLiteral("c1"), QStringLiteral("Ann"), QStringLiteral("301"));
    ann.conferenceId = QStringLiteral("conf-7");
    model->addItem(ann);
    model->addItem(call(QStringLiteral("none"), QStringLiteral("Bob"), QStringLiteral("302")));
}

void TestSessionMenu::cleanup()
{
    delete model;
    model = nullptr;
}

void TestSessionMenu::plainAndEntryRows()
{
    SessionMenuItem entry(SessionMenuType::AddCalls, nullptr);
    auto *head = qobject_cast<SessionActionItem *>(entry.actionItem());
    QVERIFY(head);
    QCOMPARE(labelText(head, QStringLiteral("Name")), QStringLiteral("Add calls"));
    auto *picture = head->findChild<PixmapLabel *>(QStringLiteral("Picture"));
    QVERIFY(picture);
    QVERIFY(!picture->pixmap().isNull());
    QCOMPARE(qRound(picture->pixmap().width() / picture->pixmap().devicePixelRatioF()), 16);
    QCOMPARE(head->centralLayout()->contentsMargins(), QMargins(10, 3, 8, 3));
    QVERIFY(head->canTriggered());

    // Choosing the head unfolds the entry's sub-list.
    QSignalSpy expanded(&entry, &MenuItem::expandedChanged);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QVERIFY(head->handleKeyPressEvent(&enter));
    QCOMPARE(expanded.count(), 1);
    QVERIFY(entry.expanded());
}

void TestSessionMenu::avatarRowShowsPlainText()
{
    const QString name = QStringLiteral("<b>Ann</b>");
    SessionAvatarItem item(name, QStringLiteral("+44 1"), nullptr);
    QCOMPARE(item.number(), QStringLiteral("+44 1"));
    QCOMPARE(labelText(&item, QStringLiteral("Name")), name);
    QCOMPARE(labelText(&item, QStringLiteral("Phone")), QStringLiteral("+44 1"));
    // A null picture leaves the round avatar empty until it is set.
    QVERIFY(item.pixmap().isNull());
    QCOMPARE(item.avatarLabel()->pixmapBorder().rounding.radius, 0.5);
    QPixmap picture(8, 8);
    picture.fill(Qt::red);
    item.setPixmap(picture);
    QCOMPARE(item.pixmap().size(), QSize(8, 8));
}

void TestSessionMenu::boxItemTogglesOnEachTrigger()
{
    SessionBoxItem item(QStringLiteral("Ann"), QStringLiteral("301"), nullptr);
    item.resize(300, 50);
    QVERIFY(item.isCheckable());
    QSignalSpy toggled(&item, &ActionItem::toggled);
    QTest::mouseClick(&item, Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY(item.isChecked());
    QVERIFY(item.checkLabel()->isChecked());
    QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier);
    QVERIFY(item.handleKeyPressEvent(&space));
    QVERIFY(!item.isChecked());
    QVERIFY(!item.checkLabel()->isChecked());
    QCOMPARE(toggled.count(), 2);
}

void TestSessionMenu::buttonItemTriggersOnlyWhileEnabled()
{
    SessionButtonItem item(QStringLiteral("Make Conference"), nullptr);
    item.resize(300, 80);
    item.show();
    QVERIFY(QTest::qWaitForWindowExposed(&item));
    ToolButton *button = item.button();
    QCOMPARE(button->text(), QStringLiteral("Make Conference"));
    QVERIFY(button->minimumWidth() >= 155 && button->minimumHeight() >= 35);
    QSignalSpy triggered(&item, &AbstractActionItem::triggered);

    // The pointer arrives over the button, then presses and releases there.
    QMouseEvent move(QEvent::MouseMove, button->rect().center(), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(button, &move);
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    QCOMPARE(triggered.count(), 1);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Enter, Qt::NoModifier);
    QVERIFY(item.handleKeyPressEvent(&enter));
    QCOMPARE(triggered.count(), 2);

    button->setEnabled(false);
    QVERIFY(!item.canTriggered());
    QVERIFY(!item.handleKeyPressEvent(&enter));
    QCOMPARE(triggered.count(), 2);
}

void TestSessionMenu::viewItem()
{
    auto *view = new TableView;
    SessionViewItem item(view, nullptr);
    QStandardItemModel rows;
    rows.appendRow(new QStandardItem(QStringLiteral("one")));
    item.setModel(&rows);
    QCOMPARE(view->model(), &rows);
    QCOMPARE(view->parentWidget(), &item);
    // Not a compact item view: the data hub is not passed on, nothing breaks.
    item.setDataManager(nullptr);
    QSignalSpy triggered(&item, &AbstractActionItem::triggered);
    emit view->clicked(rows.index(0, 0));
    QCOMPARE(triggered.count(), 1);
}

void TestSessionMenu::factoryCreatesByOptionType_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("menuType");
    QTest::addColumn<QString>("className");
    QTest::newRow("menu entry") << int(SessionItemOption::Menu) << int(SessionMenuType::Participants)
                                << QStringLiteral("SessionMenuItem");
    QTest::newRow("final button") << int(SessionItemOption::Action) << int(SessionMenuType::AddToConference)
                                  << QStringLiteral("SessionButtonItem");
    QTest::newRow("no final button for transfer")
        << int(SessionItemOption::Action) << int(SessionMenuType::Transfer) << QString();
    QTest::newRow("separator") << int(SessionItemOption::Separator) << int(SessionMenuType::Transfer)
                               << QStringLiteral("SeparatorItem");
    QTest::newRow("unknown type") << 7 << int(SessionMenuType::Transfer) << QString();
}

void TestSessionMenu::factoryCreatesByOptionType()
{
    QFETCH(int, type);
    QFETCH(int, menuType);
    QFETCH(QString, className);
    SessionMenuFactory factory;
    const SessionItemOption option{SessionItemOption::Type(type), SessionMenuType(menuType)};
    // An action option always carries its row field.
    const SessionActionOption action{SessionMenuType(menuType)};
    std::unique_ptr<AbstractActionItem> item(
        type == SessionItemOption::Action ? factory.createItem(action) : factory.createItem(option));
    QCOMPARE(item ? QString::fromLatin1(item->metaObject()->className()) : QString(), className);
    if (item)
        QVERIFY(!item->parent());
}

void TestSessionMenu::generatorRowsForCalls_data()
{
    QTest::addColumn<int>("menuType");
    QTest::addColumn<bool>("checkable");
    QTest::addColumn<QString>("data");
    QTest::newRow("transfer") << int(SessionMenuType::Transfer) << false << QString();
    QTest::newRow("make conference") << int(SessionMenuType::MakeConference) << true << QStringLiteral("c1");
    QTest::newRow("add to conference") << int(SessionMenuType::AddToConference) << true << QStringLiteral("conf-7");
}

void TestSessionMenu::generatorRowsForCalls()
{
    QFETCH(int, menuType);
    QFETCH(bool, checkable);
    QFETCH(QString, data);
    SessionActionGenerator generator;
    const QModelIndex row = model->index(model->getRow(QStringLiteral("c1")), 3);
    std::unique_ptr<AbstractActionItem> item(generator.instance(SessionActionOption(SessionMenuType(menuType), row)));
    auto *avatar = qobject_cast<SessionAvatarItem *>(item.get());
    QVERIFY(avatar);
    QCOMPARE(labelText(avatar, QStringLiteral("Name")), QStringLiteral("Ann"));
    QCOMPARE(avatar->number(), QStringLiteral("301"));
    QCOMPARE(avatar->isCheckable(), checkable);
    if (checkable) {
        QCOMPARE(avatar->data().toString(), data);
    } else {
        QVERIFY(avatar->data().canConvert<CallMimeData>());
        QCOMPARE(avatar->data().value<CallMimeData>().id, QStringLiteral("c1"));
    }
    // Only action options give rows.
    QVERIFY(!generator.instance(SessionItemOption(SessionItemOption::Menu, SessionMenuType(menuType))));
}

void TestSessionMenu::menuShowsOnlyWithRowAndHub()
{
    QWidget owner;
    auto *menu = new TestMenu(&owner);
    const QModelIndex annName = model->index(model->getRow(QStringLiteral("c1")), 3);

    menu->show(annName, QRect(100, 100, 240, 0));
    QVERIFY(!menu->isVisible());
    QVERIFY(menu->asked.isEmpty());

    // Any non-null pointer stands for the hub: the base menu only stores it.
    auto *hub = reinterpret_cast<DataManager *>(&owner);
    menu->setDataManager(hub);
    QCOMPARE(menu->dataManager(), hub);
    menu->show(QModelIndex(), QRect(100, 100, 240, 0));
    QVERIFY(!menu->isVisible());

    menu->show(model->index(model->getRow(QStringLiteral("none")), 2), QRect(100, 100, 240, 0));
    QVERIFY(!menu->isVisible());

    menu->show(annName, QRect(100, 100, 240, 0));
    QVERIFY(menu->isVisible());
    QCOMPARE(menu->asked.last().column(), 0);
    QCOMPARE(menu->row(), annName.sibling(annName.row(), 0));
    QCOMPARE(menu->width(), 240);
    QCOMPARE(menu->pos(), QPoint(100, 100));
    menu->hide();
}

void TestSessionMenu::menuHidingEmptiesIt()
{
    QWidget owner;
    auto *menu = new TestMenu(&owner);
    menu->setDataManager(reinterpret_cast<DataManager *>(&owner));
    menu->show(model->index(0, 0), QRect(10, 10, 200, 0));
    QCOMPARE(menu->subitemList().size(), 1);
    QPointer<AbstractActionItem> first = menu->subitemList().first();
    menu->hide();
    QVERIFY(!menu->row().isValid());
    QVERIFY(menu->subitemList().isEmpty());
    QTRY_VERIFY(first.isNull());

    // Shown again for another row: only that row's entries.
    menu->show(model->index(0, 0), QRect(10, 10, 200, 0));
    QCOMPARE(menu->subitemList().size(), 1);
    QVERIFY(menu->subitemList().first() != first);
    menu->hide();
}

// An unfolded entry with call rows and its confirmation button, saved for a
// look and checked loosely.
void TestSessionMenu::screenshot()
{
    SessionMenuFactory factory;
    auto *entry = static_cast<MenuItem *>(
        factory.createItem(SessionItemOption(SessionItemOption::Menu, SessionMenuType::MakeConference)));
    QVERIFY(entry);
    std::unique_ptr<MenuItem> owner(entry);
    for (int row = 0; row < model->rowCount(); ++row)
        entry->addSubitem(factory.createItem(SessionActionOption(SessionMenuType::MakeConference, model->index(row, 0))));
    entry->addSubitem(factory.createItem(SessionActionOption(SessionMenuType::MakeConference)));
    entry->setExpanded(true);
    entry->resize(280, entry->sizeHint().height());
    entry->show();
    QVERIFY(QTest::qWaitForWindowExposed(entry));
    const QImage image = entry->grab().toImage();
    QVERIFY(image.save(QCoreApplication::applicationDirPath() + QStringLiteral("/sessionmenu.png")));
    QVERIFY(image.height() > 100);
    auto *button = entry->findChild<ToolButton *>();
    QVERIFY(button && button->isVisible());
    QVERIFY(entry->rect().contains(button->mapTo(entry, button->rect().center())));
}

VESTO_TEST_MAIN(TestSessionMenu)
#include "tst_sessionmenu.moc"
