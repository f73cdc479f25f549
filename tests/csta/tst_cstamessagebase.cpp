// The message bases: standard requests, the CSTA error answer, the event
// parser bases and the CSTA error event.

#include "csta/events/cstaerrorevent.h"
#include "csta/events/standardeventparser.h"
#include "csta/messages/errormessage.h"
#include "csta/messages/standardrequest.h"

#include "support/testmain.h"

namespace {

class PingRequest : public StandardRequest
{
public:
    std::string requestName() const override { return "Ping"; }
};

class NamedRequest : public StandardRequest
{
public:
    std::string requestName() const override { return "SetThing"; }
    std::string responseBaseName() const override { return "Thing"; }
    std::string attributesXml() const override { return "a=\"1\""; }
    std::string contentXml() const override { return "<b>2</b>"; }
};

class SampleEvent : public StandardEventParser
{
public:
    std::string baseName() const override { return "Sample"; }
    PropertyMap properties() const override
    {
        return {{"name", const_cast<std::string*>(&name)}, {"count", const_cast<std::string*>(&countText)}};
    }
    void convertProperties() override
    {
        ++converted;
        count = std::atoi(countText.c_str());
    }
    std::string name = "before";
    std::string countText;
    int count = 0;
    int converted = 0;
};

} // namespace

class TestCstaMessageBase : public QObject
{
    Q_OBJECT

private slots:
    void responseDefaults();
    void standardRequestDocument();
    void standardRequestParse_data();
    void standardRequestParse();
    void errorMessage_data();
    void errorMessage();
    void errorEvent_data();
    void errorEvent();
    void standardEventParse();
    void standardEventNotXml();
};

void TestCstaMessageBase::responseDefaults()
{
    CSTAGeneralResponse r;
    QCOMPARE(r.isError, false);
    QCOMPARE(r.errorSource, 0);
    QCOMPARE(r.invokeId, -1);
    QCOMPARE(r.isValid, true);
    QVERIFY(r.errorText.empty());
    PingRequest ping;
    QVERIFY(ping.getResponse());
    ErrorMessage error;
    QVERIFY(error.getResponse()->isError);
}

void TestCstaMessageBase::standardRequestDocument()
{
    QCOMPARE(PingRequest().toXml(), std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?><Ping/>"));
    QCOMPARE(NamedRequest().toXml(),
             std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?><SetThing a=\"1\"><b>2</b></SetThing>"));
}

void TestCstaMessageBase::standardRequestParse_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<bool>("ping");
    QTest::addColumn<bool>("named");
    QTest::newRow("ping answer") << QByteArray("<PingResponse/>") << true << false;
    QTest::newRow("ping answer with children") << QByteArray("<PingResponse><x>1</x></PingResponse>") << true << false;
    QTest::newRow("answer under the base name") << QByteArray("<ThingResponse/>") << false << true;
    QTest::newRow("error answer") << QByteArray("<CSTAErrorCode><operation>x</operation></CSTAErrorCode>") << false << false;
    QTest::newRow("other root") << QByteArray("<Pong/>") << false << false;
    QTest::newRow("not xml") << QByteArray("PingResponse") << false << false;
}

void TestCstaMessageBase::standardRequestParse()
{
    QFETCH(QByteArray, answer);
    QFETCH(bool, ping);
    QFETCH(bool, named);
    PingRequest p;
    NamedRequest n;
    QCOMPARE(p.parse(answer.toStdString()), ping);
    QCOMPARE(n.parse(answer.toStdString()), named);
}

void TestCstaMessageBase::errorMessage_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("both: private code wins")
        << QByteArray("<CSTAErrorCode><operation>generic</operation><privateErrorCode>No such device</privateErrorCode></CSTAErrorCode>")
        << true << QByteArray("No such device");
    QTest::newRow("operation only") << QByteArray("<CSTAErrorCode><operation>invalidCallID</operation></CSTAErrorCode>")
                                    << true << QByteArray("invalidCallID");
    QTest::newRow("neither") << QByteArray("<CSTAErrorCode><other>1</other></CSTAErrorCode>") << false << QByteArray();
    QTest::newRow("not xml") << QByteArray("<<<") << true << QByteArray();
}

void TestCstaMessageBase::errorMessage()
{
    QFETCH(QByteArray, answer);
    QFETCH(bool, accepted);
    QFETCH(QByteArray, text);
    ErrorMessage message;
    QCOMPARE(message.parse(answer.toStdString()), accepted);
    QCOMPARE(QByteArray::fromStdString(message.getResponse()->errorText), text);
    QVERIFY(message.getResponse()->isError);
}

void TestCstaMessageBase::errorEvent_data()
{
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<bool>("parsed");
    QTest::addColumn<QByteArray>("operation");
    QTest::addColumn<int>("area");
    QTest::addColumn<int>("code");
    QTest::newRow("cc_cause") << QByteArray("<CSTAErrorCode><operation>op</operation><area>cc_cause</area><code>17</code></CSTAErrorCode>")
                              << true << QByteArray("op") << 1 << 17;
    QTest::newRow("bind") << QByteArray("<CSTAErrorCode><area>bind</area><code>5x</code></CSTAErrorCode>")
                          << true << QByteArray() << 2 << 5;
    QTest::newRow("other area, letter code") << QByteArray("<CSTAErrorCode><area>what</area><code>x5</code></CSTAErrorCode>")
                                             << true << QByteArray() << 0 << 0;
    QTest::newRow("no elements") << QByteArray("<CSTAErrorCode/>") << true << QByteArray() << 0 << 0;
    QTest::newRow("not xml") << QByteArray("nope") << false << QByteArray() << 0 << 0;
}

void TestCstaMessageBase::errorEvent()
{
    QFETCH(QByteArray, document);
    QFETCH(bool, parsed);
    QFETCH(QByteArray, operation);
    QFETCH(int, area);
    QFETCH(int, code);
    CstaErrorEvent event;
    QCOMPARE(event.parse(document.toStdString()), parsed);
    QCOMPARE(QByteArray::fromStdString(event.params.operation), operation);
    QCOMPARE(int(event.params.area), area);
    QCOMPARE(event.params.code, code);
}

void TestCstaMessageBase::standardEventParse()
{
    SampleEvent event;
    QVERIFY(event.parse("<SampleEvent><count>12</count><name></name></SampleEvent>"));
    // An empty element leaves the earlier value in place.
    QCOMPARE(event.count, 12);
    QCOMPARE(event.name, std::string("before"));
    QCOMPARE(event.converted, 1);

    SampleEvent other;
    QVERIFY(other.parse("<OtherEvent><name>x</name></OtherEvent>"));
    QCOMPARE(other.name, std::string("before"));
}

void TestCstaMessageBase::standardEventNotXml()
{
    SampleEvent event;
    QVERIFY(!event.parse("not a document"));
    QCOMPARE(event.converted, 1);
}

VESTO_TEST_GUILESS_MAIN(TestCstaMessageBase)
#include "tst_cstamessagebase.moc"
