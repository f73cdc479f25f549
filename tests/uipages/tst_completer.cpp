#include "support/testmain.h"

#include "core/coretypesregistration.h"
#include "models/extendedproxymodel.h"
#include "models/modeltypesregistration.h"
#include "models/search/modelsearchfilter.h"
#include "ui/itemviews/itemview.h"
#include "ui/itemviews/itemviewitem.h"
#include "ui/itemviews/itemviewitemwidget.h"
#include "ui/pages/completers/abstractcompleter.h"

#include <QAbstractItemModelTester>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalSpy>
#include <QStandardItemModel>

namespace {

class SuggestionView : public ItemView
{
    class Private : public ItemViewPrivate
    {
    public:
        Private()
            : ItemViewPrivate(0)
        {
        }
        ItemViewItemInterface *createItem() override
        {
            auto *item = new ItemViewCommonItem;
            item->insertItem(ItemViewItemInterface::NormalState,
                             new ItemViewComplexWidgetItem(ItemViewItemInterface::NormalState,
                                                           new ItemViewNamedItemWidget(
                                                               new ItemViewNamedItemWidgetData, view())));
            return item;
        }
    };

public:
    SuggestionView()
        : ItemView(new Private, nullptr)
    {
        setObjectName(QStringLiteral("SuggestionsItemView"));
    }
};

// An address book: names to search in the user role of column 0, numbers
// in column 1.
QStandardItemModel *addressBook(QObject *parent)
{
    auto *model = new QStandardItemModel(0, 2, parent);
    const QList<QPair<QString, QString>> people = {{"Ann Smith", "+49 30 1234"},
                                                   {"Anna Berg", "+49 30 8888"},
                                                   {"Bob Jones", "+49 40 0199"},
                                                   {"Dana Hale", "+49 89 7946"},
                                                   {"Hannah Lee", "+49 69 5555"}};
    for (const auto &person : people) {
        auto *name = new QStandardItem(person.first);
        name->setData(person.first, Qt::UserRole);
        auto *number = new QStandardItem(person.second);
        number->setData(person.second, Qt::UserRole);
        model->appendRow({name, number});
    }
    return model;
}

PopupCompleter *makeCompleter(QAbstractItemModel *source, QObject *parent)
{
    auto *d = new PopupCompleterPrivate(new SuggestionView, [source](const QAbstractItemModel *model) {
        return model == source;
    });
    auto *completer = new PopupCompleter(d, parent);
    completer->searchFilter()->setNameObjectData({ModelCommonObjectData(0, Qt::UserRole, Qt::CaseInsensitive)});
    completer->searchFilter()->setPhoneNumberObjectData({ModelCommonObjectData(1, Qt::UserRole)});
    completer->setModel(source);
    return completer;
}

// The first row of the address book's source that the popup shows.
class FirstRowDelegate : public AbstractAutoCompletionDelegate
{
public:
    bool autoComplete(int row, ExtendedProxyModel *) const override { return row == 0; }
};

} // namespace

class TestCompleter : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // What the application registers at start: the value comparisons
        // the search filters use.
        CoreTypesRegistration core;
        ModelTypesRegistration models;
    }
    void typingFiltersAndChoosing();
    void disabledRowsCannotBeChosen();
    void escapeClosesAndEmptyResultHides();
    void autoCompletion();
    void externalViewLeavesFieldAlone();
    void menuSearchKeysAndChoice();
};

void TestCompleter::typingFiltersAndChoosing()
{
    QWidget window;
    auto *edit = new QLineEdit(&window);
    edit->setObjectName(QStringLiteral("SearchEdit"));
    window.resize(300, 60);
    QStandardItemModel *book = addressBook(&window);
    PopupCompleter *completer = makeCompleter(book, &window);
    QAbstractItemModelTester tester(completer->filterProxy());
    completer->setWidget(edit);
    completer->setStretchEnabled(true);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    edit->setFocus();
    QSignalSpy completed(completer, &AbstractCompleter::completedIndex);
    QTest::keyClicks(edit, QStringLiteral("ann"));
    // "Ann Smith", "Anna Berg" and "Hannah Lee" contain the text.
    QCOMPARE(completer->filterProxy()->rowCount(), 3);
    QTRY_VERIFY(completer->view()->isVisible());
    QCOMPARE(completer->view()->width(), edit->width());

    const QImage popup = completer->view()->grab().toImage();
    QVERIFY(popup.width() > 0 && popup.height() > 0);
    const QString output = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("gallery"));
    QDir().mkpath(output);
    QVERIFY(popup.save(QDir(output).filePath(QStringLiteral("completer.png"))));

    QTest::keyClick(edit, Qt::Key_Down);
    QTest::keyClick(edit, Qt::Key_Down);
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(completed.count(), 1);
    const QModelIndex chosen = completed.first().first().toModelIndex();
    QCOMPARE(chosen.model(), book);
    QCOMPARE(chosen.data().toString(), completer->filterProxy()->index(1, 0).data().toString());
    QVERIFY(!completer->view()->isVisible());

    // A number searches the number column.
    edit->clear();
    QTest::keyClicks(edit, QStringLiteral("0199"));
    QCOMPARE(completer->filterProxy()->rowCount(), 1);
    QCOMPARE(completer->filterProxy()->index(0, 0).data().toString(), QStringLiteral("Bob Jones"));
}

void TestCompleter::disabledRowsCannotBeChosen()
{
    QWidget window;
    auto *edit = new QLineEdit(&window);
    QStandardItemModel *book = addressBook(&window);
    book->item(0)->setEnabled(false);
    PopupCompleter *completer = makeCompleter(book, &window);
    completer->setWidget(edit);
    QSignalSpy completed(completer, &AbstractCompleter::completedIndex);
    completer->setCompletionPrefix(QStringLiteral("ann"));
    QCOMPARE(completer->filterProxy()->rowCount(), 3);
    QAbstractItemModel *shown = completer->view()->model();
    for (int row = 0; row < shown->rowCount(); ++row)
        emit completer->view()->activated(shown->index(row, 0));
    QCOMPARE(completed.count(), 2);
    for (const QList<QVariant> &signal : completed)
        QVERIFY(signal.first().toModelIndex().data().toString() != QStringLiteral("Ann Smith"));
}

void TestCompleter::escapeClosesAndEmptyResultHides()
{
    QWidget window;
    auto *edit = new QLineEdit(&window);
    QStandardItemModel *book = addressBook(&window);
    PopupCompleter *completer = makeCompleter(book, &window);
    completer->setWidget(edit);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    edit->setFocus();
    QTest::keyClicks(edit, QStringLiteral("a"));
    QTRY_VERIFY(completer->view()->isVisible());
    QTest::keyClick(edit, Qt::Key_Escape);
    QVERIFY(!completer->view()->isVisible());
    QTest::keyClicks(edit, QStringLiteral("zzz"));
    QCOMPARE(completer->filterProxy()->rowCount(), 0);
    QVERIFY(!completer->view()->isVisible());

    // Without a field nothing is searched.
    completer->setWidget(nullptr);
    QSignalSpy prefix(completer, &AbstractCompleter::prefixChanged);
    completer->setCompletionPrefix(QStringLiteral("b"));
    QCOMPARE(prefix.count(), 0);
}

void TestCompleter::autoCompletion()
{
    QWidget window;
    auto *edit = new QLineEdit(&window);
    QStandardItemModel *book = addressBook(&window);
    PopupCompleter *completer = makeCompleter(book, &window);
    completer->setWidget(edit);
    completer->setAutoCompletionDelegate(new FirstRowDelegate);
    QSignalSpy automatic(completer, &AbstractCompleter::autoCompletedIndex);
    completer->setCompletionPrefix(QStringLiteral("han"));
    QVERIFY(automatic.wait(2000));
    QCOMPARE(automatic.first().first().toModelIndex(), book->index(4, 0));
}

void TestCompleter::externalViewLeavesFieldAlone()
{
    QWidget window;
    auto *edit = new QLineEdit(&window);
    auto *view = new SuggestionView;
    view->setParent(&window);
    QStandardItemModel *book = addressBook(&window);
    auto *d = new ExternalViewCompleterPrivate(view, [book](const QAbstractItemModel *m) { return m == book; });
    auto *completer = new ExternalViewKeyNavigationCompleter(d, &window);
    completer->setModel(book);
    completer->setWidget(edit);
    window.show();
    view->setCurrentIndex(view->model()->index(0, 0));
    // Not installed on the field: its keys stay the field's.
    QTest::keyClick(edit, Qt::Key_Down);
    QCOMPARE(view->currentIndex().row(), 0);
    QCOMPARE(view->focusPolicy(), Qt::StrongFocus);
}

void TestCompleter::menuSearchKeysAndChoice()
{
    // The menu hosting the completer hears the field's keys first.
    class KeyLog : public QWidget
    {
    public:
        bool event(QEvent *event) override
        {
            if (event->type() == QEvent::KeyPress)
                keys << static_cast<QKeyEvent *>(event)->key();
            return QWidget::event(event);
        }
        QList<int> keys;
    };
    KeyLog menu;
    auto *edit = new QLineEdit(&menu);
    auto *view = new SuggestionView;
    view->setParent(&menu);
    QStandardItemModel *book = addressBook(&menu);
    // The menu searches the display text of column 1 (the numbers).
    auto *d = new MenuSearchCompleterPrivate(1, view, [book](const QAbstractItemModel *m) { return m == book; });
    auto *completer = new MenuSearchCompleter(d, &menu);
    completer->setModel(book);
    completer->setWidget(edit);
    edit->installEventFilter(completer);
    menu.show();
    QVERIFY(!completer->currentSourceIndex().isValid());

    completer->setCompletionPrefix(QStringLiteral("+49 30"));
    QCOMPARE(completer->filterProxy()->rowCount(), 2);
    QSignalSpy completed(completer, &AbstractCompleter::completedIndex);
    view->setCurrentIndex(view->model()->index(0, 0));
    QTest::keyClick(edit, Qt::Key_Down);
    QCOMPARE(view->currentIndex().row(), 1);
    QCOMPARE(completer->currentSourceIndex(), book->index(1, 0));
    QVERIFY(menu.keys.contains(Qt::Key_Down));
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(completed.count(), 1);
    QCOMPARE(completed.first().first().toModelIndex(), book->index(1, 0));
    // The search starts over after a choice.
    QCOMPARE(completer->filterProxy()->rowCount(), 5);
    QCOMPARE(view->currentIndex().row(), 0);
}

VESTO_TEST_MAIN(TestCompleter)
#include "tst_completer.moc"
