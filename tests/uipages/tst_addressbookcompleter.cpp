#include "support/testmain.h"

#include "core/coretypesregistration.h"
#include "models/extendedproxymodel.h"
#include "models/modelfilter.h"
#include "models/modeltypesregistration.h"
#include "ui/itemviews/itemview.h"
#include "ui/pages/completers/addressbookcompleter.h"
#include "ui/pages/page/partypages.h"

#include <QAbstractItemModelTester>
#include <QIdentityProxyModel>
#include <QLineEdit>
#include <QStandardItemModel>

// Stands in for the contact list model: the same columns, the same class
// name the completers accept.
class ContactModel : public QStandardItemModel
{
    Q_OBJECT
public:
    using QStandardItemModel::QStandardItemModel;

    void add(const QString &id, const QString &name, PartyType type, const QString &number)
    {
        QList<QStandardItem *> row;
        for (int column = 0; column < 18; ++column)
            row.append(new QStandardItem);
        row[0]->setData(id, Qt::UserRole);
        row[3]->setText(name);
        row[3]->setData(name, Qt::UserRole);
        row[7]->setData(QVariant::fromValue(type), Qt::UserRole);
        row[15]->setData(number, Qt::UserRole);
        appendRow(row);
    }
};

namespace {

QStringList shown(const AbstractCompleter *completer)
{
    QStringList names;
    const QAbstractItemModel *model = completer->filterProxy();
    for (int row = 0; row < model->rowCount(); ++row)
        names << model->index(row, 3).data().toString();
    return names;
}

} // namespace

class TestAddressBookCompleter : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        CoreTypesRegistration core;
        ModelTypesRegistration models;
    }
    void init();
    void cleanup();
    void offersUsersAndAgentsSorted();
    void chosenPartiesAreNotOfferedTwice();
    void ownRowLeftOutOfExtendedForm();
    void reportsContactModelThroughProxies();

private:
    ContactModel *contacts = nullptr;
    QLineEdit *edit = nullptr;
};

void TestAddressBookCompleter::init()
{
    contacts = new ContactModel;
    contacts->add(QStringLiteral("u2"), QStringLiteral("zoe Adams"), PartyType::User, QStringLiteral("+49 30 200"));
    contacts->add(QStringLiteral("u1"), QStringLiteral("Adam Baker"), PartyType::User, QStringLiteral("+49 30 100"));
    contacts->add(QStringLiteral("p1"), QStringLiteral("Adele Cole"), PartyType::PersonalContact,
                  QStringLiteral("+49 30 300"));
    contacts->add(QStringLiteral("a1"), QStringLiteral("adrian Dunn"), PartyType::Agent, QStringLiteral("+49 30 400"));
    contacts->add(QStringLiteral("me"), QStringLiteral("Ada Me"), PartyType::User, QStringLiteral("+49 30 999"));
    edit = new QLineEdit;
}

void TestAddressBookCompleter::cleanup()
{
    delete edit;
    delete contacts;
    PartyPageServices::setCurrentUserId({});
}

void TestAddressBookCompleter::offersUsersAndAgentsSorted()
{
    AddressBookCompleter completer;
    QAbstractItemModelTester tester(completer.filterProxy());
    completer.setModel(contacts);
    completer.setWidget(edit);
    // Nothing typed: nothing offered.
    QCOMPARE(completer.filterProxy()->rowCount(), 0);
    completer.setCompletionPrefix(QStringLiteral("ad"));
    QCOMPARE(shown(&completer), (QStringList{"Ada Me", "Adam Baker", "adrian Dunn", "zoe Adams"}));
    // By number.
    completer.setCompletionPrefix(QStringLiteral("30 400"));
    QCOMPARE(shown(&completer), QStringList{"adrian Dunn"});
    // Other party kinds on request.
    completer.partyFilter()->setValues({PartyType::PersonalContact});
    completer.setCompletionPrefix(QStringLiteral("ad"));
    QCOMPARE(shown(&completer), QStringList{"Adele Cole"});
}

void TestAddressBookCompleter::chosenPartiesAreNotOfferedTwice()
{
    AddressBookCompleter completer;
    completer.setModel(contacts);
    completer.setWidget(edit);
    completer.setCompletionPrefix(QStringLiteral("ad"));
    completer.exclusionFilter()->setValues({QStringLiteral("u1"), QStringLiteral("me")});
    QCOMPARE(shown(&completer), (QStringList{"adrian Dunn", "zoe Adams"}));
    completer.exclusionFilter()->setValues({});
    QCOMPARE(shown(&completer).size(), 4);
}

void TestAddressBookCompleter::ownRowLeftOutOfExtendedForm()
{
    PartyPageServices::setCurrentUserId([] { return QStringLiteral("me"); });
    ExtendedAddressBookCompleter completer;
    completer.setModel(contacts);
    completer.setWidget(edit);
    completer.setCompletionPrefix(QStringLiteral("ad"));
    QVERIFY(!shown(&completer).contains(QStringLiteral("Ada Me")));
    QCOMPARE(shown(&completer).size(), 3);
}

void TestAddressBookCompleter::reportsContactModelThroughProxies()
{
    QIdentityProxyModel between;
    between.setSourceModel(contacts);
    AddressBookCompleter completer;
    completer.setModel(&between);
    completer.setWidget(edit);
    QSignalSpy completed(&completer, &AbstractCompleter::completedIndex);
    completer.setCompletionPrefix(QStringLiteral("zoe"));
    QAbstractItemModel *view = completer.view()->model();
    QCOMPARE(view->rowCount(), 1);
    emit completer.view()->activated(view->index(0, 3));
    QCOMPARE(completed.count(), 1);
    const QModelIndex chosen = completed.first().first().toModelIndex();
    QCOMPARE(chosen.model(), contacts);
    QCOMPARE(chosen.row(), 0);
}

VESTO_TEST_MAIN(TestAddressBookCompleter)
#include "tst_addressbookcompleter.moc"
