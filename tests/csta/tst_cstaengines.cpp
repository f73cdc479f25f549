#include "support/testmain.h"

#include "connectorfixture.h"

#include "csta/connector/packet.h"
#include "csta/messages/cstageneralresponse.h"
#include "csta/messages/loginrequest.h"
#include "csta/messages/request.h"

#include <atomic>
#include <ctime>
#include <mutex>
#include <thread>

using namespace CstaTest;
using VestoTest::TestPbxPeer;

namespace {

// A request "<Name arg="..."/>" whose answer is the element "<NameResponse>";
// its text is read into the response's value.
struct TestResponse : CSTAGeneralResponse
{
    std::string value;
};

class TestRequest : public Request
{
public:
    explicit TestRequest(const std::string &name, const std::string &argument = std::string())
        : Request(new TestResponse)
        , m_name(name)
        , m_argument(argument)
    {
    }
    std::string toXml() const override { return "<" + m_name + " arg=\"" + m_argument + "\"/>"; }
    bool parse(const std::string &xml) override
    {
        const std::string open = "<" + m_name + "Response>";
        const std::size_t start = xml.find(open);
        if (start == std::string::npos)
            return false;
        const std::size_t end = xml.find("</", start);
        static_cast<TestResponse *>(getResponse())->value =
            xml.substr(start + open.size(), end == std::string::npos ? 0 : end - start - open.size());
        return true;
    }
    TestResponse *testResponse() const { return static_cast<TestResponse *>(getResponse()); }

private:
    std::string m_name;
    std::string m_argument;
};

const char *const ErrorAnswer =
    "<?xml version=\"1.0\"?><CSTAErrorCode><privateErrorCode>No such device</privateErrorCode></CSTAErrorCode>";

// The result of asynchronous requests as their callbacks saw it.
struct AsyncOutcome
{
    std::mutex mutex;
    int calls = 0;
    int result = -1;
    bool hadResponse = false;
    bool isError = false;
    std::string text;
    std::string value;
    int invokeId = -2;
    std::thread::id thread;
    std::vector<std::string> order; // shared with event processors

    AsyncResponseCallback callback(const std::string &tag = "answer")
    {
        return [this, tag](_AsyncResponseParams &params) {
            std::lock_guard<std::mutex> lock(mutex);
            ++calls;
            result = params.result;
            hadResponse = params.response != nullptr;
            if (params.response) {
                isError = params.response->isError;
                text = params.response->errorText;
                invokeId = params.response->invokeId;
                if (auto *test = dynamic_cast<TestResponse *>(params.response))
                    value = test->value;
            }
            thread = std::this_thread::get_id();
            order.push_back(tag);
        };
    }
    int callCount()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return calls;
    }
    int orderSize()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return int(order.size());
    }
};

struct ConnectedLink
{
    TestPbxPeer peer;
    Link link;

    bool open(bool windowed = false)
    {
        if (!peer.start())
            return false;
        link.create(peer, true, windowed);
        link.connectAsync();
        if (!QTest::qWaitFor([this] { return link.record->connectResult >= 0; }, 5000))
            return false;
        return link.record->connectResult == 0 && peer.waitForConnection(1, 5000);
    }
    Connector &connector() { return *link.connector; }
};

} // namespace

// The request engines of a Connector against the local test PBX: synchronous
// waits, asynchronous results on the worker thread, events in arrival order,
// invoke ids, and the write queue with windowed sending.
class TestCstaEngines : public QObject
{
    Q_OBJECT

private slots:
    // ---- Invoke ids and connector state ----

    void invokeIdsWrap()
    {
        Connector connector("127.0.0.1:1", true, _CSTACallbacks(), false);
        QCOMPARE(connector.GetNextInvokeId(), 0);
        int last = 0;
        for (int i = 1; i < 9999; ++i) {
            last = connector.GetNextInvokeId();
            QVERIFY(last != 9999);
        }
        QCOMPARE(last, 9998);
        QCOMPARE(connector.GetNextInvokeId(), 0);
    }

    void staleResponseIsDroppedWhenItsIdComesAgain()
    {
        RecordingLogger logger;
        ScopedLogger installed(&logger);
        Connector connector("127.0.0.1:1", true, _CSTACallbacks(), false);
        connector.SetTimeout(1);
        connector.processSyncResponse(createPacket("<old/>", 0));
        connector.processSyncResponse(createPacket("<older/>", 1));
        connector.processSyncResponse(createPacket("<newer/>", 1));
        QVERIFY(logger.contains("replace packet"));
        QCOMPARE(connector.GetNextInvokeId(), 0);
        QVERIFY(logger.contains("Unexpected existed response before request, clean it, invokeId=0, resp=<old/>"));
        std::string frame;
        QVERIFY(!connector.waitForResponse(0, &frame)); // gone
        QVERIFY(connector.waitForResponse(1, &frame));  // found before any wait
        QCOMPARE(CstaFrame::document(frame), std::string("<newer/>"));
        QVERIFY(logger.contains("Invoke id found before wait invokeId=1"));
    }

    void timeoutAndApiVersion()
    {
        Connector connector("127.0.0.1:1", true, _CSTACallbacks(), false);
        QCOMPARE(connector.GetTimeout(), 60);
        connector.SetTimeout(5);
        QCOMPARE(connector.GetTimeout(), 5);
        connector.SetTimeout(0);
        QCOMPARE(connector.GetTimeout(), 60);
        connector.SetTimeout(-5);
        QCOMPARE(connector.GetTimeout(), 60);
        QCOMPARE(connector.getMaxChunkSize(), 102400);
        connector.setApiVersion(10);
        QCOMPARE(connector.getMaxChunkSize(), 10240);
        connector.setApiVersion(12);
        QCOMPARE(connector.getMaxChunkSize(), 10240);
        QCOMPARE(QString(cstaErrorText(4)), QString("Time Out"));
        QCOMPARE(QString(cstaErrorText(255)), QString("Unknown Error"));
    }

    void stopWithoutThreadOnlyLogs()
    {
        RecordingLogger logger;
        ScopedLogger installed(&logger);
        Connector connector("127.0.0.1:1", true, _CSTACallbacks(), false);
        connector.Stop();
        QVERIFY(logger.contains("Connector thread Stop()"));
        QVERIFY(!logger.contains("after set stopsignal"));
        QVERIFY(!connector.isStopping());
    }

    // ---- Synchronous requests ----

    void synchronousAnswers_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<int>("result");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<bool>("error");
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("answer") << QByteArray("<EchoResponse>hello</EchoResponse>") << 1 << true << false << QByteArray();
        QTest::newRow("error answer") << QByteArray(ErrorAnswer) << 1 << true << true << QByteArray("No such device");
        QTest::newRow("unreadable") << QByteArray("<?xml version=\"1.0\"?><Other/>") << 0 << false << false << QByteArray();
    }

    void synchronousAnswers()
    {
        QFETCH(QByteArray, answer);
        QFETCH(int, result);
        QFETCH(bool, valid);
        QFETCH(bool, error);
        QFETCH(QByteArray, text);
        ConnectedLink pbx;
        QVERIFY(pbx.open());
        pbx.peer.answer("Echo", answer.toStdString());
        TestRequest request("Echo", "x");
        QCOMPARE(pbx.connector().SendSyncRequest(request, request.getResponse()), result);
        QCOMPARE(request.getResponse()->isValid, valid);
        QCOMPARE(request.getResponse()->isError, error);
        QCOMPARE(QByteArray::fromStdString(request.getResponse()->errorText), text);
        if (result == 1 && !error)
            QCOMPARE(request.testResponse()->value, std::string("hello"));
        QCOMPARE(pbx.peer.receivedWithRoot("Echo").at(0).document, std::string("<Echo arg=\"x\"/>"));
    }

    void synchronousTimeoutLeavesResponseUntouched()
    {
        RecordingLogger logger;
        ScopedLogger installed(&logger);
        ConnectedLink pbx;
        QVERIFY(pbx.open());
        pbx.peer.withhold("Echo");
        pbx.connector().SetTimeout(1);
        TestRequest request("Echo");
        request.getResponse()->errorText = "untouched";
        QCOMPARE(pbx.connector().SendSyncRequest(request, request.getResponse()), 0);
        QCOMPARE(request.getResponse()->errorText, std::string("untouched"));
        QVERIFY(request.getResponse()->isValid);
        QVERIFY(logger.contains("Error timeout, invokeId="));
        QVERIFY(!logger.contains("Finish wait"));
    }

    void otherAnswersDoNotEndAWait()
    {
        // Keepalive answers and another caller's answer arrive while the
        // first caller waits; it returns only with its own, late answer.
        RecordingLogger logger;
        ScopedLogger installed(&logger);
        ConnectedLink pbx;
        QVERIFY(pbx.peer.start());
        pbx.link.create(pbx.peer);
        pbx.link.connector->SetKeepaliveInterval(1);
        pbx.peer.answer("keepalive", "<keepaliveResponse/>");
        pbx.peer.answer("Slow", "<SlowResponse>mine</SlowResponse>", 2500);
        pbx.peer.answer("Fast", "<FastResponse>theirs</FastResponse>", 200);
        pbx.link.connectAsync();
        QTRY_COMPARE(pbx.link.record->connectResult.load(), 0);
        pbx.connector().SetTimeout(10);

        std::atomic<int> slowResult {-1};
        TestRequest slow("Slow");
        std::thread slowCaller([&] { slowResult = pbx.connector().SendSyncRequest(slow, slow.getResponse()); });
        TestRequest fast("Fast");
        std::atomic<int> fastResult {-1};
        std::thread fastCaller([&] { fastResult = pbx.connector().SendSyncRequest(fast, fast.getResponse()); });
        fastCaller.join();
        QCOMPARE(fastResult.load(), 1);
        QCOMPARE(fast.testResponse()->value, std::string("theirs"));
        slowCaller.join();
        QCOMPARE(slowResult.load(), 1);
        QCOMPARE(slow.testResponse()->value, std::string("mine"));
        QVERIFY(pbx.peer.receivedWithRoot("keepalive").size() >= 2);
        QVERIFY(logger.contains("Invoke id not found, continue wait, invokeId="));
        QVERIFY(logger.contains("Invoke id found after wait invokeId="));
    }

    void stopEndsAWaitAtOnce()
    {
        ConnectedLink pbx;
        QVERIFY(pbx.open());
        pbx.peer.withhold("Echo");
        TestRequest request("Echo");
        std::atomic<int> result {-1};
        std::thread caller([&] { result = pbx.connector().SendSyncRequest(request, request.getResponse()); });
        QVERIFY(pbx.peer.waitForReceived(1, 5000));
        pbx.connector().Stop();
        caller.join(); // well before the 60 s time-out
        QCOMPARE(result.load(), 0);
        // Once stopped, a wait ends at once, even with an answer stored.
        pbx.connector().processSyncResponse(createPacket("<EchoResponse>late</EchoResponse>", 77));
        std::string frame;
        QVERIFY(!pbx.connector().waitForResponse(77, &frame));
    }

    void refusedLoginStaysAnError()
    {
        // A request that reads a refusal successfully keeps its error flag.
        class RefusingRequest : public TestRequest
        {
        public:
            RefusingRequest() : TestRequest("Login") {}
            bool parse(const std::string &xml) override
            {
                getResponse()->isError = xml.find("loginFailed") != std::string::npos;
                getResponse()->errorText = "refused";
                return true;
            }
        };
        ConnectedLink pbx;
        QVERIFY(pbx.open());
        pbx.peer.answer("Login", "<loginFailed Code=\"3\">bad</loginFailed>");
        RefusingRequest request;
        QCOMPARE(pbx.connector().SendSyncRequest(request, request.getResponse()), 1);
        QVERIFY(request.getResponse()->isError);
        QVERIFY(request.getResponse()->isValid);
    }

    // ---- Asynchronous requests and events ----

    void asynchronousAnswers_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<int>("result");
        QTest::addColumn<bool>("hasResponse");
        QTest::addColumn<bool>("error");
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("answer") << QByteArray("<EchoResponse>hello</EchoResponse>") << 0 << true << false << QByteArray();
        QTest::newRow("error answer") << QByteArray(ErrorAnswer) << 0 << true << true << QByteArray("No such device");
        QTest::newRow("unreadable") << QByteArray("<?xml version=\"1.0\"?><Other/>") << 5 << false << false << QByteArray();
    }

    void asynchronousAnswers()
    {
        QFETCH(QByteArray, answer);
        QFETCH(int, result);
        QFETCH(bool, hasResponse);
        QFETCH(bool, error);
        QFETCH(QByteArray, text);
        ConnectedLink pbx;
        QVERIFY(pbx.open());
        pbx.peer.answer("Echo", answer.toStdString());
        AsyncOutcome outcome;
        boost::shared_ptr<Request> request(new TestRequest("Echo"));
        QCOMPARE(pbx.connector().SendAsyncRequest(request, outcome.callback()), 1);
        QTRY_COMPARE(outcome.callCount(), 1);
        QCOMPARE(outcome.result, result);
        QCOMPARE(outcome.hadResponse, hasResponse);
        QCOMPARE(outcome.isError, error);
        QCOMPARE(QByteArray::fromStdString(outcome.text), text);
        if (hasResponse && !error) {
            QCOMPARE(outcome.value, std::string("hello"));
            QCOMPARE(outcome.invokeId, pbx.peer.received().at(0).invokeId);
        }
        QVERIFY(outcome.thread != std::this_thread::get_id());
        QCOMPARE(pbx.connector().pendingAsyncCount(), size_t(0));
    }

    void asynchronousLoginAnswerSetsApiVersion()
    {
        ConnectedLink pbx;
        QVERIFY(pbx.open());
        pbx.peer.answer("loginRequest",
                        "<?xml version=\"1.0\"?><loginResponce Code=\"0\" apiversion=\"10\">ok</loginResponce>");
        AsyncOutcome outcome;
        boost::shared_ptr<Request> request(new LoginRequest);
        pbx.connector().SendAsyncRequest(request, outcome.callback());
        QTRY_COMPARE(outcome.callCount(), 1);
        QCOMPARE(pbx.connector().getApiVersion(), 10);
        QCOMPARE(pbx.connector().getMaxChunkSize(), 10240);
    }

    void emptyCallbackDropsTheAnswer()
    {
        RecordingLogger logger;
        ScopedLogger installed(&logger);
        ConnectedLink pbx;
        QVERIFY(pbx.open());
        pbx.peer.answer("Echo", "<EchoResponse>x</EchoResponse>");
        boost::shared_ptr<Request> request(new TestRequest("Echo"));
        QCOMPARE(pbx.connector().SendAsyncRequest(request, AsyncResponseCallback()), 1);
        QTRY_VERIFY(logger.contains("Callback ptr = 0"));
    }

    void answersAndEventsKeepArrivalOrder()
    {
        RecordingLogger logger;
        ScopedLogger installed(&logger);
        ConnectedLink pbx;
        QVERIFY(pbx.open());
        AsyncOutcome outcome;
        pbx.connector().RegisterEventProcessor("Tick", [&outcome](std::string frame) {
            std::lock_guard<std::mutex> lock(outcome.mutex);
            outcome.order.push_back(CstaFrame::document(frame));
        });
        pbx.peer.withhold("Echo");
        boost::shared_ptr<Request> request(new TestRequest("Echo"));
        pbx.connector().SendAsyncRequest(request, outcome.callback("answer"));
        QVERIFY(pbx.peer.waitForReceived(1, 5000));
        const int id = pbx.peer.received().at(0).invokeId;
        pbx.peer.sendWrites({TestPbxPeer::frame(9999, "<Tick/>") + TestPbxPeer::frame(id, "<EchoResponse>a</EchoResponse>")
                             + TestPbxPeer::frame(9999, "<Tock/>") + TestPbxPeer::frame(9999, "<Tick n=\"2\"/>")});
        pbx.peer.sendFrame(9999, "not xml at all");
        QTRY_COMPARE(outcome.callCount(), 1);
        QTRY_COMPARE(outcome.orderSize(), 3);
        QTRY_VERIFY(logger.contains("This is status message"));
        std::lock_guard<std::mutex> lock(outcome.mutex);
        QCOMPARE(outcome.order.at(0), std::string("<Tick/>"));
        QCOMPARE(outcome.order.at(1), std::string("answer"));
        QCOMPARE(outcome.order.at(2), std::string("<Tick n=\"2\"/>")); // "Tock" has no processor
    }

    void clearedCallbacksReachNobody()
    {
        ConnectedLink pbx;
        QVERIFY(pbx.open());
        AsyncOutcome outcome;
        pbx.connector().RegisterEventProcessor("Tick", [&outcome](std::string) {
            std::lock_guard<std::mutex> lock(outcome.mutex);
            outcome.order.push_back("tick");
        });
        pbx.peer.pushEvent("<Tick/>");
        QTRY_COMPARE(outcome.orderSize(), 1);
        pbx.connector().clearCallbacks();
        pbx.peer.pushEvent("<Tick/>");
        pbx.peer.dropLink();
        QTRY_VERIFY(pbx.connector().isStopping());
        QCOMPARE(outcome.orderSize(), 1);
        QCOMPARE(pbx.link.record->errorCount(), 0); // the network-error member was cleared too
    }

    void eventsReachTheCallbackTable()
    {
        TestPbxPeer peer;
        QVERIFY(peer.start());
        std::atomic<int> first {0};
        std::atomic<int> second {0};
        _CSTACallbacks table;
        table.onCallLogUpToDate = [&first]() { ++first; };
        Connector connector(peer.address(), true, table, false);
        CstaTlsSettings settings;
        settings.useSystemRoots = false;
        settings.extraRootCertificatesFile = peer.rootCertificateFile();
        connector.SetTlsSettings(settings);
        connector.Connect();
        QVERIFY(peer.waitForConnection(1, 5000));

        peer.pushEvent("<CallLogUpToDateEvent/>");
        QTRY_COMPARE(first.load(), 1);
        // A new table replaces every route in place.
        _CSTACallbacks replacement;
        replacement.onCallLogUpToDate = [&second]() { ++second; };
        connector.setCallbacks(replacement);
        peer.pushEvent("<CallLogUpToDateEvent/>");
        QTRY_COMPARE(second.load(), 1);
        connector.clearCallbacks();
        peer.pushEvent("<CallLogUpToDateEvent/>");
        std::atomic<int> markers {0};
        connector.RegisterEventProcessor("Marker", [&markers](std::string) { ++markers; });
        peer.pushEvent("<Marker/>");
        QTRY_COMPARE(markers.load(), 1); // everything before it has been handled
        QCOMPARE(first.load(), 1);
        QCOMPARE(second.load(), 1);
    }

    void secondFrameWithAnsweredIdCountsAsSynchronous()
    {
        ConnectedLink pbx;
        QVERIFY(pbx.open());
        TestPbxPeer *peer = &pbx.peer;
        pbx.peer.answerWith("Echo", [peer](const TestPbxPeer::Frame &request) {
            peer->sendWrites({TestPbxPeer::frame(request.invokeId, "<EchoResponse>first</EchoResponse>")
                              + TestPbxPeer::frame(request.invokeId, "<EchoResponse>second</EchoResponse>")});
            return std::string();
        });
        AsyncOutcome outcome;
        boost::shared_ptr<Request> request(new TestRequest("Echo"));
        pbx.connector().SendAsyncRequest(request, outcome.callback());
        QTRY_COMPARE(outcome.callCount(), 1);
        QCOMPARE(outcome.value, std::string("first"));
        std::string frame;
        QVERIFY(pbx.connector().waitForResponse(pbx.peer.received().at(0).invokeId, &frame));
        QCOMPARE(CstaFrame::document(frame), std::string("<EchoResponse>second</EchoResponse>"));
    }

    void linkFailureDropsPendingWorkAndFreesBlockedHandler()
    {
        ConnectedLink pbx;
        QVERIFY(pbx.open());
        pbx.peer.withhold("Inner");
        pbx.peer.withhold("Never");
        pbx.peer.answer("Outer", "<OuterResponse>x</OuterResponse>");
        // A result handler that makes a synchronous request (60 s time-out)
        // on the worker thread when the link fails.
        std::atomic<int> innerResult {-1};
        Connector *connector = &pbx.connector();
        AsyncResponseCallback outer = [connector, &innerResult](_AsyncResponseParams &) {
            TestRequest inner("Inner");
            innerResult = connector->SendSyncRequest(inner, inner.getResponse());
        };
        pbx.connector().SendAsyncRequest(boost::shared_ptr<Request>(new TestRequest("Outer")), outer);
        AsyncOutcome never;
        pbx.connector().SendAsyncRequest(boost::shared_ptr<Request>(new TestRequest("Never")), never.callback());
        QVERIFY(pbx.peer.waitForReceived(3, 5000));
        pbx.peer.pushEvents("<Tick/>", 50);
        pbx.peer.dropLink();
        QTRY_COMPARE(pbx.link.record->errorCount(), 1);
        QTRY_COMPARE(innerResult.load(), 0);
        QCOMPARE(never.callCount(), 0);
        QCOMPARE(pbx.connector().pendingAsyncCount(), size_t(1)); // stays, without a callback
        pbx.link.connector.reset();
        QCOMPARE(never.callCount(), 0);
    }

    void stopFromAResultCallback_data()
    {
        QTest::addColumn<bool>("linkFails");
        QTest::addColumn<int>("networkErrors");
        QTest::newRow("link up") << false << 0;
        // The connector thread fails the link and waits for the worker, whose
        // callback calls Stop at that moment.
        QTest::newRow("while the link fails") << true << 1;
    }

    void stopFromAResultCallback()
    {
        QFETCH(bool, linkFails);
        QFETCH(int, networkErrors);
        ConnectedLink pbx;
        QVERIFY(pbx.open());
        pbx.peer.answer("Echo", "<EchoResponse>x</EchoResponse>");
        Connector *connector = &pbx.connector();
        std::atomic<int> stage {0};
        AsyncResponseCallback callback = [connector, linkFails, &stage](_AsyncResponseParams &) {
            stage = 1;
            if (linkFails) {
                const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
                while (!connector->isStopping() && std::chrono::steady_clock::now() < deadline)
                    std::this_thread::yield();
            }
            connector->Stop();
            stage = 2;
        };
        QCOMPARE(connector->SendAsyncRequest(boost::shared_ptr<Request>(new TestRequest("Echo")), callback), 1);
        QTRY_VERIFY(stage.load() >= 1);
        if (linkFails)
            pbx.peer.dropLink();
        if (!QTest::qWaitFor([&stage] { return stage.load() == 2; }, 5000)) {
            pbx.link.connector.release(); // dead-locked threads: leave them rather than hang
            QFAIL("Stop from a result callback did not return");
        }
        QTRY_VERIFY(pbx.peer.waitForDisconnect(0));
        QTRY_COMPARE(pbx.link.record->errorCount(), networkErrors);
        pbx.connector().Stop(); // joins the ended connector thread
        QVERIFY(pbx.connector().isStopping());
        pbx.link.connector.reset();
        QCOMPARE(pbx.link.record->errorCount(), networkErrors);
    }

    void concurrentStopsAllWaitForTheEnd()
    {
        RecordingLogger logger;
        ScopedLogger installed(&logger);
        ConnectedLink pbx;
        QVERIFY(pbx.open());
        Connector *connector = &pbx.connector();
        // Every Stop returns only after the connector thread has ended.
        std::atomic<int> returnedAfterEnd {0};
        std::vector<std::thread> stoppers;
        for (int i = 0; i < 4; ++i)
            stoppers.emplace_back([connector, &logger, &returnedAfterEnd] {
                connector->Stop();
                if (logger.contains("CSTA Connector: Disconnect ok"))
                    ++returnedAfterEnd;
            });
        for (std::thread &stopper : stoppers)
            stopper.join();
        QCOMPARE(returnedAfterEnd.load(), 4);
        QVERIFY(pbx.peer.waitForDisconnect(5000));
        QCOMPARE(connector->Connect(), 0); // runs once
        QVERIFY(!pbx.peer.waitForConnection(2, 100));
    }

    void logoutCompletesWhenWritten()
    {
        ConnectedLink pbx;
        QVERIFY(pbx.open());
        pbx.peer.withhold("logout");
        AsyncOutcome outcome;
        const int id = pbx.connector().GetNextInvokeId();
        pbx.connector().registerAsyncPacket(id, pbx.connector().buildAsyncPacket(outcome.callback(), {}));
        pbx.connector().WritePacket("<logout/>", id, false, false);
        QTRY_COMPARE(outcome.callCount(), 1);
        QCOMPARE(outcome.result, 0);
        QVERIFY(!outcome.hadResponse);
        QVERIFY(outcome.thread != std::this_thread::get_id()); // the flushing connector thread
    }

    // ---- Write queue ----

    void writeQueueOrder_data()
    {
        QTest::addColumn<bool>("windowed");
        QTest::addColumn<QString>("queue");
        QTest::newRow("windowed off") << false << "invokeId=3,true;invokeId=1,true;invokeId=2,true;invokeId=4,true;";
        QTest::newRow("windowed on") << true << "invokeId=3,true;invokeId=1,true;invokeId=2,false;invokeId=4,true;";
    }

    void writeQueueOrder()
    {
        QFETCH(bool, windowed);
        QFETCH(QString, queue);
        Connector connector("127.0.0.1:1", true, _CSTACallbacks(), windowed);
        QCOMPARE(QString::fromStdString(connector.writeQueueText()), QString());
        connector.WritePacket("<a/>", 1, true, false);  // first: ready at once
        connector.WritePacket("<b/>", 2, true, false);  // queued behind: held back when windowed
        connector.WritePacket("<c/>", 3, false, true);  // front
        connector.WritePacket("<d/>", 4, false, false); // synchronous frames are never held
        QCOMPARE(QString::fromStdString(connector.writeQueueText()), queue);
    }

    void windowAdaptsToResponseTimes()
    {
        Connector connector("127.0.0.1:1", true, _CSTACallbacks(), true);
        connector.WritePacket("<a/>", 1, true, false);
        for (int id = 2; id <= 4; ++id)
            connector.WritePacket("<x/>", id, true, false);
        QCOMPARE(QString::fromStdString(connector.writeQueueText()),
                 QString("invokeId=1,true;invokeId=2,false;invokeId=3,false;invokeId=4,false;"));
        const long now = long(std::time(nullptr));
        connector.prepareNextChunkToSend(now - 2, 1); // fast: window 2, two released
        QCOMPARE(connector.chunkSize(), 2);
        QCOMPARE(QString::fromStdString(connector.writeQueueText()),
                 QString("invokeId=1,true;invokeId=2,true;invokeId=3,true;invokeId=4,false;"));
        connector.prepareNextChunkToSend(now - 7, 2); // slow: window 1, one released
        QCOMPARE(connector.chunkSize(), 1);
        QCOMPARE(QString::fromStdString(connector.writeQueueText()),
                 QString("invokeId=1,true;invokeId=2,true;invokeId=3,true;invokeId=4,true;"));
        connector.prepareNextChunkToSend(now - 7, 3); // slow at 1 stays 1
        QCOMPARE(connector.chunkSize(), 1);
    }

    void windowedSendingPacesFrames()
    {
        TestPbxPeer peer;
        QVERIFY(peer.start());
        peer.answer("Part", "<PartResponse>ok</PartResponse>");
        peer.withhold("Hold");
        Link link;
        link.create(peer, true, true);
        AsyncOutcome outcome;
        // Queued before the link is up: the first frame is ready, the three
        // behind it are held back until answers come.
        link.connector->SendAsyncRequest(boost::shared_ptr<Request>(new TestRequest("Hold")), outcome.callback());
        for (int i = 0; i < 3; ++i)
            link.connector->SendAsyncRequest(boost::shared_ptr<Request>(new TestRequest("Part")), outcome.callback());
        QCOMPARE(QString::fromStdString(link.connector->writeQueueText()),
                 QString("invokeId=0,true;invokeId=1,false;invokeId=2,false;invokeId=3,false;"));
        link.connectAsync();
        QVERIFY(peer.waitForReceived(1, 5000));
        QVERIFY(!peer.waitForReceived(2, 300)); // held back
        peer.sendFrame(peer.received().at(0).invokeId, "<HoldResponse>go</HoldResponse>");
        QVERIFY(peer.waitForReceived(4, 5000)); // every answer releases more
        QTRY_COMPARE(outcome.callCount(), 4);
        QCOMPARE(peer.received().at(0).rootName, std::string("Hold"));
    }

    void oversizedRequestsAreRefused()
    {
        Connector connector("127.0.0.1:1", true, _CSTACallbacks(), false);
        const std::string huge(CstaFrame::MaxDocumentSize, 'x');
        AsyncOutcome outcome;
        QCOMPARE(connector.SendAsyncRequest(boost::shared_ptr<Request>(new TestRequest("Big", huge)), outcome.callback()),
                 -1);
        QCOMPARE(connector.pendingAsyncCount(), size_t(0));
        TestRequest sync("Big", huge);
        QCOMPARE(connector.SendSyncRequest(sync, sync.getResponse()), -1);
        QCOMPARE(QString::fromStdString(connector.writeQueueText()), QString());
        QCOMPARE(connector.SendAsyncRequest(boost::shared_ptr<Request>(), outcome.callback()), -1);
    }

    void destroyedConnectorSendsNothingQueued()
    {
        TestPbxPeer peer;
        QVERIFY(peer.start());
        {
            Link link;
            link.create(peer);
            for (int i = 0; i < 5; ++i)
                link.connector->WritePacket("<Queued/>", link.connector->GetNextInvokeId(), false, false);
        }
        QCOMPARE(peer.receivedCount(), size_t(0));
        QCOMPARE(peer.connectionCount(), 0);
    }
};

VESTO_TEST_GUILESS_MAIN(TestCstaEngines)
#include "tst_cstaengines.moc"
