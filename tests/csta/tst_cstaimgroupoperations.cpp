// Chat-group operations of the Connector, their flat functions and facade
// methods, end to end against the local test PBX.

#include "connectorfixture.h"

#include "csta/api/cstaapi.h"
#include "csta/api/cstawrapper.h"
#include "csta/messages/cstageneralresponse.h"
#include "csta/messages/groupactivity.h"
#include "csta/messages/imgrouprequests.h"

#include "support/testmain.h"
#include "support/testpbxpeer.h"

#include <QtTest>

#include <mutex>
#include <thread>

using CstaTest::Link;
using CstaTest::RecordingLogger;
using CstaTest::ScopedLogger;
using VestoTest::TestPbxPeer;

namespace {

const std::string kDecl = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";

// What one callback saw, with the chat-group answers' fields.
struct Outcome : CstaTest::ResponseRecord
{
    std::string type; // which response class arrived
    std::wstring groupId;
    std::string narrowGroupId;
    bool flag = false;

    Outcome()
    {
        inspect = [this](CSTAGeneralResponse *response) {
            type = "general";
            if (auto *add = dynamic_cast<AddImGroupResponse *>(response)) {
                type = "add";
                groupId = add->groupId;
            } else if (auto *ntf = dynamic_cast<ChangeImGroupNtfResponse *>(response)) {
                type = "notify";
                groupId = ntf->groupId;
                flag = ntf->notify;
            } else if (auto *buddy = dynamic_cast<SetImGroupBuddyResponse *>(response)) {
                type = "buddy";
                narrowGroupId = buddy->groupId;
                flag = buddy->buddy;
            }
        };
    }
};

enum Operation {
    AddGroup,
    Rename,
    Privacy,
    RemoveGroup,
    AddUser,
    RemoveUser,
    GetGroups,
    GetGroupUsers,
    ChangeOwner,
    ChangeNotify,
    SetBuddy,
    SetBuddyWithoutGroup,
    Activity
};

} // namespace

Q_DECLARE_METATYPE(Operation)

class TestCstaImGroupOperations : public QObject, protected CstaTest::PeerLinkFixture
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void operations_data();
    void operations();
    void errorAnswers_data();
    void errorAnswers();
    void addImGroupHandsOutTheInvokeIdFirst();
    void confirmedValuesReachTheCallback();
    void unknownUpdateTypeIsRefused();
    void facadeWithoutConnector();

private:
    int run(Operation operation, AsyncResponseCallback &callback);

    int m_addInvokeId = -2;
};

void TestCstaImGroupOperations::init()
{
    QVERIFY(openPeerLink());
    m_addInvokeId = -2;
}

void TestCstaImGroupOperations::cleanup()
{
    closePeerLink();
}

// Calls the operation's flat function with the values of the tables below.
int TestCstaImGroupOperations::run(Operation operation, AsyncResponseCallback &callback)
{
    Connector *c = connector();
    switch (operation) {
    case AddGroup:
        return CSTA_AsyncAddImGroup(c, L"1005", L"R&D <core> \"team\"", false, &m_addInvokeId, callback);
    case Rename:
        return CSTA_AsyncUpdateImGroupName(c, L"77", L"Q&A", callback);
    case Privacy:
        return CSTA_AsyncUpdateImGroupPrivacy(c, L"77", true, callback);
    case RemoveGroup:
        return CSTA_AsyncRemoveImGroup(c, L"77</groupId><x>", callback);
    case AddUser:
        return CSTA_AsyncAddUserImGroup(c, L"77", L"1005", callback);
    case RemoveUser:
        return CSTA_AsyncRemoveUserImGroup(c, L"77", L"", callback);
    case GetGroups:
        return CSTA_AsyncGetImGroups(c, L"Zoë", callback);
    case GetGroupUsers:
        return CSTA_AsyncGetImGroupUsers(c, L"77", callback);
    case ChangeOwner:
        return CSTA_AsyncChangeImGroupOwner(c, L"77", L"1006", callback);
    case ChangeNotify:
        return CSTA_AsyncChangeImGroupNtf(c, L"77", true, callback);
    case SetBuddy:
        return CSTA_AsyncSetImGroupBuddy(c, "g&'1", false, callback);
    case SetBuddyWithoutGroup:
        return CSTA_AsyncSetImGroupBuddy(c, "", true, callback);
    case Activity: {
        ImGroupActivity activity;
        activity.groupId = "g\"1";
        activity.userId = "u<2>";
        activity.userType = "user";
        activity.type = ImGroupActivity::VideoStart;
        return CSTA_AsyncImGroupActivity(c, activity, callback);
    }
    }
    return -100;
}

void TestCstaImGroupOperations::operations_data()
{
    QTest::addColumn<Operation>("operation");
    QTest::addColumn<QString>("root");
    QTest::addColumn<QString>("document");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("responseType");

    auto doc = [](const char *body) { return QString::fromStdString(kDecl) + QString::fromUtf8(body); };
    QTest::newRow("create") << AddGroup << "AddImGroup"
                            << doc("<AddImGroup><ownerId>1005</ownerId><name>R&amp;D &lt;core&gt; &quot;team&quot;"
                                   "</name><private>false</private></AddImGroup>")
                            << "<AddImGroupResponse><groupId>g-42</groupId></AddImGroupResponse>" << "add";
    QTest::newRow("rename") << Rename << "UpdateImGroup"
                            << doc("<UpdateImGroup><updateType>GroupName</updateType><groupId>77</groupId>"
                                   "<name>Q&amp;A</name><ownerId></ownerId><isPrivate></isPrivate></UpdateImGroup>")
                            << "<UpdateImGroupResponse/>" << "general";
    QTest::newRow("privacy") << Privacy << "UpdateImGroup"
                             << doc("<UpdateImGroup><updateType>GroupPrivacy</updateType><groupId>77</groupId>"
                                    "<name></name><ownerId></ownerId><isPrivate>true</isPrivate></UpdateImGroup>")
                             << "<UpdateImGroupResponse/>" << "general";
    QTest::newRow("remove group") << RemoveGroup << "RemoveImGroup"
                                  << doc("<RemoveImGroup><groupId>77&lt;/groupId&gt;&lt;x&gt;</groupId>"
                                         "</RemoveImGroup>")
                                  << "<RemoveImGroupResponse/>" << "general";
    QTest::newRow("add member, user first")
        << AddUser << "AddUserImGroup"
        << doc("<AddUserImGroup><userId>1005</userId><groupId>77</groupId></AddUserImGroup>")
        << "<AddUserImGroupResponse/>" << "general";
    QTest::newRow("remove member, empty user still written")
        << RemoveUser << "RemoveUserImGroup"
        << doc("<RemoveUserImGroup><userId></userId><groupId>77</groupId></RemoveUserImGroup>")
        << "<RemoveUserImGroupResponse/>" << "general";
    QTest::newRow("user's groups") << GetGroups << "GetImGroups"
                                   << doc("<GetImGroups><userId>Zoë</userId></GetImGroups>")
                                   << "<GetImGroupsResponse/>" << "general";
    QTest::newRow("group's members") << GetGroupUsers << "GetImGroupUsers"
                                     << doc("<GetImGroupUsers><groupId>77</groupId></GetImGroupUsers>")
                                     << "<GetImGroupUsersResponse/>" << "general";
    QTest::newRow("new owner") << ChangeOwner << "ChangeGroupOwner"
                               << doc("<ChangeGroupOwner><groupId>77</groupId><ownerId>1006</ownerId>"
                                      "</ChangeGroupOwner>")
                               << "<ChangeGroupOwnerResponse/>" << "general";
    QTest::newRow("notifications") << ChangeNotify << "ChangeGroupNtf"
                                   << doc("<ChangeGroupNtf><groupId>77</groupId><notify>true</notify></ChangeGroupNtf>")
                                   << "<ChangeGroupNtfResponse><groupId>77</groupId><notify>true</notify>"
                                      "</ChangeGroupNtfResponse>"
                                   << "notify";
    QTest::newRow("buddy mark") << SetBuddy << "SetImGroupBuddy"
                                << doc("<SetImGroupBuddy><groupId>g&amp;&apos;1</groupId><buddy>false</buddy>"
                                       "</SetImGroupBuddy>")
                                << "<SetImGroupBuddyResponse><groupId>g&amp;'1</groupId><buddy>false</buddy>"
                                   "</SetImGroupBuddyResponse>"
                                << "buddy";
    QTest::newRow("buddy mark without a group id")
        << SetBuddyWithoutGroup << "SetImGroupBuddy" << doc("<SetImGroupBuddy><buddy>true</buddy></SetImGroupBuddy>")
        << "<SetImGroupBuddyResponse><groupId>9</groupId><buddy>true</buddy></SetImGroupBuddyResponse>" << "buddy";
    QTest::newRow("activity") << Activity << "ImGroupActivity"
                              << doc("<ImGroupActivity  groupId=\"g&quot;1\" userId=\"u&lt;2&gt;\" userType=\"user\" "
                                     "type=\"VideoStart\"></ImGroupActivity>")
                              << "<ImGroupActivityResponse/>" << "general";
}

void TestCstaImGroupOperations::operations()
{
    QFETCH(Operation, operation);
    QFETCH(QString, root);
    QFETCH(QString, document);
    QFETCH(QString, answer);
    QFETCH(QString, responseType);

    m_peer->answer(root.toStdString(), answer.toStdString());
    Outcome outcome;
    AsyncResponseCallback callback = outcome.callback();
    QCOMPARE(run(operation, callback), 0);
    QCOMPARE(connector()->getError(), CSTA_NO_ERROR);
    QTRY_COMPARE(outcome.callCount(), 1);

    const auto sent = m_peer->received();
    QCOMPARE(sent.size(), std::size_t(1));
    QCOMPARE(QString::fromStdString(sent[0].document), document);
    QCOMPARE(outcome.result, 0);
    QVERIFY(outcome.hadResponse);
    QVERIFY(!outcome.isError);
    QCOMPARE(QString::fromStdString(outcome.type), responseType);
    QCOMPARE(outcome.invokeId, sent[0].invokeId);
    QCOMPARE(connector()->pendingAsyncCount(), std::size_t(0));
}

void TestCstaImGroupOperations::errorAnswers_data()
{
    QTest::addColumn<Operation>("operation");
    QTest::addColumn<QString>("root");
    QTest::newRow("rename") << Rename << "UpdateImGroup";
    QTest::newRow("remove group") << RemoveGroup << "RemoveImGroup";
    QTest::newRow("add member") << AddUser << "AddUserImGroup";
    QTest::newRow("user's groups") << GetGroups << "GetImGroups";
    QTest::newRow("new owner") << ChangeOwner << "ChangeGroupOwner";
    QTest::newRow("notifications") << ChangeNotify << "ChangeGroupNtf";
    QTest::newRow("buddy mark") << SetBuddy << "SetImGroupBuddy";
    QTest::newRow("activity") << Activity << "ImGroupActivity";
}

void TestCstaImGroupOperations::errorAnswers()
{
    QFETCH(Operation, operation);
    QFETCH(QString, root);

    m_peer->answer(root.toStdString(),
                   "<CSTAErrorCode><privateErrorCode>Not the owner</privateErrorCode></CSTAErrorCode>");
    Outcome outcome;
    AsyncResponseCallback callback = outcome.callback();
    QCOMPARE(run(operation, callback), 0);
    QTRY_COMPARE(outcome.callCount(), 1);
    QCOMPARE(outcome.result, 0);
    QVERIFY(outcome.hadResponse);
    QVERIFY(outcome.isError);
    QCOMPARE(outcome.errorText, std::string("Not the owner"));
    QCOMPARE(outcome.type, std::string("general"));
    QCOMPARE(outcome.invokeId, -1);
}

void TestCstaImGroupOperations::addImGroupHandsOutTheInvokeIdFirst()
{
    // The id is the caller's before the answer can come.
    int seenInCallback = -2;
    int *idSlot = &m_addInvokeId;
    Outcome outcome;
    AsyncResponseCallback inner = outcome.callback();
    AsyncResponseCallback callback = [&seenInCallback, idSlot, inner](_AsyncResponseParams &params) mutable {
        seenInCallback = *idSlot;
        inner(params);
    };
    m_peer->answer("AddImGroup", "<AddImGroupResponse><groupId>g-42</groupId></AddImGroupResponse>");
    QCOMPARE(run(AddGroup, callback), 0);
    QTRY_COMPARE(outcome.callCount(), 1);
    QVERIFY(m_addInvokeId >= 0 && m_addInvokeId <= 9998);
    QCOMPARE(m_addInvokeId, m_peer->received().at(0).invokeId);
    QCOMPARE(seenInCallback, m_addInvokeId);
    QCOMPARE(outcome.invokeId, m_addInvokeId);
    QCOMPARE(outcome.groupId, std::wstring(L"g-42"));

    // The PBX's error answer arrives as the create response with no group id,
    // under the request's invoke id, flagged as an error with the PBX's text.
    m_peer->answer("AddImGroup", "<CSTAErrorCode><privateErrorCode>Too many groups</privateErrorCode></CSTAErrorCode>");
    Outcome refused;
    AsyncResponseCallback refusedCallback = refused.callback();
    int secondId = -2;
    QCOMPARE(connector()->AsyncAddImGroup(L"1005", L"x", true, &secondId, refusedCallback), 1);
    QTRY_COMPARE(refused.callCount(), 1);
    QCOMPARE(refused.type, std::string("add"));
    QVERIFY(refused.isError);
    QCOMPARE(refused.errorText, std::string("Too many groups"));
    QVERIFY(refused.groupId.empty());
    QCOMPARE(refused.invokeId, secondId);

    // A caller that does not want the id may pass none.
    Outcome third;
    AsyncResponseCallback thirdCallback = third.callback();
    m_peer->answer("AddImGroup", "<AddImGroupResponse><groupId>g-43</groupId></AddImGroupResponse>");
    QCOMPARE(connector()->AsyncAddImGroup(L"1005", L"y", false, nullptr, thirdCallback), 1);
    QTRY_COMPARE(third.callCount(), 1);
    QCOMPARE(third.groupId, std::wstring(L"g-43"));
}

void TestCstaImGroupOperations::confirmedValuesReachTheCallback()
{
    m_peer->answer("ChangeGroupNtf", "<ChangeGroupNtfResponse><groupId>pbx-77</groupId><notify>false</notify>"
                                     "</ChangeGroupNtfResponse>");
    Outcome ntf;
    AsyncResponseCallback ntfCallback = ntf.callback();
    QCOMPARE(connector()->AsyncChangeImGroupNtf(L"77", true, ntfCallback), 1);
    QTRY_COMPARE(ntf.callCount(), 1);
    QCOMPARE(ntf.type, std::string("notify"));
    QCOMPARE(ntf.groupId, std::wstring(L"pbx-77"));
    QVERIFY(!ntf.flag);

    m_peer->answer("SetImGroupBuddy", "<SetImGroupBuddyResponse><groupId>pbx-g</groupId><buddy>true</buddy>"
                                      "</SetImGroupBuddyResponse>");
    Outcome buddy;
    AsyncResponseCallback buddyCallback = buddy.callback();
    QCOMPARE(connector()->AsyncSetImGroupBuddy("g", false, buddyCallback), 1);
    QTRY_COMPARE(buddy.callCount(), 1);
    QCOMPARE(buddy.narrowGroupId, std::string("pbx-g"));
    QVERIFY(buddy.flag);
}

void TestCstaImGroupOperations::unknownUpdateTypeIsRefused()
{
    Outcome outcome;
    AsyncResponseCallback callback = outcome.callback();
    for (int type : {0, 4}) {
        QCOMPARE(connector()->AsyncUpdateImGroup(type, L"77", L"n", L"o", true, callback), -1);
        QCOMPARE(connector()->pendingAsyncCount(), std::size_t(0));
    }
    QVERIFY(m_log->contains("Empty document"));
    // The owner type is written when asked for.
    m_peer->answer("UpdateImGroup", "<UpdateImGroupResponse/>");
    QCOMPARE(connector()->AsyncUpdateImGroup(GroupOwner, L"77", L"n", L"o&1", true, callback), 1);
    QTRY_COMPARE(outcome.callCount(), 1);
    QCOMPARE(m_peer->receivedCount(), std::size_t(1));
    QCOMPARE(m_peer->received().at(0).document,
             kDecl + "<UpdateImGroup><updateType>GroupOwner</updateType><groupId>77</groupId><name></name>"
                     "<ownerId>o&amp;1</ownerId><isPrivate></isPrivate></UpdateImGroup>");
}

void TestCstaImGroupOperations::facadeWithoutConnector()
{
    CstaWrapper wrapper {_CSTACallbacks()};
    AsyncResponseCallback callback = [](_AsyncResponseParams &) {};
    int id = -2;
    QCOMPARE(wrapper.CstaAsyncAddImGroup(L"1", L"n", false, &id, callback), -1);
    QCOMPARE(id, -2);
    QCOMPARE(wrapper.CstaAsyncUpdateImGroupName(L"1", L"n", callback), -1);
    QCOMPARE(wrapper.CstaAsyncGetImGroups(L"1", callback), -1);
    QCOMPARE(wrapper.CstaAsyncImGroupActivity(ImGroupActivity(), callback), -1);

    QCOMPARE(wrapper.CstaConnect(m_peer->address().c_str(), false, false), 0);
    QVERIFY(m_peer->waitForConnection(2, 5000));
    m_peer->answer("UpdateImGroup", "<UpdateImGroupResponse/>");
    Outcome outcome;
    AsyncResponseCallback recorded = outcome.callback();
    QCOMPARE(wrapper.CstaAsyncUpdateImGroupPrivacy(L"77", false, recorded), 0);
    QTRY_COMPARE(outcome.callCount(), 1);
    QVERIFY(!outcome.isError);
    QCOMPARE(m_peer->received().back().document,
             kDecl + "<UpdateImGroup><updateType>GroupPrivacy</updateType><groupId>77</groupId><name></name>"
                     "<ownerId></ownerId><isPrivate>false</isPrivate></UpdateImGroup>");
}

VESTO_TEST_GUILESS_MAIN(TestCstaImGroupOperations)
#include "tst_cstaimgroupoperations.moc"
