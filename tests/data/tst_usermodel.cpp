#include "data/users/usermodel.h"
#include "models/party/partyid.h"

#include "support/testmain.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QtTest>

namespace {

StandardUser user(const QString &id, UserSourceType type = UserSourceType::Kiv)
{
    StandardUser u;
    u.id = id;
    u.sourceType = type;
    u.firstName = "F" + id;
    u.workPhoneNumber = "20" + id.right(1);
    return u;
}

// The changed columns of every dataChanged, in order.
QList<int> columnsOf(const QSignalSpy &spy)
{
    QList<int> columns;
    for (const QList<QVariant> &signal : spy) {
        for (int c = signal.at(0).toModelIndex().column(); c <= signal.at(1).toModelIndex().column(); ++c)
            columns << c;
    }
    return columns;
}

} // namespace

class tst_UserModel : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void memberChangesReportTheirColumns_data();
    void memberChangesReportTheirColumns();
    void wholeUserChanges_data();
    void wholeUserChanges();
    void cellsAndLookUps();
    void nameCacheFollowsTheNameColumn();
    void readyOnFirstAdd();

private:
    std::unique_ptr<UserModel> m_model;
    std::unique_ptr<QAbstractItemModelTester> m_tester;
};

void tst_UserModel::init()
{
    registerPresenceTypes();
    registerUserTypes();
    m_model = std::make_unique<UserModel>();
    m_tester = std::make_unique<QAbstractItemModelTester>(m_model.get(),
                                                          QAbstractItemModelTester::FailureReportingMode::QtTest);
    m_model->addItems(QList<StandardUser>{user("u1"), user("u2"), user("o3", UserSourceType::Outlook)});
}

void tst_UserModel::cleanup()
{
    m_tester.reset();
    m_model.reset();
}

void tst_UserModel::memberChangesReportTheirColumns_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QList<int>>("columns");
    QTest::newRow("first name and the display name") << "firstName" << QList<int>{5, 7};
    QTest::newRow("same first name") << "sameFirstName" << QList<int>{};
    QTest::newRow("favourite set") << "favorite" << QList<int>{2, 4};
    QTest::newRow("other attribute bit") << "otherAttribute" << QList<int>{2};
    QTest::newRow("features only") << "features" << QList<int>{18};
    QTest::newRow("presence") << "presence" << QList<int>{20};
    QTest::newRow("same presence") << "samePresence" << QList<int>{};
    QTest::newRow("unknown id") << "unknown" << QList<int>{};
}

void tst_UserModel::memberChangesReportTheirColumns()
{
    QFETCH(QString, change);
    QFETCH(QList<int>, columns);
    QSignalSpy about(m_model.get(), &ItemModel::dataAboutToBeChanged);
    QSignalSpy changed(m_model.get(), &QAbstractItemModel::dataChanged);
    if (change == "firstName")
        m_model->changeItemFirstName("u1", "Other");
    else if (change == "sameFirstName")
        m_model->changeItemFirstName("u1", "Fu1");
    else if (change == "favorite")
        m_model->changeItemAttributes("u1", UserAttribute::Favorited);
    else if (change == "otherAttribute")
        m_model->changeItemAttributes("u1", UserAttributes(2));
    else if (change == "features")
        m_model->changeItemClients("u1", {UserClientTypes(), UserClientFeature::Video});
    else if (change == "presence")
        m_model->changeItemPresence("u1", Presence::Busy);
    else if (change == "samePresence")
        m_model->changeItemPresence("u1", Presence::LoggedOut);
    else
        m_model->changeItemPresence("nobody", Presence::Busy);
    QCOMPARE(columnsOf(changed), columns);
    QCOMPARE(about.count(), changed.count());
    for (const QList<QVariant> &signal : qAsConst(changed))
        QCOMPARE(signal.at(0).toModelIndex().row(), columns.isEmpty() ? -1 : 0);
}

void tst_UserModel::wholeUserChanges_data()
{
    QTest::addColumn<QString>("work");
    QTest::addColumn<QString>("mobile");
    QTest::addColumn<bool>("noName");
    QTest::addColumn<QList<int>>("columns");
    QTest::newRow("work number alone, the first dialable changes too") << "209" << "" << false << QList<int>{8, 11, 12};
    QTest::newRow("mobile number supplies the SMS number") << "201" << "+1 555 0100" << false << QList<int>{9, 12};
    QTest::newRow("without names the work number is the name") << "209" << "" << true
                                                                  << QList<int>{5, 7, 8, 11, 12};
}

void tst_UserModel::wholeUserChanges()
{
    QFETCH(QString, work);
    QFETCH(QString, mobile);
    QFETCH(bool, noName);
    QFETCH(QList<int>, columns);
    StandardUser changed = user("u1");
    changed.workPhoneNumber = work;
    changed.mobilePhoneNumber = mobile;
    if (noName)
        changed.firstName.clear();
    QSignalSpy spy(m_model.get(), &QAbstractItemModel::dataChanged);
    m_model->changeItem(changed);
    QCOMPARE(columnsOf(spy), columns);
    QCOMPARE(m_model->index(0, UserModel::NameColumn).data().toString(), changed.fullNameOrPhoneNumber());
}

void tst_UserModel::cellsAndLookUps()
{
    QCOMPARE(m_model->columnCount(), 23);
    const QModelIndex local = m_model->index(2, UserModel::PresenceColumn);
    QVERIFY(!local.data(Qt::DecorationRole).isValid()); // local users show no presence
    QCOMPARE(local.data().value<Presence>(), Presence::LoggedOut);
    QCOMPARE(m_model->index(0, UserModel::PresenceColumn).data(Qt::DecorationRole).type(), QVariant::Icon);
    QCOMPARE(m_model->index(0, UserModel::KivIDColumn).data(), QVariant());
    QCOMPARE(m_model->index(0, UserModel::ImageFileColumn).data(UserModel::PixmapSettledRole).toBool(), true);
    QCOMPARE(m_model->index(2, UserModel::PartyTypeColumn).data().value<PartyType>(), PartyType::LocalUser);

    // The placeholder colour is the hash of the id modulo the set.
    const QColor colour = m_model->index(0, UserModel::ImageFileColumn).data(Qt::BackgroundRole).value<QColor>();
    QCOMPARE(colour, getPlaceholderPixmapDefaultColors().at(int(qHash(QString("u1"), 0) % 10)).background);
    m_model->setPlaceholderColors({});
    QVERIFY(!m_model->placeholderColor("u1").isValid());

    StandardUser withMobile = user("u2");
    withMobile.mobilePhoneNumber = "+1 555 0199";
    m_model->changeItem(withMobile);
    QCOMPARE(m_model->getItemByIDOrPhoneNumber("missing", "+15550199")->id, QString("u2"));
    QCOMPARE(m_model->getItemByIDOrPhoneNumber("u1", "+15550199")->id, QString("u1"));
    QCOMPARE(m_model->getIndexByIDOrPhoneNumber("missing", "201", 5).row(), 0);
    QVERIFY(!m_model->getIndexByPhoneNumber("999", 0).isValid());
}

void tst_UserModel::nameCacheFollowsTheNameColumn()
{
    StandardUser nameless = user("n9");
    nameless.firstName.clear();
    m_model->addItem(nameless);
    const QModelIndex name = m_model->index(3, UserModel::NameColumn);
    QCOMPARE(name.data().toString(), QString("209"));
    QVERIFY(m_model->nameCache()->size() >= 1);
    m_model->changeItemLastName("n9", "Nine");
    QCOMPARE(name.data().toString(), QString("Nine"));
    m_model->removeItem("n9");
    m_model->setItems(QList<StandardUser>());
    QCOMPARE(m_model->nameCache()->size(), 0);
}

void tst_UserModel::readyOnFirstAdd()
{
    UserModel model;
    QSignalSpy ready(&model, &ItemModel::readyDidChange);
    model.setItems(QList<StandardUser>{user("a")});
    QVERIFY(!model.isReady()); // filling by reset is no readiness
    model.setItems(QList<StandardUser>());
    model.addItem(user("b"));
    QVERIFY(model.isReady());
    QCOMPARE(ready.count(), 1);
}

VESTO_TEST_MAIN(tst_UserModel)
#include "tst_usermodel.moc"
