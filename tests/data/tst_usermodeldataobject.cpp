#include "data/users/usermodeldataobject.h"

#include "support/testmain.h"

#include <QtTest>

class tst_UserModelDataObject : public QObject
{
    Q_OBJECT

private slots:
    void rowsByIdOrPartyId();
};

void tst_UserModelDataObject::rowsByIdOrPartyId()
{
    registerUserTypes();
    UserModel model;
    StandardUser pbx;
    pbx.id = "u1";
    pbx.sourceType = UserSourceType::Kiv;
    pbx.firstName = "Una";
    StandardUser local;
    local.id = "l1";
    local.sourceType = UserSourceType::Outlook;
    model.addItems(QList<StandardUser>{pbx, local});

    UserPartyModelDataObject object(&model);
    QCOMPARE(object.index(QVariant::fromValue(PartyId("u1", PartyType::User))).row(), 0);
    QCOMPARE(object.index(QVariant(QString("l1"))).row(), 1);
    QVERIFY(!object.index(QVariant(QString("missing"))).isValid());
    QCOMPARE(object.data(QVariant::fromValue(PartyId("u1", PartyType::User)), UserModel::NameColumn, Qt::DisplayRole)
                 .toString(),
             QString("Una"));
    // A key read from a row finds the row again.
    const QVariant key = object.indexKey(model.index(1, 0));
    QCOMPARE(key.value<PartyId>(), PartyId("l1", PartyType::LocalUser));
    QCOMPARE(object.index(key).row(), 1);
}

VESTO_TEST_MAIN(tst_UserModelDataObject)
#include "tst_usermodeldataobject.moc"
