// The flat function interface without a PBX: result conventions, error
// texts, the held connector and the library's logger.

#include "connectorfixture.h"

#include "csta/api/connectorholder.h"
#include "csta/api/cstaapi.h"
#include "csta/api/cstawrapper.h"
#include "csta/api/resultfamily.h"
#include "csta/connector/callbacktable.h"
#include "csta/connector/connector.h"
#include "csta/messages/callcontrolrequests.h"
#include "csta/messages/cstageneralresponse.h"
#include "csta/support/logger.h"

#include "support/testmain.h"
#include "support/testpbxpeer.h"

#include <QTemporaryDir>
#include <QtTest>

Q_DECLARE_METATYPE(CstaResultFamily)

namespace {

// A logger owned by the test; remembers whether it was destroyed.
class OwnedLogger : public LogBase
{
public:
    explicit OwnedLogger(bool *destroyed) : m_destroyed(destroyed) {}
    ~OwnedLogger() override { *m_destroyed = true; }
    LogBase &operator<<(const std::string &text) override
    {
        lines.push_back(text);
        return *this;
    }
    std::vector<std::string> lines;

private:
    bool *m_destroyed;
};

} // namespace

class TestCstaApi : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void resultFamilies_data();
    void resultFamilies();
    void errorStrings_data();
    void errorStrings();

    void heldFormsWithoutConnector();
    void connectorFormRefusesMissingResponse();
    void facadeWithoutConnector();
    void loggerReplacement();
    void heldConnector();
    void heldConnectReplacesTheConnector();
    void familiesOnAStoppedConnector_data();
    void familiesOnAStoppedConnector();
};

namespace {

// One flat function called on a connector whose link has stopped: waits end
// at once with no answer, requests that wait for nothing are still queued.
struct FamilyCase
{
    const char *name;
    std::function<int(Connector *)> call;
    int expectedReturn;
    CSTAErrors expectedCode;
};

const std::vector<FamilyCase> &familyCases()
{
    static CSTAGeneralResponse general;
    static MakeCallResponse makeCall;
    static MonitorStartResponse monitor;
    static AsyncResponseCallback callback = [](_AsyncResponseParams &) {};
    static AsyncResponseCallback empty;
    static const std::vector<FamilyCase> cases = {
        // Answered and done: no answer is "Time Out".
        {"MakeCall", [](Connector *c) { return CSTA_MakeCall(c, L"1", L"2", nullptr, nullptr, nullptr, &makeCall); },
         1, CSTA_TIME_OUT},
        {"HoldCall", [](Connector *c) { return CSTA_HoldCall(c, L"c", L"d", &general); }, 1, CSTA_TIME_OUT},
        {"MonitorStart", [](Connector *c) { return CSTA_MonitorStart(c, "1", &monitor, false); }, 1, CSTA_TIME_OUT},
        {"MonitorStartAb", [](Connector *c) { return CSTA_MonitorStartAb(c, &general); }, 1, CSTA_TIME_OUT},
        {"CancelAssignDevice", [](Connector *c) { return CSTA_CancelAssignDevice(c, &general); }, 1,
         CSTA_TIME_OUT},
        // The snapshot succeeds after any wait.
        {"SnapshotDevice", [](Connector *c) { return CSTA_SnapshotDevice(c, L"1"); }, 0, CSTA_NO_ERROR},
        // Sent without waiting.
        {"ClearConnection", [](Connector *c) { return CSTA_ClearConnection(c, L"c", L"d", &general); }, 0,
         CSTA_NO_ERROR},
        {"SetStatus", [](Connector *c) { return CSTA_SetStatus(c, "away", false); }, 0, CSTA_NO_ERROR},
        {"SetBuddy", [](Connector *c) { return CSTA_SetBuddy(c, "j", true); }, 0, CSTA_NO_ERROR},
        {"GetCallLog", [](Connector *c) { return CSTA_GetCallLog(c, 0, &general); }, 0, CSTA_NO_ERROR},
        {"LogUsageStats", [](Connector *c) { return CSTA_LogUsageStats(c, L"s"); }, 0, CSTA_NO_ERROR},
        {"Logout", [](Connector *c) { return CSTA_Logout(c); }, 0, CSTA_NO_ERROR},
        {"FailoverCmdAck", [](Connector *c) { return CSTA_FailoverCmdAck(c, 1); }, 0, CSTA_NO_ERROR},
        // Asynchronous: accepted when queued, whatever the link does.
        {"AsyncMakeCall",
         [](Connector *c) { return CSTA_AsyncMakeCall(c, L"1", L"2", nullptr, nullptr, nullptr, callback); }, 0,
         CSTA_NO_ERROR},
        {"AsyncStartRecording", [](Connector *c) { return CSTA_AsyncStartRecording(c, "c", "d", "", callback); },
         0, CSTA_NO_ERROR},
        // Refused arguments: 255.
        {"AsyncHoldCall without callback", [](Connector *c) { return CSTA_AsyncHoldCall(c, L"c", L"d", empty); },
         1, CSTA_UNKNOWN_ERROR},
        {"AsyncChangePassword without callback",
         [](Connector *c) { return CSTA_AsyncChangePassword(c, "a", "b", empty); }, 1, CSTA_UNKNOWN_ERROR},
        {"ChangePassword without response", [](Connector *c) { return CSTA_ChangePassword(c, "a", "b", nullptr); },
         1, CSTA_UNKNOWN_ERROR},
        {"GetAgentState without response",
         [](Connector *c) { return CSTA_GetAgentState(c, L"1", nullptr, nullptr); }, 1, CSTA_UNKNOWN_ERROR},
        // Not refused: sent all the same.
        {"AsyncGetCalls without callback", [](Connector *c) { return CSTA_AsyncGetCalls(c, empty); }, 0,
         CSTA_NO_ERROR},
        {"ChangeUserParams without callback",
         [](Connector *c) { return CSTA_ChangeUserParams(c, "a", "b", "c", "d", "e", empty); }, 0, CSTA_NO_ERROR},
    };
    return cases;
}

} // namespace

void TestCstaApi::cleanup()
{
    ConnectorHolder::cleanupConnector(nullptr);
    CSTA_ReplaceLogger(nullptr);
}

void TestCstaApi::resultFamilies_data()
{
    QTest::addColumn<CstaResultFamily>("family");
    QTest::addColumn<int>("result");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<int>("expectedReturn");
    QTest::addColumn<int>("expectedCode");

    const auto acc = CstaResultFamily::Accepted;
    const auto ans = CstaResultFamily::Answered;
    const auto done = CstaResultFamily::Done;
    const auto uncond = CstaResultFamily::Unconditional;
    QTest::newRow("accepted: queued") << acc << 1 << true << 0 << 0;
    QTest::newRow("accepted: refused") << acc << -1 << true << 1 << 255;
    QTest::newRow("accepted: zero is a failure too") << acc << 0 << true << 1 << 255;
    QTest::newRow("answered: no answer") << ans << 0 << true << 1 << 4;
    QTest::newRow("answered: valid answer") << ans << 1 << true << 0 << 0;
    QTest::newRow("answered: unreadable answer") << ans << 1 << false << 1 << 5;
    QTest::newRow("answered: refused") << ans << -1 << true << 1 << 255;
    QTest::newRow("answered: unknown result") << ans << 7 << true << 1 << 255;
    QTest::newRow("done: no answer") << done << 0 << true << 1 << 4;
    QTest::newRow("done: answered, validity not looked at") << done << 1 << false << 0 << 0;
    QTest::newRow("done: refused") << done << -1 << true << 1 << 255;
    QTest::newRow("unconditional: refused still succeeds") << uncond << -1 << false << 0 << 0;
    QTest::newRow("unconditional: no answer still succeeds") << uncond << 0 << false << 0 << 0;
}

void TestCstaApi::resultFamilies()
{
    QFETCH(CstaResultFamily, family);
    QFETCH(int, result);
    QFETCH(bool, valid);
    QFETCH(int, expectedReturn);
    QFETCH(int, expectedCode);

    CSTAGeneralResponse response;
    response.isValid = valid;
    const CstaFlatResult mapped = cstaMapResult(family, result, &response);
    QCOMPARE(mapped.returnValue, expectedReturn);
    QCOMPARE(int(mapped.code), expectedCode);
}

void TestCstaApi::errorStrings_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");
    QTest::newRow("0") << 0 << "No Error";
    QTest::newRow("1") << 1 << "Not Initialized";
    QTest::newRow("2") << 2 << "Server Error";
    QTest::newRow("3") << 3 << "Invalid Certificate";
    QTest::newRow("4") << 4 << "Time Out";
    QTest::newRow("5") << 5 << "Invalid Packet";
    QTest::newRow("6") << 6 << "Unknown Error";
    QTest::newRow("255") << 255 << "Unknown Error";
    QTest::newRow("negative") << -1 << "Unknown Error";
}

void TestCstaApi::errorStrings()
{
    QFETCH(int, code);
    QFETCH(QString, text);
    QCOMPARE(QString::fromLatin1(CSTA_GetErrorString(static_cast<CSTAErrors>(code))), text);
}

void TestCstaApi::heldFormsWithoutConnector()
{
    MakeCallResponse makeCall;
    QCOMPARE(CSTA_MakeCall(L"100", L"200", nullptr, nullptr, nullptr, &makeCall), 1);
    QCOMPARE(CSTA_GetLastError(), CSTA_NOT_INITIALIZED);
    QVERIFY(!ConnectorHolder::getConnector(std::string(), true, nullptr, false)); // a look-up creates none

    AsyncResponseCallback callback = [](_AsyncResponseParams &) {};
    QCOMPARE(CSTA_AsyncHoldCall(L"c", L"d", callback), 1);
    QCOMPARE(CSTA_GetLastError(), CSTA_NOT_INITIALIZED);

    QCOMPARE(CSTA_Disconnect(), 1);
    QCOMPARE(CSTA_GetLastError(), CSTA_NOT_INITIALIZED);

    QCOMPARE(CSTA_GetAddressBook(AddrBookSortFirst, 10, AddressBookCallback()), 1);
    QCOMPARE(CSTA_GetLastError(), CSTA_NOT_INITIALIZED);

    // The logout succeeds without a connector.
    QCOMPARE(CSTA_Logout(), 0);
    QCOMPARE(CSTA_GetLastError(), CSTA_NO_ERROR);
}

void TestCstaApi::connectorFormRefusesMissingResponse()
{
    _CSTACallbacks callbacks;
    Connector connector("127.0.0.1:1", false, callbacks, false);
    QCOMPARE(CSTA_MakeCall(&connector, L"100", L"200", nullptr, nullptr, nullptr, nullptr), 1);
    QCOMPARE(connector.getError(), CSTA_UNKNOWN_ERROR);

    AsyncResponseCallback empty;
    QCOMPARE(CSTA_AsyncMakeCall(&connector, L"100", L"200", nullptr, nullptr, nullptr, empty), 1);
    QCOMPARE(connector.getError(), CSTA_UNKNOWN_ERROR);
    QCOMPARE(connector.pendingAsyncCount(), std::size_t(0)); // nothing registered
}

void TestCstaApi::facadeWithoutConnector()
{
    _CSTACallbacks callbacks;
    CstaWrapper wrapper(callbacks);
    MakeCallResponse response;
    QCOMPARE(wrapper.CstaMakeCall(L"100", L"200", nullptr, nullptr, nullptr, &response), -1);
    QCOMPARE(wrapper.CstaDisconnect(), -1);
    AsyncResponseCallback callback = [](_AsyncResponseParams &) {};
    QCOMPARE(wrapper.CstaAsyncHoldCall(L"c", L"d", callback), -1);
    QVERIFY(!wrapper.connector());
}

void TestCstaApi::loggerReplacement()
{
    // CSTA_Initialize writes its own log file into the current folder.
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(folder.path()));
    auto restore = qScopeGuard([&] { QDir::setCurrent(previous); });

    _CSTACallbacks callbacks;
    QCOMPARE(CSTA_Initialize(&callbacks, 30), 0);
    QVERIFY(dynamic_cast<LogImpl *>(GLogger));
    QCOMPARE(GTimeout, 30);

    // Installing the library's own logger again keeps it alive and writing.
    LogBase *own = GLogger;
    CSTA_ReplaceLogger(own);
    QCOMPARE(GLogger, own);
    MsgBuilder(LOG_ERROR) << "still written";

    // Replacing the library's own logger destroys it; another stays its
    // owner's.
    bool destroyed = false;
    OwnedLogger *owned = new OwnedLogger(&destroyed);
    CSTA_ReplaceLogger(owned);
    QCOMPARE(GLogger, static_cast<LogBase *>(owned));
    QFile ownFile(folder.filePath(QStringLiteral("C:\\CSTA_SDK.log")));
    QVERIFY(ownFile.open(QIODevice::ReadOnly));
    QVERIFY(ownFile.readAll().contains("still written"));

    QCOMPARE(CSTA_Initialize(&callbacks, 0), 0); // a logger is installed: kept
    QCOMPARE(GLogger, static_cast<LogBase *>(owned));
    QCOMPARE(GTimeout, 30); // no time-out of zero seconds
    QCOMPARE(CSTA_UnInitialize(), 0);
    QCOMPARE(GLogger, static_cast<LogBase *>(owned));
    QVERIFY(!destroyed);

    MsgBuilder(LOG_INFO) << "heard";
    QCOMPARE(owned->lines.size(), std::size_t(1));
    CSTA_ReplaceLogger(nullptr);
    MsgBuilder(LOG_INFO) << "not heard";
    QCOMPARE(owned->lines.size(), std::size_t(1));
    QVERIFY(!destroyed);
    delete owned;
    QVERIFY(destroyed);
    GTimeout = 60;
}

void TestCstaApi::heldConnector()
{
    VestoTest::TestPbxPeer::Options options;
    options.tls = false;
    VestoTest::TestPbxPeer peer(options);
    QVERIFY(peer.start());
    _CSTACallbacks callbacks;
    QCOMPARE(CSTA_Connect(peer.address().c_str(), false, &callbacks), 0);
    QCOMPARE(CSTA_GetLastError(), CSTA_NO_ERROR);
    QVERIFY(peer.waitForConnection(1, 5000));

    peer.answer("HoldCall", "<HoldCallResponse/>");
    CSTAGeneralResponse response;
    QCOMPARE(CSTA_HoldCall(L"c1", L"d1", &response), 0);
    QCOMPARE(CSTA_GetLastError(), CSTA_NO_ERROR);
    QCOMPARE(CSTA_HoldCall(L"c1", L"d1", nullptr), 1);
    QCOMPARE(CSTA_GetLastError(), CSTA_UNKNOWN_ERROR);

    // A disconnect keeps the connector: requests still find it.
    QCOMPARE(CSTA_Disconnect(), 0);
    QCOMPARE(CSTA_GetLastError(), CSTA_NO_ERROR);
    Connector *held = ConnectorHolder::getConnector(std::string(), true, nullptr, false);
    QVERIFY(held);
    AsyncResponseCallback callback = [](_AsyncResponseParams &) {};
    QCOMPARE(CSTA_AsyncHoldCall(L"c", L"d", callback), 0);
    QCOMPARE(CSTA_Logout(), 0);

    QCOMPARE(CSTA_UnInitialize(), 0);
    QVERIFY(!ConnectorHolder::getConnector(std::string(), true, nullptr, false));
}

void TestCstaApi::heldConnectReplacesTheConnector()
{
    CstaTest::RecordingLogger log;
    CSTA_ReplaceLogger(&log);
    _CSTACallbacks callbacks;
    QCOMPARE(CSTA_Connect("127.0.0.1:1", false, &callbacks), 0);
    Connector *first = ConnectorHolder::getConnector(std::string(), true, nullptr, false);
    QVERIFY(first);
    std::atomic<int> outcome {-1};
    AsyncResponseCallback callback = [&outcome](_AsyncResponseParams &params) { outcome = params.result; };
    QCOMPARE(CSTA_AsyncConnect("127.0.0.1:1", false, &callbacks, callback), 0);
    QTRY_COMPARE(outcome.load(), 2); // nothing listens there
    // The first connector was destroyed before the second was created.
    const auto lines = log.lines();
    int destroyed = -1, createdAfter = -1, created = 0;
    for (int i = 0; i < int(lines.size()); ++i) {
        if (lines[i].find("CSTA connector object created") != std::string::npos && ++created == 2)
            createdAfter = i;
        if (lines[i].find("CSTA connector object destroyed") != std::string::npos && destroyed < 0)
            destroyed = i;
    }
    QVERIFY(destroyed >= 0);
    QVERIFY(createdAfter > destroyed);
    ConnectorHolder::cleanupConnector(nullptr);
    CSTA_ReplaceLogger(nullptr);
}

void TestCstaApi::familiesOnAStoppedConnector_data()
{
    QTest::addColumn<int>("index");
    for (int i = 0; i < int(familyCases().size()); ++i)
        QTest::newRow(familyCases()[i].name) << i;
}

void TestCstaApi::familiesOnAStoppedConnector()
{
    QFETCH(int, index);
    const FamilyCase &one = familyCases()[index];
    Connector connector("127.0.0.1:1", false, _CSTACallbacks(), false);
    connector.Connect(); // nothing listens: the link ends at once
    QTRY_VERIFY(connector.isStopping());
    connector.setError(CSTA_INVALID_CERTIFICATE); // overwritten by every call
    QCOMPARE(one.call(&connector), one.expectedReturn);
    QCOMPARE(connector.getError(), one.expectedCode);
}

VESTO_TEST_GUILESS_MAIN(TestCstaApi)
#include "tst_cstaapi.moc"
