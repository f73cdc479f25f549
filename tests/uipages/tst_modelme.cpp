#include "support/testmain.h"

#include "core/coretypesregistration.h"
#include "models/extendedproxymodel.h"
#include "models/modeltypesregistration.h"
#include "ui/pages/common/modelme.h"
#include "ui/pages/page/partypages.h"

#include <QAbstractItemModelTester>
#include <QStandardItemModel>

namespace {

// Column 0 holds the user id, column 1 the party, both in the user role.
QStandardItemModel *users(QObject *parent)
{
    auto *model = new QStandardItemModel(0, 2, parent);
    const QList<QPair<QString, PartyType>> rows = {
        {"ann", PartyType::User}, {"me", PartyType::User}, {"bob", PartyType::User}, {"me", PartyType::LocalUser}};
    for (const auto &row : rows) {
        auto *id = new QStandardItem(row.first);
        id->setData(row.first, Qt::UserRole);
        auto *party = new QStandardItem(row.first);
        party->setData(QVariant::fromValue(PartyId(row.first, row.second)), Qt::UserRole);
        model->appendRow({id, party});
    }
    return model;
}

QStringList ids(const QAbstractItemModel &model)
{
    QStringList result;
    for (int row = 0; row < model.rowCount(); ++row)
        result << model.index(row, 0).data().toString() + QLatin1Char('/') + model.index(row, 1).data(Qt::UserRole).value<PartyId>().toString();
    return result;
}

} // namespace

class TestModelMe : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        CoreTypesRegistration core;
        ModelTypesRegistration models;
    }
    void cleanup() { PartyPageServices::setCurrentUserId({}); }
    void filterLeavesOwnRowOut();
    void filterIsAbsentWithoutUser();
    void compareObjectPutsOwnRowFirst();
    void trackerFollowsKeyColumn();
};

void TestModelMe::filterLeavesOwnRowOut()
{
    PartyPageServices::setCurrentUserId([] { return QStringLiteral("me"); });
    std::unique_ptr<QStandardItemModel> model(users(nullptr));
    ExtendedProxyModel byText;
    QAbstractItemModelTester tester(&byText);
    byText.setFilter(new ModelMeFilter(ModelCommonObjectData(0, Qt::UserRole)));
    byText.setSourceModel(model.get());
    QCOMPARE(byText.rowCount(), 2);

    // By party: only the user party of that id goes; a local user "me" stays.
    ExtendedProxyModel byParty;
    byParty.setFilter(new ModelMePartyFilter(ModelCommonObjectData(1, Qt::UserRole)));
    byParty.setSourceModel(model.get());
    QCOMPARE(byParty.rowCount(), 3);
    QVERIFY(ids(byParty).contains(QStringLiteral("me/me&LocalUser")));
}

void TestModelMe::filterIsAbsentWithoutUser()
{
    std::unique_ptr<QStandardItemModel> model(users(nullptr));
    ExtendedProxyModel proxy;
    auto *filter = new ModelMeFilter(ModelCommonObjectData(0, Qt::UserRole));
    proxy.setFilter(filter);
    proxy.setSourceModel(model.get());
    QVERIFY(filter->empty());
    QCOMPARE(proxy.rowCount(), 4);
}

void TestModelMe::compareObjectPutsOwnRowFirst()
{
    PartyPageServices::setCurrentUserId([] { return QStringLiteral("me"); });
    ModelMeCompareObject compare;
    QCOMPARE(compare.compareData(QStringLiteral("me"), QStringLiteral("ann"), Qt::CaseSensitive), 1);
    QCOMPARE(compare.compareData(QStringLiteral("ann"), QStringLiteral("me"), Qt::CaseSensitive), -1);
    QCOMPARE(compare.compareData(QStringLiteral("ann"), QStringLiteral("bob"), Qt::CaseSensitive), 0);
    QCOMPARE(compare.compareData(QVariant(), QVariant(), Qt::CaseSensitive), 0);
    ModelMePartyCompareObject party;
    QVERIFY(party.compareValue(QVariant::fromValue(PartyId(QStringLiteral("me"), PartyType::User))));
    QVERIFY(!party.compareValue(QVariant::fromValue(PartyId(QStringLiteral("me"), PartyType::LocalUser))));
}

void TestModelMe::trackerFollowsKeyColumn()
{
    std::unique_ptr<QStandardItemModel> model(users(nullptr));
    ModelRowDataTracker tracker;
    QSignalSpy changed(&tracker, &ModelRowDataTracker::dataChanged);
    tracker.setModel(model.get());
    QCOMPARE(changed.count(), 1);
    QCOMPARE(tracker.data().size(), 4);
    model->item(0, 1)->setText(QStringLiteral("x")); // No key columns: ignored.
    QCOMPARE(changed.count(), 1);
    tracker.setKeyColumns({1});
    QCOMPARE(changed.count(), 2);
    tracker.setKeyColumns({1});
    QCOMPARE(changed.count(), 2);
    model->item(2, 1)->setData(QVariant(), Qt::UserRole);
    QCOMPARE(changed.count(), 3);
    QCOMPARE(changed.last().first().toList().size(), 3); // Invalid values leave no entry.
    model->removeRow(0);
    QCOMPARE(changed.count(), 4);
    tracker.setExtractor({});
    QCOMPARE(changed.count(), 4);
}

VESTO_TEST_MAIN(TestModelMe)
#include "tst_modelme.moc"
