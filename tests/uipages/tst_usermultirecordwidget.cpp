#include "support/testmain.h"

#include "core/coretypesregistration.h"
#include "core/indexrange.h"
#include "data/users/usermodel.h"
#include "data/users/usermultirecordwidget.h"
#include "models/check/checkmodel.h"
#include "models/modeltypesregistration.h"
#include "models/search/modelsearchfilter.h"
#include "ui/itemviews/itemview.h"
#include "ui/itemviews/itemviewitem.h"
#include "ui/itemviews/itemviewitemwidget.h"
#include "ui/pages/completers/abstractcompleter.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QVBoxLayout>

namespace {

class SuggestionView : public ItemView
{
    class Private : public ItemViewPrivate
    {
    public:
        Private()
            : ItemViewPrivate(UserModel::NameColumn)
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
        setObjectName(QStringLiteral("UserSuggestionsItemView"));
    }
};

StandardUser user(const QString &id, const QString &first, const QString &last, const QString &phone = {})
{
    StandardUser u;
    u.id = id;
    u.sourceType = UserSourceType::Kiv;
    u.firstName = first;
    u.lastName = last;
    u.workPhoneNumber = phone;
    return u;
}

PopupCompleter *userCompleter(QObject *parent)
{
    auto *d = new PopupCompleterPrivate(new SuggestionView, [](const QAbstractItemModel *) { return true; });
    auto *completer = new PopupCompleter(d, parent);
    completer->searchFilter()->setNameObjectData(
        {ModelCommonObjectData(UserModel::NameColumn, Qt::UserRole, Qt::CaseInsensitive)});
    return completer;
}

} // namespace

class TestUserMultiRecordWidget : public QObject
{
    Q_OBJECT

    std::unique_ptr<QWidget> m_window;
    std::unique_ptr<UserModel> m_users;
    UserMultiRecordWidget *m_widget = nullptr;
    PopupCompleter *m_completer = nullptr;

    QLineEdit *editor() const
    {
        return m_widget->findChild<QLineEdit *>(QStringLiteral("AutoExpandLineEdit"));
    }

    // Types the text and takes the first suggestion from the keyboard.
    void choose(const QString &text)
    {
        QTest::keyClicks(editor(), text);
        QTRY_VERIFY(m_completer->view()->isVisible());
        QTest::keyClick(editor(), Qt::Key_Down);
        QTest::keyClick(editor(), Qt::Key_Return);
    }

private slots:
    void initTestCase()
    {
        CoreTypesRegistration core;
        ModelTypesRegistration models;
    }

    void init()
    {
        m_users.reset(new UserModel);
        m_users->addItems(QList<StandardUser>{user("u1", "Ann", "Lee"), user("u2", "Bob", "Jones"),
                                              user("u3", "", "", "203")});
        m_window.reset(new QWidget);
        m_window->resize(420, 200);
        auto *layout = new QVBoxLayout(m_window.get());
        m_widget = new UserMultiRecordWidget(
            MultiRecordColumnData{UserModel::NameColumn, Qt::DisplayRole, UserModel::IdColumn, Qt::DisplayRole});
        m_widget->setObjectName(QStringLiteral("MembersFieldWidget"));
        layout->addWidget(m_widget);
        layout->addStretch();
        m_completer = userCompleter(nullptr);
        m_widget->setCompleter(m_completer);
        m_window->show();
        QApplication::setActiveWindow(m_window.get());
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        editor()->setFocus();
    }

    void cleanup()
    {
        m_window.reset();
        m_users.reset();
    }

    void completionChoosesAUser()
    {
        m_widget->setModel(m_users.get());
        QSignalSpy removed(m_widget, &MultiRecordWidget::itemRemoved);
        choose(QStringLiteral("ann"));
        QCOMPARE(m_widget->data(), (QHash<QString, QString>{{"u1", "Ann L."}}));
        QCOMPARE(editor()->text(), QString());

        // A user without a name shows his work number.
        choose(QStringLiteral("203"));
        QCOMPARE(m_widget->data().value("u3"), QStringLiteral("203"));

        // Choosing a present user again takes him out.
        choose(QStringLiteral("ann"));
        QCOMPARE(m_widget->data(), (QHash<QString, QString>{{"u3", "203"}}));
        QCOMPARE(removed.count(), 1);
        QCOMPARE(removed.first().at(0).toString(), QStringLiteral("u1"));
    }

    void typedTextNeverBecomesARecord()
    {
        m_widget->setModel(m_users.get());
        QTest::keyClicks(editor(), QStringLiteral("someone@example.org"));
        QTest::keyClick(editor(), Qt::Key_Escape); // closes the popup
        QTest::keyClick(editor(), Qt::Key_Return);
        QVERIFY(m_widget->isEmpty());

        // Backspace after a chosen user removes him.
        editor()->clear();
        choose(QStringLiteral("bob"));
        QCOMPARE(m_widget->data().keys(), QStringList{"u2"});
        QTest::keyClick(editor(), Qt::Key_Backspace);
        QVERIFY(m_widget->isEmpty());
    }

    void rowWithoutIdAddsNothing()
    {
        QStandardItemModel model(1, UserModel::ColumnCount);
        model.setData(model.index(0, UserModel::NameColumn), "Nobody Here");
        m_widget->setModel(&model);
        emit m_completer->completedIndex(model.index(0, UserModel::NameColumn));
        QVERIFY(m_widget->isEmpty());
    }

    void insertedRowsOfRecordsAreChecked()
    {
        CheckModel check(UserModel::IdColumn);
        check.setSourceModel(m_users.get());
        m_widget->setModel(&check);
        m_widget->setData({{"u9", "Gus K."}, {"u1", "Ann L."}});
        m_users->addItems(QList<StandardUser>{user("u8", "Hal", "Moss"), user("u9", "Gus", "King")});
        const int u8 = m_users->rowCount() - 2;
        QVERIFY(check.isChecked(IndexRange(u8 + 1, u8 + 1), true));
        QVERIFY(!check.isChecked(IndexRange(u8, u8), true));
        // Rows outside the inserted range keep their marks.
        QVERIFY(!check.isChecked(IndexRange(0, 0), true));
    }

    void plainModelIsNeverChecked()
    {
        m_widget->setModel(m_users.get());
        m_widget->setData({{"u9", "Gus K."}});
        m_users->addItems(QList<StandardUser>{user("u9", "Gus", "King")});
        QCOMPARE(findCompleterCheckModel(m_widget->completer()), nullptr);
        QCOMPARE(m_widget->data().size(), 1);
    }
};

VESTO_TEST_MAIN(TestUserMultiRecordWidget)
#include "tst_usermultirecordwidget.moc"
