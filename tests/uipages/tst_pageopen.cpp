#include "support/testmain.h"

#include "ui/pages/page/pageopen.h"
#include "ui/pages/page/partypages.h"

namespace {

QVariant party(const char *id, PartyType type)
{
    return QVariant::fromValue(PartyId(QString::fromLatin1(id), type));
}

} // namespace

class TestPageOpen : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { registerPageTypes(); }
    void cleanup()
    {
        PartyPageServices::setCurrentUserId({});
        PageOpenServices::setApiFeatureTest({});
        PageOpenServices::setUserProfileFeatureTest({});
    }
    void hosts_data();
    void hosts();
    void localUserInfoWithoutHost();
    void agentRequestsUnwrapped();
    void gates_data();
    void gates();
    void tabGate();
};

void TestPageOpen::hosts_data()
{
    QTest::addColumn<PageData>("request");
    QTest::addColumn<PageData>("host");
    QTest::addColumn<bool>("root");
    QTest::newRow("no host") << PageData(PageType::CallLog) << PageData() << false;
    QTest::newRow("call log details in the call log")
        << PageData(PageType::UserCallLogDetails, QStringLiteral("c1")) << PageData(PageType::CallLog) << true;
    QTest::newRow("history details stacked on top")
        << PageData(PageType::UserCallHistoryDetails, QStringLiteral("c1")) << PageData(PageType::CallLog) << false;
    QTest::newRow("user info in the user's chat")
        << PageData(PageType::UserInfo, party("u1", PartyType::User))
        << PageData(PageType::UserChat, QStringLiteral("u1")) << true;
    QTest::newRow("group file in the group chat")
        << PageData(PageType::GroupChatFile, party("g1", PartyType::ChatGroup))
        << PageData(PageType::GroupChat, QStringLiteral("g1")) << true;
    QTest::newRow("conference group member added on top")
        << PageData(PageType::AddChatGroupMember, party("g2", PartyType::ConferenceChatGroup))
        << PageData(PageType::ConferenceGroupChat, QStringLiteral("g2")) << false;
    QTest::newRow("participants in the conference service page")
        << PageData(PageType::ConferenceParticipants, party("k", PartyType::Conference))
        << PageData(PageType::ConferenceInfo, QStringLiteral("kiv.conference")) << true;
}

void TestPageOpen::hosts()
{
    QFETCH(PageData, request);
    QFETCH(PageData, host);
    QFETCH(bool, root);
    const PageOpenDataV2 open = makePageOpenData(request);
    QCOMPARE(open.pageData, request);
    QCOMPARE(open.hostPage.has_value(), host.isValid());
    if (open.hostPage)
        QCOMPARE(open.hostPage->pageData, host);
    QCOMPARE(open.flags.testFlag(RootPage), root);
}

void TestPageOpen::localUserInfoWithoutHost()
{
    // Without SMS chat a local user has no chat page: its information page
    // opens as a tab of its own.
    const PageOpenDataV2 open = makePageOpenData(PageData(PageType::UserInfo, party("l1", PartyType::LocalUser)));
    QVERIFY(!open.hostPage);
    QCOMPARE(open.pageData, PageData(PageType::LocalUserInfo, QStringLiteral("l1")));
}

void TestPageOpen::agentRequestsUnwrapped()
{
    const PageData origin(PageType::ActiveAgentSession, QStringLiteral("room"));
    const PageOpenDataV2 open =
        makePageOpenData(PageData(PageType::TransferAgentChat, QVariant::fromValue(origin)));
    QCOMPARE(open.pageData.data, QVariant(QStringLiteral("room")));
    QVERIFY(open.hostPage);
    QCOMPARE(open.hostPage->pageData, PageData(PageType::AgentRoleChat, QStringLiteral("room")));
    QVERIFY(!open.flags.testFlag(RootPage));
}

void TestPageOpen::gates_data()
{
    QTest::addColumn<PageData>("data");
    QTest::addColumn<bool>("allowed");
    QTest::newRow("chat with oneself") << PageData(PageType::UserChat, QStringLiteral("me")) << false;
    QTest::newRow("chat with another") << PageData(PageType::UserChat, QStringLiteral("u2")) << true;
    QTest::newRow("own info as a user") << PageData(PageType::UserInfo, party("me", PartyType::User)) << false;
    QTest::newRow("info without id") << PageData(PageType::UserInfo, party("", PartyType::User)) << false;
    QTest::newRow("current user info of another") << PageData(PageType::CurrentUserInfo, QStringLiteral("u2"))
                                                  << false;
    QTest::newRow("current user info") << PageData(PageType::CurrentUserInfo, QStringLiteral("me")) << true;
    QTest::newRow("fax needs its feature") << PageData(PageType::SendFax) << false;
    QTest::newRow("agent group log with feature 45") << PageData(PageType::AgentGroupCallLog) << true;
    QTest::newRow("monitoring needs both") << PageData(PageType::UserMonitoredCall) << false;
}

void TestPageOpen::gates()
{
    QFETCH(PageData, data);
    QFETCH(bool, allowed);
    PartyPageServices::setCurrentUserId([] { return QStringLiteral("me"); });
    PageOpenServices::setApiFeatureTest([](int feature) { return feature == 45 || feature == 6; });
    QCOMPARE(isOpenPageAllowed(data), allowed);
}

void TestPageOpen::tabGate()
{
    QVERIFY(!isOpenPageInTabAllowed(PageType::Dial));
    QVERIFY(!isOpenPageInTabAllowed(PageType::SpeedDial));
    QVERIFY(isOpenPageInTabAllowed(PageType::UserChat));
    QVERIFY(isOpenPageInTabAllowed(PageType::Invalid));
    QVERIFY(isOpenPageInTabAllowed(PageType(200)));
}

VESTO_TEST_MAIN(TestPageOpen)
#include "tst_pageopen.moc"
