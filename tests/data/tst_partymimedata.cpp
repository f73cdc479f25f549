// The party drag format: what one party list writes, every other reads.

#include "data/dnd/partymimedata.h"

#include "support/testmain.h"

#include <QMimeData>
#include <QtTest>

class TestPartyMimeData : public QObject
{
    Q_OBJECT

private slots:
    void roundTrip_data();
    void roundTrip();
    void badPiecesGiveEmptyValues();
    void onlyThePartyTypeIsRead();
};

void TestPartyMimeData::roundTrip_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("superId");
    QTest::newRow("user") << "u1" << "201" << "Ann Lee" << QString();
    QTest::newRow("buddy of a group") << "u2" << "+15550100" << "Bo, \"the\" boss" << "g7";
    QTest::newRow("commas and percent signs") << "u,3" << "" << "%1,%2" << QString();
}

void TestPartyMimeData::roundTrip()
{
    QFETCH(QString, id);
    QFETCH(QString, number);
    QFETCH(QString, name);
    QFETCH(QString, superId);
    PartyMimeData party;
    party.id = PartyId(id, PartyType::User);
    party.number = number;
    party.name = name;
    if (!superId.isEmpty())
        party.superId = PartyId(superId, PartyType::BuddyGroup);
    PartyMimeData other;
    other.id = PartyId(QStringLiteral("c9"), PartyType::PersonalContact);
    other.number = QStringLiteral("5551234");

    QMimeData data;
    data.setData(partyMimeType(), PartyMimeData::encode(QList<PartyMimeData>{party, other}));
    const QList<PartyMimeData> read = getPartyMimeDataList(&data);
    QCOMPARE(read.size(), 2);
    QCOMPARE(read.at(0).id, party.id);
    QCOMPARE(read.at(0).number, number);
    QCOMPARE(read.at(0).name, name);
    QCOMPARE(read.at(0).superId, party.superId);
    QCOMPARE(read.at(1).id, other.id);
    QCOMPARE(read.at(1).number, other.number);
}

void TestPartyMimeData::badPiecesGiveEmptyValues()
{
    PartyMimeData party;
    party.id = PartyId(QStringLiteral("u1"), PartyType::User);
    const QByteArray payload = QByteArray("not base64 json,") + PartyMimeData::encode(party) + ",,"
                               + QByteArray("[1,2]").toBase64();
    const QList<PartyMimeData> read = PartyMimeData::decodeList(payload);
    QCOMPARE(read.size(), 4);
    QVERIFY(read.at(0).isEmpty());
    QCOMPARE(read.at(1).id, party.id);
    QVERIFY(read.at(2).isEmpty());
    QVERIFY(read.at(3).isEmpty());
}

void TestPartyMimeData::onlyThePartyTypeIsRead()
{
    QCOMPARE(partyMimeType(), QStringLiteral("application/x-vesto-party"));
    QMimeData data;
    data.setData(QStringLiteral("application/x-vesto-call"), PartyMimeData::encode(PartyMimeData()));
    QVERIFY(getPartyMimeDataList(&data).isEmpty());
    QVERIFY(getPartyMimeDataList(nullptr).isEmpty());
}

VESTO_TEST_MAIN(TestPartyMimeData)
#include "tst_partymimedata.moc"
