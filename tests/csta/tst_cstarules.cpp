// The rule node tree, its text converters, the rule envelopes that need no
// rule reader, and the rule deleted and status notices with their routes.

#include "csta/events/cstacallbacks.h"
#include "csta/events/eventdispatch.h"
#include "csta/events/ruleevents.h"
#include "csta/messages/rulerequests.h"
#include "csta/rules/ruledatainfo.h"

#include "support/testmain.h"

#include <boost/make_shared.hpp>

#include <map>

namespace {

using NodePtr = boost::shared_ptr<RuleDataInfo>;

const std::string kDecl = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";

NodePtr sampleRule()
{
    std::vector<NodePtr> parts{boost::make_shared<RuleSingleValue<unsigned int>>("NoAnswer", 20u),
                               boost::make_shared<RuleDataInfo>("Busy")};
    return boost::make_shared<RuleCollection<NodePtr>>("Try", parts);
}

}  // namespace

class TestCstaRules : public QObject
{
    Q_OBJECT

private slots:
    void nodesWrite_data();
    void nodesWrite();
    void readFlagsAndNumbers_data();
    void readFlagsAndNumbers();
    void requestDocuments_data();
    void requestDocuments();
    void answers();
    void notices();
    void noticeRoutes();
};

void TestCstaRules::nodesWrite_data()
{
    QTest::addColumn<QByteArray>("written");
    QTest::addColumn<QByteArray>("expected");
    auto row = [](const char* name, const NodePtr& node, const char* expected) {
        QTest::newRow(name) << QByteArray::fromStdString(node->serialize()) << QByteArray(expected);
    };
    row("marker", boost::make_shared<RuleDataInfo>("Busy"), "<Busy></Busy>");
    row("text", boost::make_shared<RuleSingleValue<std::string>>("ForwardTo", "200"),
        "<ForwardTo><elem>200</elem></ForwardTo>");
    row("empty text", boost::make_shared<RuleSingleValue<std::string>>("ForwardTo", ""),
        "<ForwardTo><elem></elem></ForwardTo>");
    row("escaped text", boost::make_shared<RuleSingleValue<std::string>>("ForwardTo", "A&B <\"x'>"),
        "<ForwardTo><elem>A&amp;B &lt;&quot;x&apos;&gt;</elem></ForwardTo>");
    row("largest number", boost::make_shared<RuleSingleValue<unsigned int>>("NoAnswer", 4294967295u),
        "<NoAnswer><elem>4294967295</elem></NoAnswer>");
    row("zero", boost::make_shared<RuleSingleValue<unsigned int>>("NoAnswer", 0u), "<NoAnswer><elem>0</elem></NoAnswer>");
    row("short", boost::make_shared<RuleSingleValue<unsigned short>>("Period", static_cast<unsigned short>(65535)),
        "<Period><elem>65535</elem></Period>");
    row("connect type", boost::make_shared<RuleSingleValue<eChrConnectType>>("Ask", AskBefore),
        "<Ask><elem>1</elem></Ask>");
    row("no days", boost::make_shared<RuleCollection<eWeekDays>>("DaysOfWeek", std::vector<eWeekDays>()),
        "<DaysOfWeek></DaysOfWeek>");
    row("days", boost::make_shared<RuleCollection<eWeekDays>>("DaysOfWeek", std::vector<eWeekDays>{Sunday, Saturday}),
        "<DaysOfWeek><elem>0</elem><elem>6</elem></DaysOfWeek>");
    row("texts", boost::make_shared<RuleCollection<std::string>>("MessageFrom", std::vector<std::string>{"a<b", ""}),
        "<MessageFrom><elem>a&lt;b</elem><elem></elem></MessageFrom>");
    row("children", sampleRule(), "<Try><elemNoAnswer><NoAnswer><elem>20</elem></NoAnswer></elemNoAnswer>"
                                  "<elemBusy><Busy></Busy></elemBusy></Try>");
    row("empty child skipped", boost::make_shared<RuleCollection<NodePtr>>("Notify", std::vector<NodePtr>{NodePtr()}),
        "<Notify></Notify>");
    QTest::newRow("wrapper keeps xml") << QByteArray::fromStdString(RuleDataInfo::addVal2Tag("elem", "<Ext></Ext>"))
                                       << QByteArray("<elem><Ext></Ext></elem>");
}

void TestCstaRules::nodesWrite()
{
    QFETCH(QByteArray, written);
    QFETCH(QByteArray, expected);
    QCOMPARE(written, expected);
}

void TestCstaRules::readFlagsAndNumbers_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("flag");
    QTest::addColumn<uint>("number");  // read into a target that starts at 77
    QTest::addColumn<int>("shortNumber");
    QTest::addColumn<int>("day");
    QTest::newRow("true") << QByteArray("true") << true << 0u << 0 << 0;
    QTest::newRow("TRUE") << QByteArray("TRUE") << false << 0u << 0 << 0;
    QTest::newRow("blank true") << QByteArray(" true") << false << 0u << 0 << 0;
    QTest::newRow("one") << QByteArray("1") << false << 1u << 1 << 1;
    QTest::newRow("number") << QByteArray("15") << false << 15u << 15 << 0;
    QTest::newRow("number with unit") << QByteArray("15s") << false << 15u << 15 << 0;
    QTest::newRow("leading blank") << QByteArray(" 15") << false << 15u << 15 << 0;
    QTest::newRow("not a number") << QByteArray("abc") << false << 0u << 0 << 0;
    QTest::newRow("empty") << QByteArray("") << false << 77u << 77 << 0;
    QTest::newRow("blank") << QByteArray("  ") << false << 77u << 77 << 0;
    QTest::newRow("too large") << QByteArray("99999999999") << false << 4294967295u << 65535 << 0;
    QTest::newRow("day six") << QByteArray("6") << false << 6u << 6 << 6;
    QTest::newRow("day seven") << QByteArray("7") << false << 7u << 7 << 0;
    QTest::newRow("day with zero") << QByteArray("07") << false << 7u << 7 << 0;
}

void TestCstaRules::readFlagsAndNumbers()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, flag);
    QFETCH(uint, number);
    QFETCH(int, shortNumber);
    QFETCH(int, day);
    const std::string s = text.toStdString();
    bool readFlag = !flag;
    strConverters::fromStr(s, &readFlag);
    QCOMPARE(readFlag, flag);
    unsigned int readNumber = 77;
    strConverters::fromStr(s, &readNumber);
    QCOMPARE(readNumber, number);
    unsigned short readShort = 77;
    strConverters::fromStr(s, &readShort);
    QCOMPARE(int(readShort), shortNumber);
    eWeekDays readDay = Friday;
    strConverters::fromStr(s, &readDay);
    QCOMPARE(int(readDay), day);
}

void TestCstaRules::requestDocuments_data()
{
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<QByteArray>("expected");
    const std::string rule = "<Try><elemNoAnswer><NoAnswer><elem>20</elem></NoAnswer></elemNoAnswer>"
                             "<elemBusy><Busy></Busy></elemBusy></Try>";
    QTest::newRow("add") << QByteArray::fromStdString(ChrAddRequest(sampleRule()).toXml())
                         << QByteArray::fromStdString(kDecl + "<ChrAdd>" + rule + "</ChrAdd>");
    QTest::newRow("update") << QByteArray::fromStdString(ChrUpdateRequest(L"r<1>", sampleRule()).toXml())
                            << QByteArray::fromStdString(kDecl + "<ChrUpdate><ruleId>r&lt;1&gt;</ruleId>" + rule +
                                                         "</ChrUpdate>");
    QTest::newRow("delete") << QByteArray::fromStdString(ChrDeleteRequest(L"7&8").toXml())
                            << QByteArray::fromStdString(kDecl + "<ChrDelete><ruleId>7&amp;8</ruleId></ChrDelete>");
    QTest::newRow("notification delete")
        << QByteArray::fromStdString(VmNtfDeleteRequest(L"n\u00e9").toXml())
        << QByteArray::fromStdString(kDecl + "<VmNtfDelete><ruleId>n\xc3\xa9</ruleId></VmNtfDelete>");
    QTest::newRow("add without rule") << QByteArray::fromStdString(ChrAddRequest().toXml())
                                      << QByteArray::fromStdString(kDecl + "<ChrAdd></ChrAdd>");
}

void TestCstaRules::requestDocuments()
{
    QFETCH(QByteArray, document);
    QFETCH(QByteArray, expected);
    QCOMPARE(document, expected);
}

void TestCstaRules::answers()
{
    ChrAddRequest add(sampleRule());
    QVERIFY(add.parse("<ChrAddResponse><ruleId>41</ruleId></ChrAddResponse>"));
    QCOMPARE(add.addResponse()->ruleId, std::wstring(L"41"));
    QVERIFY(!ChrAddRequest().parse("<ChrAddResponse><ruleId></ruleId></ChrAddResponse>"));
    QVERIFY(!ChrAddRequest().parse("<CSTAErrorCode><ruleId>41</ruleId></CSTAErrorCode>"));
    QVERIFY(!ChrAddRequest().parse("not xml"));

    QVERIFY(ChrUpdateRequest().parse("<ChrUpdateResponse/>"));
    QVERIFY(!ChrUpdateRequest().parse("<ChrDeleteResponse/>"));
    QVERIFY(ChrDeleteRequest().parse("<ChrDeleteResponse></ChrDeleteResponse>"));
    QVERIFY(!ChrDeleteRequest().parse("<CSTAErrorCode><ChrDeleteResponse/></CSTAErrorCode>"));
    QVERIFY(VmNtfDeleteRequest().parse("<VmNtfDeleteResponse/>"));
    QVERIFY(!VmNtfDeleteRequest().parse("<VmNtfDeleteResponse"));
}

void TestCstaRules::notices()
{
    ChrStatusChangedEvent status;
    QVERIFY(status.parse("<ChrStatusChanged><ChPresent>true</ChPresent><ChActive>True</ChActive></ChrStatusChanged>"));
    QVERIFY(status.params.chPresent);
    QVERIFY(!status.params.chActive);
    QVERIFY(!ChrStatusChangedEvent().parse("<ChrStatusChanged>"));

    ChrDeletedEvent deleted;
    QVERIFY(deleted.parse("<ChrDeleted><ruleId>12</ruleId></ChrDeleted>"));
    QCOMPARE(deleted.params.ruleId, std::string("12"));
    VmNtfDeletedEvent ntfDeleted;
    QVERIFY(ntfDeleted.parse("<VmNtfDeleted><ruleId>a&amp;b</ruleId></VmNtfDeleted>"));
    QCOMPARE(ntfDeleted.params.ruleId, std::string("a&b"));
    QVERIFY(!VmNtfDeletedEvent().parse("garbage"));
}

void TestCstaRules::noticeRoutes()
{
    std::vector<std::string> seen;
    _CSTACallbacks cb;
    cb.onChrStatusChanged = [&seen](const ChrStatusParams& p) {
        seen.push_back(std::string("status ") + (p.chPresent ? "present" : "absent"));
    };
    cb.onChrDeleted = [&seen](const RuleDeletedParams& p) { seen.push_back("chr " + p.ruleId); };
    cb.onVmNtfDeleted = [&seen](const RuleDeletedParams& p) { seen.push_back("ntf " + p.ruleId); };
    std::map<std::string, CstaEvents::EventProcessor> routes;
    CstaEvents::registerEventRoutes(cb, CstaEvents::DispatchContext(),
                                    [&routes](const std::string& n, const CstaEvents::EventProcessor& e) { routes[n] = e; });
    const std::string header("\0\0\0\0" "9999", 8);
    routes["ChrStatusChanged"](header + "<ChrStatusChanged><ChPresent>true</ChPresent></ChrStatusChanged>");
    routes["ChrDeleted"](header + "<ChrDeleted><ruleId>3</ruleId></ChrDeleted>");
    routes["VmNtfDeleted"](header + "<VmNtfDeleted><ruleId>4</ruleId></VmNtfDeleted>");
    routes["VmNtfDeleted"](header + "not a document");
    QCOMPARE(seen, (std::vector<std::string>{"status present", "chr 3", "ntf 4"}));
}

VESTO_TEST_GUILESS_MAIN(TestCstaRules)
#include "tst_cstarules.moc"
