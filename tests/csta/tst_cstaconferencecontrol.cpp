// Requests on running conferences: joining calls, muting and removing
// participants, and the conference made from the user's calls.

#include "csta/messages/conferencecontrol.h"

#include "support/testmain.h"

class TestCstaConferenceControl : public QObject
{
    Q_OBJECT

private slots:
    void documents_data();
    void documents();
    void answers();
};

void TestCstaConferenceControl::documents_data()
{
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<QByteArray>("expected");
    const QByteArray decl = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
    auto row = [&decl](const char* name, const Request& request, const char* body) {
        QTest::newRow(name) << QByteArray::fromStdString(request.toXml()) << decl + body;
    };
    row("join calls", JoinCallsToConfRequest(L"55", {L"3", L"4"}),
        "<JoinConf><accessId>55</accessId><callId>3</callId><callId>4</callId></JoinConf>");
    row("join without calls", JoinCallsToConfRequest(L"5&5", {}), "<JoinConf><accessId>5&amp;5</accessId></JoinConf>");
    row("remove participant", CancelConfParticipRequest(ParticipantInfo{L"p<1>", L""}),
        "<CancelConfParticip><participId>p&lt;1&gt;</participId><groupId></groupId></CancelConfParticip>");
    MuttingInfo mute;
    mute.mute = true;
    mute.muteType = MuttingInfo::ParticipantId;
    mute.id = L"7";
    row("mute", MuttingConfRequest(mute),
        "<MuttingConf><mute>true</mute><muteOthers>false</muteOthers><muteType>ParticipantId</muteType><id>7</id>"
        "<groupId></groupId></MuttingConf>");
    row("conference from calls", CreateConfFromCallsRequest("", "9", {}, false),
        "<CreateConfFromCalls><ownerId>9</ownerId><group>false</group></CreateConfFromCalls>");
}

void TestCstaConferenceControl::documents()
{
    QFETCH(QByteArray, document);
    QFETCH(QByteArray, expected);
    QCOMPARE(document, expected);
}

void TestCstaConferenceControl::answers()
{
    QVERIFY(JoinCallsToConfRequest(L"1", {}).parse("<JoinConfResponse/>"));
    QVERIFY(!JoinCallsToConfRequest(L"1", {}).parse("<CSTAErrorCode/>"));
    QVERIFY(MuttingConfRequest(MuttingInfo()).parse("<MuttingConfResponse/>"));
    QVERIFY(!MuttingConfRequest(MuttingInfo()).parse("<JoinConfResponse/>"));

    CancelConfParticipRequest wrong(ParticipantInfo{L"1", L""});
    QVERIFY(wrong.parse("<CancelConfParticipResponse><res>WrongParticipantID</res></CancelConfParticipResponse>"));
    QCOMPARE(wrong.conferenceResponse()->result, ConfCmgr::WrongParticipantID);
    CancelConfParticipRequest bare(ParticipantInfo{L"1", L""});
    QVERIFY(bare.parse("<CancelConfParticipResponse/>"));
    QCOMPARE(bare.conferenceResponse()->result, ConfCmgr::GenericFailure);
    // Neither garbage nor the error answer counts as a removed participant.
    QVERIFY(!CancelConfParticipRequest(ParticipantInfo()).parse("garbage"));
    QVERIFY(!CancelConfParticipRequest(ParticipantInfo()).parse("<CSTAErrorCode><res>Success</res></CSTAErrorCode>"));

    CreateConfFromCallsRequest calls("1", "2", {"3"}, true);
    QVERIFY(calls.getResponse());
    QVERIFY(calls.parse("<CreateConfFromCallsResponse/>"));
}

VESTO_TEST_GUILESS_MAIN(TestCstaConferenceControl)
#include "tst_cstaconferencecontrol.moc"
