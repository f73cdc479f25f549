#include "support/testmain.h"

#include "ui/pages/dnd/partymimedata.h"

#include <QDropEvent>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMimeData>

class TestDragData : public QObject
{
    Q_OBJECT

private slots:
    void callRoundTrip();
    void listsSplitAtCommas();
    void badInputGivesDefaults_data();
    void badInputGivesDefaults();
    void dropsOnlyFromThisProcess();
    void callsAreLookedUpAgain();
};

void TestDragData::callRoundTrip()
{
    PageCallMimeData call;
    call.id = QStringLiteral("c9");
    call.number = QStringLiteral("200");
    call.specialType = 3;
    call.conferenceId = QStringLiteral("conf");
    call.availableActions = {QStringLiteral("Hold"), QStringLiteral("Transfer")};
    call.partyId = PartyId(QStringLiteral("u2"), PartyType::User);
    QCOMPARE(PageCallMimeData::decode(call.encode()), call);
    const QJsonObject object = QJsonDocument::fromJson(QByteArray::fromBase64(call.encode())).object();
    QCOMPARE(object.value(QStringLiteral("specialType")).toString(), QStringLiteral("Conference"));
    QCOMPARE(object.value(QStringLiteral("availableActions")).toString(), QStringLiteral("Hold|Transfer"));
    QCOMPARE(object.value(QStringLiteral("groupId")).toString(), QString());
}

void TestDragData::listsSplitAtCommas()
{
    PageCallMimeData a;
    a.id = QStringLiteral("a");
    PageCallMimeData b;
    b.number = QStringLiteral("b");
    const QByteArray bytes = MimeData::encodeList(QList<PageCallMimeData>{a, b});
    QCOMPARE(bytes.count(','), 1);
    QCOMPARE(MimeData::decodeList<PageCallMimeData>(bytes), (QList<PageCallMimeData>{a, b}));
    QVERIFY(MimeData::encodeList(QList<PageCallMimeData>()).isEmpty());
    QCOMPARE(MimeData::decodeList<PageCallMimeData>(",").size(), 2);
}

void TestDragData::badInputGivesDefaults_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("not base64 json") << QByteArray("%%%");
    QTest::newRow("json array") << QByteArray("[1,2]").toBase64();
    QTest::newRow("numbers instead of texts") << QByteArray(R"({"id":5,"name":true})").toBase64();
    QTest::newRow("empty") << QByteArray();
}

void TestDragData::badInputGivesDefaults()
{
    QFETCH(QByteArray, bytes);
    QCOMPARE(PageCallMimeData::decode(bytes), PageCallMimeData());
}

void TestDragData::dropsOnlyFromThisProcess()
{
    PartyMimeData party;
    party.id = PartyId(QStringLiteral("u1"), PartyType::User);
    QMimeData data;
    data.setData(MimeTypes::Party, PartyMimeData::encode(QList<PartyMimeData>{party}));
    QDropEvent foreign(QPointF(1, 1), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QVERIFY(!isInternalDrop(&foreign));
    QVERIFY(droppedParties(&foreign).isEmpty());
    QCOMPARE(getPartyMimeDataList(&data).size(), 1);
}

void TestDragData::callsAreLookedUpAgain()
{
    PageCallMimeData forged;
    forged.id = QStringLiteral("c1");
    forged.number = QStringLiteral("0900-forged");
    PageCallMimeData gone;
    gone.id = QStringLiteral("c2");
    QMimeData data;
    data.setData(MimeTypes::Call, MimeData::encodeList(QList<PageCallMimeData>{forged, gone}));

    QDropEvent foreign(QPointF(1, 1), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    setCallLookup([](const QString &id) -> std::optional<PageCallMimeData> {
        if (id != QLatin1String("c1"))
            return std::nullopt;
        PageCallMimeData current;
        current.id = id;
        current.number = QStringLiteral("200");
        return current;
    });
    QVERIFY(droppedCalls(&foreign).isEmpty());
    // From this process: the state and number come from the call model, and
    // a call it no longer has is left out.
    const QList<PageCallMimeData> calls = lookUpCalls(&data);
    QCOMPARE(calls.size(), 1);
    QCOMPARE(calls.first().number, QStringLiteral("200"));
    setCallLookup({});
    QVERIFY(lookUpCalls(&data).isEmpty());
}

VESTO_TEST_MAIN(TestDragData)
#include "tst_dragdata.moc"
