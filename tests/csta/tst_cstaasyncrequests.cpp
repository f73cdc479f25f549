// The Connector's asynchronous request procedure (both forms of
// processAsyncRequest), end to end against the local test PBX.

#include "connectorfixture.h"

#include "csta/connector/packet.h"
#include "csta/messages/cstageneralresponse.h"
#include "csta/messages/request.h"
#include "csta/xml/xmldocument.h"
#include "csta/xml/xmlwriting.h"

#include "support/testmain.h"
#include "support/testpbxpeer.h"

#include <QtTest>

#include <boost/make_shared.hpp>

#include <mutex>
#include <thread>

using CstaTest::Link;
using CstaTest::RecordingLogger;
using CstaTest::ScopedLogger;
using VestoTest::TestPbxPeer;

namespace {

const std::string kDecl = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";

struct ProbeResponse : CSTAGeneralResponse
{
    std::string asked;  // copied from the request that read the answer
    std::string result; // read from the answer
};

// Asks about a subject; its reading copies the subject it holds into the
// response, so it shows which object read the answer.
class ProbeRequest : public Request
{
public:
    ProbeRequest() : Request(new ProbeResponse) {}
    explicit ProbeRequest(const std::string &subject, const std::string &payload = std::string())
        : Request(new ProbeResponse), subject(subject), payload(payload)
    {
    }
    std::string toXml() const override
    {
        return requestXml("Probe", escapeSymbols(payload), "subject=\"" + escapeSymbols(subject) + "\"", true);
    }
    bool parse(const std::string &xml) override
    {
        XmlDocument doc;
        if (!openAnswer(doc, xml) || doc.rootName() != "ProbeResponse")
            return false;
        auto *r = responseAs<ProbeResponse>();
        r->asked = subject;
        r->result = doc.value("/ProbeResponse/result");
        return true;
    }

    std::string subject;
    std::string payload;
};

// What one callback saw, with the probe answer's fields.
struct Outcome : CstaTest::ResponseRecord
{
    bool isProbe = false;
    std::string asked, answer;

    Outcome()
    {
        inspect = [this](CSTAGeneralResponse *response) {
            if (auto *probe = dynamic_cast<ProbeResponse *>(response)) {
                isProbe = true;
                asked = probe->asked;
                answer = probe->result;
            }
        };
    }
};

enum Form { ByReference, Shared };

} // namespace

Q_DECLARE_METATYPE(Form)

class TestCstaAsyncRequests : public QObject, protected CstaTest::PeerLinkFixture
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void answers_data();
    void answers();
    void documentIsSentAsWritten();
    void emptySharedRequestIsRefused();
    void answersInOppositeOrderReachTheirOwnCallbacks();
    void emptyCallbackDropsTheAnswer();
    void oversizedDocumentLeavesNoRecord_data();
    void oversizedDocumentLeavesNoRecord();
    void reusedInvokeIdReplacesTheUnansweredRecord();

private:
    int send(Form form, const std::string &subject, AsyncResponseCallback callback,
             const std::string &payload = std::string());

};

void TestCstaAsyncRequests::init()
{
    QVERIFY(openPeerLink());
}

void TestCstaAsyncRequests::cleanup()
{
    closePeerLink();
}

int TestCstaAsyncRequests::send(Form form, const std::string &subject, AsyncResponseCallback callback,
                                const std::string &payload)
{
    if (form == Shared)
        return connector()->processAsyncRequest(boost::make_shared<ProbeRequest>(subject, payload), callback);
    // The caller's object is gone as soon as the call returns.
    return connector()->processAsyncRequest(ProbeRequest(subject, payload), callback);
}

void TestCstaAsyncRequests::answers_data()
{
    QTest::addColumn<Form>("form");
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<int>("result");
    QTest::addColumn<bool>("hasResponse");
    QTest::addColumn<bool>("ownResponse");
    QTest::addColumn<bool>("error");
    QTest::addColumn<QByteArray>("errorText");

    const QByteArray own = "<ProbeResponse><result>42</result></ProbeResponse>";
    const QByteArray privateCode = "<CSTAErrorCode><privateErrorCode>No such group</privateErrorCode>"
                                   "<operation>generic</operation></CSTAErrorCode>";
    const QByteArray operationOnly = "<CSTAErrorCode><privateErrorCode/><operation>invalidParameterValue"
                                     "</operation></CSTAErrorCode>";
    const QByteArray unrelated = "<?xml version=\"1.0\"?><SomethingElse><result>1</result></SomethingElse>";
    for (Form form : {ByReference, Shared}) {
        const char *name = form == Shared ? "shared: " : "by reference: ";
        QTest::newRow(QByteArray(name).append("own answer").constData())
            << form << own << 0 << true << true << false << QByteArray();
        QTest::newRow(QByteArray(name).append("private error code").constData())
            << form << privateCode << 0 << true << false << true << QByteArray("No such group");
        QTest::newRow(QByteArray(name).append("operation error only").constData())
            << form << operationOnly << 0 << true << false << true << QByteArray("invalidParameterValue");
        QTest::newRow(QByteArray(name).append("unrelated document").constData())
            << form << unrelated << 5 << false << false << false << QByteArray();
        QTest::newRow(QByteArray(name).append("not XML").constData())
            << form << QByteArray("garbage <<") << 0 << true << false << true << QByteArray();
    }
}

void TestCstaAsyncRequests::answers()
{
    QFETCH(Form, form);
    QFETCH(QByteArray, answer);
    QFETCH(int, result);
    QFETCH(bool, hasResponse);
    QFETCH(bool, ownResponse);
    QFETCH(bool, error);
    QFETCH(QByteArray, errorText);

    m_peer->answer("Probe", answer.toStdString());
    Outcome outcome;
    AsyncResponseCallback callback = outcome.callback();
    QCOMPARE(send(form, "s-1", callback), 1);
    QTRY_COMPARE(outcome.callCount(), 1);

    QCOMPARE(outcome.result, result);
    QCOMPARE(outcome.hadResponse, hasResponse);
    QCOMPARE(outcome.isProbe, ownResponse);
    QCOMPARE(outcome.isError, error);
    QCOMPARE(QByteArray::fromStdString(outcome.errorText), errorText);
    QVERIFY(outcome.thread != std::this_thread::get_id());
    if (ownResponse) {
        // The own response carries the invoke id it was sent with; the
        // shared form reads with the caller's object, the by-reference form
        // with a new one that knows nothing of the request.
        QCOMPARE(outcome.invokeId, m_peer->received().at(0).invokeId);
        QCOMPARE(outcome.answer, std::string("42"));
        QCOMPARE(outcome.asked, form == Shared ? std::string("s-1") : std::string());
    } else if (hasResponse) {
        QCOMPARE(outcome.invokeId, -1);
    }
    QCOMPARE(connector()->pendingAsyncCount(), std::size_t(0));
}

void TestCstaAsyncRequests::documentIsSentAsWritten()
{
    m_peer->withhold("Probe");
    Outcome outcome;
    AsyncResponseCallback callback = outcome.callback();
    QCOMPARE(send(ByReference, "a\"b&<c>", callback, "x'y"), 1);
    QCOMPARE(send(Shared, "second", callback), 1);
    QVERIFY(m_peer->waitForReceived(2, 5000));
    const auto sent = m_peer->received();
    QCOMPARE(sent[0].document, kDecl + "<Probe subject=\"a&quot;b&amp;&lt;c&gt;\">x&apos;y</Probe>");
    QCOMPARE(sent[1].document, kDecl + "<Probe subject=\"second\"></Probe>");
    QVERIFY(sent[0].invokeId != sent[1].invokeId);
    // Both wait for their answers.
    QCOMPARE(connector()->pendingAsyncCount(), std::size_t(2));
}

void TestCstaAsyncRequests::emptySharedRequestIsRefused()
{
    Outcome outcome;
    AsyncResponseCallback callback = outcome.callback();
    QCOMPARE(connector()->processAsyncRequest(boost::shared_ptr<ProbeRequest>(), callback), -1);
    QCOMPARE(connector()->pendingAsyncCount(), std::size_t(0));

    // The next request is the first the PBX sees, and takes the first id.
    m_peer->answer("Probe", "<ProbeResponse/>");
    QCOMPARE(send(Shared, "after", callback), 1);
    QTRY_COMPARE(outcome.callCount(), 1);
    QCOMPARE(m_peer->receivedCount(), std::size_t(1));
    QCOMPARE(m_peer->received().at(0).invokeId, 0);
}

void TestCstaAsyncRequests::answersInOppositeOrderReachTheirOwnCallbacks()
{
    m_peer->withhold("Probe");
    Outcome first, second;
    AsyncResponseCallback firstCallback = first.callback();
    AsyncResponseCallback secondCallback = second.callback();
    QCOMPARE(send(Shared, "first", firstCallback), 1);
    QCOMPARE(send(ByReference, "second", secondCallback), 1);
    QVERIFY(m_peer->waitForReceived(2, 5000));
    const int firstId = m_peer->received().at(0).invokeId;
    const int secondId = m_peer->received().at(1).invokeId;

    m_peer->sendFrame(secondId, "<ProbeResponse><result>two</result></ProbeResponse>");
    QTRY_COMPARE(second.callCount(), 1);
    QCOMPARE(first.callCount(), 0);
    m_peer->sendFrame(firstId, "<ProbeResponse><result>one</result></ProbeResponse>");
    QTRY_COMPARE(first.callCount(), 1);

    QCOMPARE(first.answer, std::string("one"));
    QCOMPARE(first.invokeId, firstId);
    QCOMPARE(first.asked, std::string("first"));
    QCOMPARE(second.answer, std::string("two"));
    QCOMPARE(second.invokeId, secondId);
    QCOMPARE(second.callCount(), 1);
    QCOMPARE(connector()->pendingAsyncCount(), std::size_t(0));
}

void TestCstaAsyncRequests::emptyCallbackDropsTheAnswer()
{
    m_peer->answer("Probe", "<ProbeResponse><result>1</result></ProbeResponse>");
    AsyncResponseCallback empty;
    QCOMPARE(send(ByReference, "x", empty), 1);
    QVERIFY(m_peer->waitForReceived(1, 5000));
    QTRY_VERIFY(m_log->contains("Callback ptr = 0"));
    QCOMPARE(connector()->pendingAsyncCount(), std::size_t(0));
}

void TestCstaAsyncRequests::oversizedDocumentLeavesNoRecord_data()
{
    QTest::addColumn<Form>("form");
    QTest::newRow("by reference") << ByReference;
    QTest::newRow("shared") << Shared;
}

void TestCstaAsyncRequests::oversizedDocumentLeavesNoRecord()
{
    QFETCH(Form, form);
    Outcome outcome;
    AsyncResponseCallback callback = outcome.callback();
    // Larger than the frame's 24-bit length field can describe.
    const std::string payload(CstaFrame::MaxDocumentSize, 'p');
    QCOMPARE(send(form, "big", callback, payload), -1);
    QCOMPARE(connector()->pendingAsyncCount(), std::size_t(0));
    QVERIFY(m_log->contains("Document too long for a frame"));

    // The link goes on: the next request is the first the PBX sees.
    m_peer->answer("Probe", "<ProbeResponse><result>ok</result></ProbeResponse>");
    QCOMPARE(send(form, "small", callback), 1);
    QTRY_COMPARE(outcome.callCount(), 1);
    QCOMPARE(outcome.answer, std::string("ok"));
    QCOMPARE(m_peer->receivedCount(), std::size_t(1));
    QCOMPARE(connector()->pendingAsyncCount(), std::size_t(0));
}

void TestCstaAsyncRequests::reusedInvokeIdReplacesTheUnansweredRecord()
{
    // Only the request about "answered" gets an answer.
    m_peer->answerWith("Probe", [](const TestPbxPeer::Frame &request) -> std::string {
        if (XmlDocument(request.document).attribute("/Probe", "subject") != "answered")
            return std::string();
        return "<ProbeResponse><result>new</result></ProbeResponse>";
    });
    Outcome lost, answered;
    AsyncResponseCallback lostCallback = lost.callback();
    AsyncResponseCallback answeredCallback = answered.callback();
    QCOMPARE(send(Shared, "lost", lostCallback), 1);
    QVERIFY(m_peer->waitForReceived(1, 5000));
    const int lostId = m_peer->received().at(0).invokeId;
    // 9,998 further ids (synchronous requests draw from the same counter).
    for (int i = 0; i < 9998; ++i)
        connector()->GetNextInvokeId();
    QCOMPARE(send(Shared, "answered", answeredCallback), 1);
    QVERIFY(m_peer->waitForReceived(2, 5000));
    QCOMPARE(m_peer->received().at(1).invokeId, lostId);
    QTRY_COMPARE(answered.callCount(), 1);
    QCOMPARE(answered.answer, std::string("new"));
    QCOMPARE(lost.callCount(), 0);
    QCOMPARE(connector()->pendingAsyncCount(), std::size_t(0));
}

VESTO_TEST_GUILESS_MAIN(TestCstaAsyncRequests)
#include "tst_cstaasyncrequests.moc"
