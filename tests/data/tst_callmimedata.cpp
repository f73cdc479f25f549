// The call drag payload: Base64 JSON entries joined by commas; anything
// unreadable decodes to an empty value.

#include "data/calls/callmimedata.h"

#include "support/testmain.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QMimeData>
#include <QtTest>

class TestCallMimeData : public QObject
{
    Q_OBJECT

private slots:
    void roundTripOfTwoCalls();
    void entryKeys();
    void unreadablePieces_data();
    void unreadablePieces();
};

void TestCallMimeData::roundTripOfTwoCalls()
{
    CallMimeData first;
    first.id = QStringLiteral("c1");
    first.number = QStringLiteral("201");
    first.specialType = SpecialCallType::Conference;
    first.availableActions = {CallAction::Transfer, CallAction::Hold};
    first.partyId = PartyId(QStringLiteral("7"), PartyType::ConferenceChatGroup);
    first.groupId = QStringLiteral("7");
    CallMimeData second;
    second.id = QStringLiteral("c2");
    const QByteArray payload = CallMimeData::encode(QList<CallMimeData>{first, second});
    QCOMPARE(payload.count(','), 1);
    QMimeData data;
    data.setData(callMimeType(), payload);
    const QList<CallMimeData> calls = getCallMimeDataList(&data);
    QCOMPARE(calls.size(), 2);
    QCOMPARE(calls.at(0).id, QStringLiteral("c1"));
    QCOMPARE(int(calls.at(0).specialType), int(SpecialCallType::Conference));
    QVERIFY(calls.at(0).availableActions == first.availableActions);
    QCOMPARE(calls.at(0).partyId, first.partyId);
    QCOMPARE(calls.at(0).groupId, QStringLiteral("7"));
    QCOMPARE(calls.at(1).id, QStringLiteral("c2"));
    QCOMPARE(callMimeType(), QStringLiteral("application/x-vesto-call"));
}

void TestCallMimeData::entryKeys()
{
    CallMimeData call;
    call.id = QStringLiteral("c1");
    const QJsonObject object =
        QJsonDocument::fromJson(QByteArray::fromBase64(CallMimeData::encode(call))).object();
    QStringList keys = object.keys();
    keys.sort();
    QCOMPARE(keys, (QStringList{"availableActions", "conferenceId", "groupId", "id", "number",
                                "partyId", "specialType"}));
}

void TestCallMimeData::unreadablePieces_data()
{
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<int>("count");
    QTest::newRow("zero bytes") << QByteArray() << 1;
    QTest::newRow("array") << QByteArray("[1,2]").toBase64() << 1;
    QTest::newRow("not json") << QByteArray("{id").toBase64() << 1;
    QTest::newRow("empty object and empty piece") << (QByteArray("{}").toBase64() + ",") << 2;
}

void TestCallMimeData::unreadablePieces()
{
    QFETCH(QByteArray, payload);
    QFETCH(int, count);
    const QList<CallMimeData> calls = CallMimeData::decodeList(payload);
    QCOMPARE(calls.size(), count);
    for (const CallMimeData &call : calls)
        QVERIFY(call.isEmpty() && call.partyId.isEmpty() && call.availableActions.isEmpty());
}

VESTO_TEST_MAIN(TestCallMimeData)
#include "tst_callmimedata.moc"
