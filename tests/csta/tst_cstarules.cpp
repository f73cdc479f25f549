// The rule node tree, its text converters, the rule envelopes that need no
// rule reader, and the rule deleted and status notices with their routes.

#include "csta/events/cstacallbacks.h"
#include "csta/events/eventdispatch.h"
#include "csta/events/ruleevents.h"
#include "csta/messages/rulerequests.h"
#include "csta/rules/chrreader.h"
#include "csta/rules/chrtraverse.h"
#include "csta/rules/ruledatainfo.h"
#include "csta/rules/vmntftraverse.h"
#include "csta/rules/vmntfreader.h"
#include "csta/xml/xmldocument.h"

#include "support/testmain.h"

#include <cstring>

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
    void callHandlingWrite_data();
    void callHandlingWrite();
    void callHandlingRead();
    void callHandlingRoundTrip();
    void ruleList();
    void notificationWrite_data();
    void notificationWrite();
    void notificationRead();
    void notificationEnvelopes();
    void callHandlingTraversal();
    void notificationTraversal();
    void notices();
    void noticeRoutes();
};

namespace {

const std::string kFindMe =
    "<FindMe><elemTry><Try><elemTo><To><elemExt><Ext><elem>201</elem></Ext></elemExt><elemId><Id></Id></elemId>"
    "<elemAssigned><Assigned></Assigned></elemAssigned><elemAll><All></All></elemAll></To></elemTo>"
    "<elemFor><For><elem>15</elem></For></elemFor><elemAsk><Ask><elem>0</elem></Ask></elemAsk></Try></elemTry>"
    "<elemBad><Bad><elemForwardToVM><ForwardToVM><elem>0</elem></ForwardToVM></elemForwardToVM></Bad></elemBad>"
    "<elem>Updates</elem></FindMe>";

RuleNodePtr sampleFindMe()
{
    const RuleNodePtr attempt = createActFindTryCnt(createActFindTo({createActFindExt("201")}), createActFindFor(15),
                                                    createActFindAsk(Immediately));
    return createActFindMeData({attempt}, createActFindMeBadData(createActFwdVmData(ActiveGreeting, false)), true);
}

// Reads the first element the path selects with the call-handling reader.
template <typename Reader>
RuleNodePtr readWith(const std::string& xml, const std::string& path, Reader reader)
{
    XmlDocument doc(xml);
    return reader(doc.select(path).at(0));
}

boost::shared_ptr<Chr> readRule(const std::string& inner)
{
    XmlDocument doc("<chrInfo>" + inner + "</chrInfo>");
    return boost::dynamic_pointer_cast<Chr>(createChr(doc.root()));
}

}  // namespace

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

void TestCstaRules::callHandlingWrite_data()
{
    QTest::addColumn<QByteArray>("written");
    QTest::addColumn<QByteArray>("expected");
    auto row = [](const char* name, const RuleNodePtr& node, const std::string& expected) {
        QTest::newRow(name) << QByteArray::fromStdString(node->serialize()) << QByteArray::fromStdString(expected);
    };
    const RuleNodePtr noParts = createTriggers({});
    row("rule values", createChr("", true, 3, "R&D", false, createTriggers({}), createConditions({}), createActions({})),
        "<name>R&amp;D</name><enabled>true</enabled><number>3</number><displayCid>false</displayCid>"
        "<Chr><Triggers></Triggers><Conditions></Conditions><Actions></Actions></Chr>");
    row("number wraps", createChr("x", false, 40000, "", true, createTriggers({createTrBusyData(), createTrNoAnswerData(20)}),
                                  createConditions({createCndHolidaysData()}), createActions({createActFindMeRejected()})),
        "<name></name><enabled>false</enabled><number>-25536</number><displayCid>true</displayCid><Chr><Triggers>"
        "<Busy></Busy><NoAnswer><elem>20</elem></NoAnswer></Triggers><Conditions><Holidays></Holidays></Conditions>"
        "<Actions><Reject></Reject></Actions></Chr>");
    row("greeting out of range", createActFwdVmData(static_cast<eFwdGreeting>(7), true),
        "<ForwardToVM><elem>-3.p</elem></ForwardToVM>");
    row("call sources", createCndCallFromData({{eChrCallType::Internal, "x"}, {eChrCallType::External, ""},
                                               {eChrCallType::Number, "200"}, {eChrCallType::Number, "a<b"}}),
        "<CallFrom><elem>Internal</elem><elem>External</elem><elem>200</elem><elem>a&lt;b</elem></CallFrom>");
    row("conditions", createConditions({createCndPresenceData({static_cast<eChrPresence>(10)}),
                                        createCndDateRangeData("1/2/2024", "3/4/2024"),
                                        createCndTimeDayData({{"08:00", "12:00"}, {"13:00", "17:00"}}),
                                        createCndDaysWeekData({Monday, Friday}), createCndLocationData(2)}),
        "<Conditions><Presence><elem>10</elem></Presence><DateRange><elem>1/2/2024</elem><elem>3/4/2024</elem>"
        "</DateRange><TimeFrame><elem>08:00</elem><elem>12:00</elem><elem>13:00</elem><elem>17:00</elem></TimeFrame>"
        "<WeekDays><elem>1</elem><elem>5</elem></WeekDays><Location><elem>2</elem></Location></Conditions>");
    row("destinations grouped", createActFindTo({createActFindAssigned(HomePhone), createActFindExt("201")}),
        "<To><elemExt><Ext><elem>201</elem></Ext></elemExt><elemAssigned><Assigned><elem>home</elem></Assigned>"
        "</elemAssigned><elemId><Id></Id></elemId><elemAll><All></All></elemAll></To>");
    row("unknown predefined phone", createActFindTo({createActFindAssigned(static_cast<eChrPredefPhone>(0))}),
        "<To><elemAssigned><Assigned></Assigned></elemAssigned><elemExt><Ext></Ext></elemExt><elemId><Id></Id></elemId>"
        "<elemAll><All></All></elemAll></To>");
    row("no destinations", createActFindTo({}),
        "<To><elemExt><Ext></Ext></elemExt><elemId><Id></Id></elemId><elemAssigned><Assigned></Assigned>"
        "</elemAssigned><elemAll><All></All></elemAll></To>");
    row("find me", sampleFindMe(), kFindMe);
    row("find me without tries", createActFindMeData({}, createActFindMeBadData(createActFwdToData("300")), false),
        "<FindMe><elemBad><Bad><elemForwardTo><ForwardTo><elem>300</elem></ForwardTo></elemForwardTo></Bad></elemBad>"
        "</FindMe>");
}

void TestCstaRules::callHandlingWrite()
{
    QFETCH(QByteArray, written);
    QFETCH(QByteArray, expected);
    QCOMPARE(written, expected);
}

void TestCstaRules::callHandlingRead()
{
    // Only a rule id: every other value takes its default.
    const auto bare = readRule("<ruleId>9</ruleId>");
    QVERIFY(bare);
    QCOMPARE(bare->ruleId, std::string("9"));
    QVERIFY(!bare->enabled && !bare->displayCallerId && bare->ruleName.empty());
    QCOMPARE(int(bare->number), 0);
    QCOMPARE(bare->triggers->serialize(), std::string("<Triggers></Triggers>"));
    QCOMPARE(bare->actions->serialize(), std::string("<Actions></Actions>"));

    // The written form wraps the parts in "Chr", which the reader does not look into.
    const auto wrapped = readRule("<number>-10</number><Chr><Triggers><Busy></Busy></Triggers></Chr>");
    QCOMPARE(int(wrapped->number), -10);
    QVERIFY(boost::dynamic_pointer_cast<ChrPart>(wrapped->triggers)->items.empty());

    // The action is chosen by preference, not by document order.
    auto actions = [](const std::string& inner) {
        XmlDocument doc("<r><Actions>" + inner + "</Actions></r>");
        const auto part = boost::dynamic_pointer_cast<ChrPart>(createActions(doc.root()));
        return part->items.size() == 1 ? part->items[0]->name : std::to_string(part->items.size());
    };
    QCOMPARE(actions("<ForwardTo><elem>1</elem></ForwardTo>" + kFindMe), std::string("FindMe"));
    QCOMPARE(actions("<Reject></Reject><ForwardToVM><elem>1</elem></ForwardToVM>"), std::string("ForwardToVM"));
    QCOMPARE(actions("<Other/>"), std::string("0"));

    // Greeting codes.
    auto greeting = [](const std::string& inner) {
        const auto vm = boost::dynamic_pointer_cast<ChrForwardToVm>(
            readWith("<ForwardToVM>" + inner + "</ForwardToVM>", "/ForwardToVM",
                     [](_xmlNode* n) { return createActFwdVmData(n); }));
        return std::make_pair(int(vm->greeting), vm->disconnect);
    };
    QCOMPARE(greeting("<elem>1.p</elem>"), std::make_pair(int(Greeting1), true));
    QCOMPARE(greeting("<elem>-3</elem>"), std::make_pair(int(NoGreeting), false));
    QCOMPARE(greeting("<elem>-3.p</elem>"), std::make_pair(int(NoGreeting), true));
    QCOMPARE(greeting("<elem>5</elem>"), std::make_pair(int(NoGreeting), false));
    QCOMPARE(greeting("<elem>-2</elem>"), std::make_pair(int(SystemGreeting), false));
    QCOMPARE(greeting("1.p"), std::make_pair(int(NoGreeting), false));

    // Triggers and conditions keep their order; a number in place of "elem" still reads.
    const auto rule = readRule("<Triggers><NoAnswer>25</NoAnswer><Unknown/><AnyCall/></Triggers><Conditions>"
                               "<CallFrom><elem>Internal</elem><elem>External</elem><elem>555</elem></CallFrom>"
                               "<WeekDays><elem>6</elem><elem>x</elem></WeekDays><TimeFrame><elem>a</elem></TimeFrame>"
                               "<DateRange><elem>d1</elem></DateRange></Conditions>");
    const auto triggers = boost::dynamic_pointer_cast<ChrPart>(rule->triggers);
    QCOMPARE(triggers->serialize(), std::string("<Triggers><NoAnswer><elem>25</elem></NoAnswer><AnyCall></AnyCall>"
                                                "</Triggers>"));
    const auto conditions = boost::dynamic_pointer_cast<ChrPart>(rule->conditions);
    QCOMPARE(int(conditions->items.size()), 4);
    const auto sources = boost::dynamic_pointer_cast<ChrCallFrom>(conditions->items[0]);
    QCOMPARE(int(sources->sources.size()), 3);
    QVERIFY(sources->sources[0].type == eChrCallType::Internal && sources->sources[0].text == "Internal");
    QVERIFY(sources->sources[2].type == eChrCallType::Number && sources->sources[2].text == "555");
    QCOMPARE(conditions->items[1]->serialize(), std::string("<WeekDays><elem>6</elem><elem>0</elem></WeekDays>"));
    // Shapes the PBX does not send stay inside the document and read as empty values.
    QCOMPARE(conditions->items[2]->serialize(), std::string("<TimeFrame><elem>a</elem><elem></elem></TimeFrame>"));
    QCOMPARE(conditions->items[3]->serialize(), std::string("<DateRange><elem>d1</elem><elem></elem></DateRange>"));

    // Destinations: the second of two "elemExt" wins, unknown phones are dropped,
    // and kinds come out in a fixed order.
    const auto to = boost::dynamic_pointer_cast<ChrFindToContact>(readWith(
        "<elemTo><To><elemAll><All><elem>true</elem></All></elemAll><elemExt><Ext><elem>1</elem></Ext></elemExt>"
        "<elemAssigned><Assigned><elem>assigned</elem><elem>desk</elem><elem>home</elem></Assigned></elemAssigned>"
        "<elemExt><Ext><elem>2</elem><elem></elem></Ext></elemExt></To></elemTo>",
        "/elemTo", [](_xmlNode* n) { return createActFindTo(n); }));
    const auto exts = to->getExts();
    QCOMPARE(int(exts.size()), 4);
    QVERIFY(exts[0]->kind == eChrFindExt::Number && exts[0]->text == "2");
    QVERIFY(exts[1]->kind == eChrFindExt::Predefined && exts[1]->predefinedPhone == AllAssigned);
    QVERIFY(exts[2]->predefinedPhone == HomePhone);
    QVERIFY(exts[3]->kind == eChrFindExt::All);

    // Find-me plans: updates only for the exact word; a try with missing members reads as empty values.
    auto findMe = [](const std::string& xml) {
        return boost::dynamic_pointer_cast<ChrFindMe>(
            readWith(xml, "/FindMe", [](_xmlNode* n) { return createActFindMeData(n); }));
    };
    QVERIFY(findMe(kFindMe)->updates);
    QVERIFY(!findMe("<FindMe><elemBad><Bad></Bad></elemBad><elem>updates</elem></FindMe>")->updates);
    const auto partial = findMe("<FindMe><elemTry><Try></Try></elemTry><elemBad><Bad><elemOther/></Bad></elemBad></FindMe>");
    QCOMPARE(int(partial->tries.size()), 1);
    QCOMPARE(partial->getFindTry()[0]->getFindFor(), 0u);
    QVERIFY(partial->getBad() && !partial->getBad()->action);
    QVERIFY(findMe("<FindMe><elemTry/></FindMe>")->getBad());
}

void TestCstaRules::callHandlingRoundTrip()
{
    const auto built = boost::dynamic_pointer_cast<Chr>(createChr(
        "", true, 7, "Office", true, createTriggers({createTrNoAnswerData(20), createTrBusyData()}),
        createConditions({createCndCallFromData({{eChrCallType::Internal, "ignored"}}), createCndLocationData(4)}),
        createActions({sampleFindMe()})));
    // The PBX sends the parts without the "Chr" wrapper and with the rule id.
    std::string text = built->serialize();
    text.replace(text.find("<Chr>"), 5, "");
    text.replace(text.find("</Chr>"), 6, "");
    const auto read = readRule("<ruleId>r1</ruleId>" + text);
    QCOMPARE(read->ruleId, std::string("r1"));
    QCOMPARE(read->serialize(), built->serialize());
    const auto plan = boost::dynamic_pointer_cast<ChrFindMe>(boost::dynamic_pointer_cast<ChrPart>(read->actions)->items[0]);
    QCOMPARE(plan->getFindTry()[0]->getFindFor(), 15u);
    QCOMPARE(plan->getBad()->badType, BadForwardToVm);
    QCOMPARE(plan->getBad()->getFwdVm()->greeting, ActiveGreeting);
    QVERIFY(!plan->getBad()->getFwdTo());
    QCOMPARE(boost::dynamic_pointer_cast<ChrFindMeBad>(createActFindMeBadData(boost::make_shared<RuleDataInfo>("ForwardToVm")))
                 ->badType,
             BadForwardTo);
}

void TestCstaRules::ruleList()
{
    QCOMPARE(QByteArray::fromStdString(ChrGetListRequest().toXml()),
             QByteArray::fromStdString(kDecl + "<ChrGetList></ChrGetList>"));
    const std::string rules = "<chrInfo><ruleId>a</ruleId><number>1</number></chrInfo>"
                              "<chrInfo><ruleId>hidden</ruleId><number>-10</number></chrInfo>"
                              "<chrInfo><ruleId>b</ruleId></chrInfo>";
    ChrGetListRequest list;
    QVERIFY(list.parse("<ChrGetListResponse totalCount=\"4000000000\">" + rules + "</ChrGetListResponse>"));
    QCOMPARE(int(list.listResponse()->rules.size()), 2);
    QCOMPARE(boost::dynamic_pointer_cast<Chr>(list.listResponse()->rules[1])->ruleId, std::string("b"));
    ChrGetListRequest firstOnly;
    QVERIFY(firstOnly.parse("<ChrGetListResponse totalCount=\"1\">" + rules + "</ChrGetListResponse>"));
    QCOMPARE(int(firstOnly.listResponse()->rules.size()), 1);
    ChrGetListRequest none;
    QVERIFY(none.parse("<ChrGetListResponse>" + rules + "</ChrGetListResponse>"));
    QVERIFY(none.listResponse()->rules.empty());
    QVERIFY(!ChrGetListRequest().parse("<CSTAErrorCode totalCount=\"2\">" + rules + "</CSTAErrorCode>"));
    QVERIFY(!ChrGetListRequest().parse("<ChrGetListResponse"));

    ChrChangedEvent changed;
    QVERIFY(changed.parse("<ChrChanged>" + rules + "</ChrChanged>"));
    QCOMPARE(boost::dynamic_pointer_cast<Chr>(changed.params.rule)->ruleId, std::string("a"));
    QVERIFY(!ChrChangedEvent().parse("<ChrChanged><chrInfo><number>-10</number></chrInfo></ChrChanged>"));
    QVERIFY(!ChrChangedEvent().parse("<ChrChanged></ChrChanged>"));
    QVERIFY(!ChrChangedEvent().parse("<ChrChanged>"));
}

namespace {

RuleNodePtr sampleNtfRule()
{
    return createNtfRule("", 3, true, "Boss & co",
                         {createNtfNotify({createNtfTransport(eNtfTransport::Call, {"201", "a<b"},
                                                              eNtfCallMethod::Sequentially, true, 3, 10),
                                           createNtfTransport(eNtfTransport::EMail, {}, eNtfCallMethod::Simultaneously,
                                                              false, 0, 0)}),
                          createIfUnread(eNtfUnread::MarkSaved), createMsgClass({eMsgClass::Urgent, eMsgClass::Private}),
                          createMsgMedia(eMsgMedia::Fax), createMsgFrom({"R&D"}), createMsgOlderThan(3600),
                          createTimeOfDay("08:00", "17:00"), createDaysOfWeek({Monday, Friday}),
                          createNtfInterval(2, "09:30")});
}

boost::shared_ptr<VmNtfRule> readNtf(const std::string& inner)
{
    XmlDocument doc("<VmNtfRule>" + inner + "</VmNtfRule>");
    return boost::dynamic_pointer_cast<VmNtfRule>(createNtfRule(doc.root()));
}

}  // namespace

void TestCstaRules::notificationWrite_data()
{
    QTest::addColumn<QByteArray>("written");
    QTest::addColumn<QByteArray>("expected");
    auto row = [](const char* name, const RuleNodePtr& node, const std::string& expected) {
        QTest::newRow(name) << QByteArray::fromStdString(node->serialize()) << QByteArray::fromStdString(expected);
    };
    row("no parts", createNtfRule("", 0, false, "x", {}), "<VmNtf><Enabled><elem>false</elem></Enabled></VmNtf>");
    row("transport without destinations",
        createNtfTransport(eNtfTransport::EMail, {}, eNtfCallMethod::Simultaneously, false, 0, 65535),
        "<Transport><elemBy><By><elem>e-mail</elem></By></elemBy><elemDestination><Destination></Destination>"
        "</elemDestination><elemCallMethod><CallMethod><elem>simultaneously</elem></CallMethod></elemCallMethod>"
        "<elemToAttach><ToAttach><elem>false</elem></ToAttach></elemToAttach><elemAttempts><Attempts><elem>0</elem>"
        "</Attempts></elemAttempts><elemPause><Pause><elem>65535</elem></Pause></elemPause></Transport>");
    row("days", createDaysOfWeek({Monday, Friday}), "<DaysOfWeek><elem>1</elem><elem>5</elem></DaysOfWeek>");
    row("class out of table", createMsgClass({static_cast<eMsgClass>(9), eMsgClass::Urgent}),
        "<MessageClass><elem>normal</elem><elem>urgent</elem></MessageClass>");
    row("values out of table", createIfUnread(static_cast<eNtfUnread>(-1)), "<IfUnread><elem>mark_unread</elem></IfUnread>");
    row("media", createMsgMedia(eMsgMedia::Fax), "<MessageMedia><elem>fax</elem></MessageMedia>");
    row("sender escaped", createMsgFrom({"A&B"}), "<MessageFrom><elem>A&amp;B</elem></MessageFrom>");
    row("interval", createNtfInterval(4, "<9>"),
        "<NotifInterval><elemPeriod><Period><elem>4</elem></Period></elemPeriod><elemStartFrom><StartFrom>"
        "<elem>&lt;9&gt;</elem></StartFrom></elemStartFrom></NotifInterval>");
    row("time of day", createTimeOfDay("08:00", "17:00"),
        "<WhenTimeOfDay><elem>08:00</elem><elem>17:00</elem></WhenTimeOfDay>");
    row("notify order", createNtfNotify({createNtfTransport(eNtfTransport::Call, {"1"}, eNtfCallMethod::Sequentially,
                                                            true, 1, 2),
                                         createNtfTransport(eNtfTransport::EMail, {"m"}, eNtfCallMethod::Simultaneously,
                                                            false, 0, 0)}),
        "<Notify><elemTransport><Transport><elemBy><By><elem>call</elem></By></elemBy><elemDestination><Destination>"
        "<elem>1</elem></Destination></elemDestination><elemCallMethod><CallMethod><elem>sequentially</elem>"
        "</CallMethod></elemCallMethod><elemToAttach><ToAttach><elem>true</elem></ToAttach></elemToAttach>"
        "<elemAttempts><Attempts><elem>1</elem></Attempts></elemAttempts><elemPause><Pause><elem>2</elem></Pause>"
        "</elemPause></Transport></elemTransport><elemTransport><Transport><elemBy><By><elem>e-mail</elem></By>"
        "</elemBy><elemDestination><Destination><elem>m</elem></Destination></elemDestination><elemCallMethod>"
        "<CallMethod><elem>simultaneously</elem></CallMethod></elemCallMethod><elemToAttach><ToAttach><elem>false"
        "</elem></ToAttach></elemToAttach><elemAttempts><Attempts><elem>0</elem></Attempts></elemAttempts><elemPause>"
        "<Pause><elem>0</elem></Pause></elemPause></Transport></elemTransport></Notify>");
}

void TestCstaRules::notificationWrite()
{
    QFETCH(QByteArray, written);
    QFETCH(QByteArray, expected);
    QCOMPARE(written, expected);
}

void TestCstaRules::notificationRead()
{
    // Written and read back: the same values, parts and order.
    const auto built = boost::dynamic_pointer_cast<VmNtfRule>(sampleNtfRule());
    const auto read = readNtf("<ruleId>n1</ruleId><number>3</number><name>Boss &amp; co</name>" + built->serialize());
    QCOMPARE(read->ruleId, std::string("n1"));
    QCOMPARE(int(read->number), 3);
    QVERIFY(read->enabled);
    QCOMPARE(read->ruleName, std::string("Boss & co"));
    QCOMPARE(read->serialize(), built->serialize());

    // Values are matched exactly; bare texts read like the written form.
    const auto parts = readNtf("<number>70000</number><VmNtf><Enabled><elem>TRUE</elem></Enabled>"
                               "<MessageMedia>fax</MessageMedia><DaysOfWeek><elem>1</elem><elem>3</elem><elem>9</elem>"
                               "</DaysOfWeek><MessageClass><elem>Urgent</elem></MessageClass><IfUnread><elem>delete"
                               "</elem></IfUnread><IfUnread><elem>remove</elem></IfUnread><Unknown/>"
                               "<WhenTimeOfDay><elem>07:00</elem></WhenTimeOfDay></VmNtf>");
    QCOMPARE(int(parts->number), 65535);
    QVERIFY(!parts->enabled);
    QCOMPARE(int(parts->parts.size()), 6);
    QCOMPARE(parts->parts[0]->serialize(), std::string("<MessageMedia><elem>fax</elem></MessageMedia>"));
    QCOMPARE(parts->parts[1]->serialize(), std::string("<DaysOfWeek><elem>1</elem><elem>3</elem><elem>0</elem></DaysOfWeek>"));
    QCOMPARE(parts->parts[2]->serialize(), std::string("<MessageClass><elem>private</elem></MessageClass>"));
    QCOMPARE(parts->parts[3]->serialize(), std::string("<IfUnread><elem>delete</elem></IfUnread>"));
    QCOMPARE(parts->parts[4]->serialize(), std::string("<IfUnread><elem>mark_unread</elem></IfUnread>"));
    QCOMPARE(parts->parts[5]->serialize(), std::string("<WhenTimeOfDay><elem>07:00</elem><elem></elem></WhenTimeOfDay>"));

    // A transport directly in the rule body; a repeated destination list keeps the later one.
    const auto direct = readNtf("<number>abc</number><VmNtf><Transport><elemBy><By><elem>call</elem></By></elemBy>"
                                "<elemDestination><Destination><elem>1</elem></Destination></elemDestination>"
                                "<elemDestination><Destination><elem>2</elem><elem>3</elem></Destination>"
                                "</elemDestination><elemEmpty/></Transport></VmNtf>");
    QCOMPARE(int(direct->number), 0);
    const auto transport = boost::dynamic_pointer_cast<VmNtfTransport>(direct->parts.at(0));
    QVERIFY(transport);
    QVERIFY(transport->transport == eNtfTransport::Call);
    QCOMPARE(transport->destinations, (std::vector<std::string>{"2", "3"}));
    QVERIFY(transport->callMethod == eNtfCallMethod::Simultaneously && !transport->toAttach);
    QCOMPARE(int(transport->attempts) + int(transport->pause), 0);

    // No body: a disabled rule without parts.
    const auto empty = readNtf("<ruleId>z</ruleId>");
    QCOMPARE(empty->ruleId, std::string("z"));
    QVERIFY(!empty->enabled && empty->parts.empty());
}

void TestCstaRules::notificationEnvelopes()
{
    const std::string body = boost::dynamic_pointer_cast<VmNtfRule>(sampleNtfRule())->serialize();
    QCOMPARE(QByteArray::fromStdString(VmNtfAddRequest(sampleNtfRule()).toXml()),
             QByteArray::fromStdString(kDecl + "<VmNtfAdd><number>3</number><name>Boss &amp; co</name>" + body +
                                       "</VmNtfAdd>"));
    QCOMPARE(QByteArray::fromStdString(VmNtfUpdateRequest(L"id&1", sampleNtfRule()).toXml()),
             QByteArray::fromStdString(kDecl + "<VmNtfUpdate><ruleId>id&amp;1</ruleId><number>3</number>"
                                               "<name>Boss &amp; co</name>" + body + "</VmNtfUpdate>"));
    QCOMPARE(QByteArray::fromStdString(VmNtfAddRequest(createTrBusyData()).toXml()),
             QByteArray::fromStdString(kDecl + "<VmNtfAdd></VmNtfAdd>"));
    QCOMPARE(QByteArray::fromStdString(VmNtfGetListRequest().toXml()),
             QByteArray::fromStdString(kDecl + "<VmNtfGetList></VmNtfGetList>"));

    // A rule as the add request writes it comes back in a list answer with
    // its id: the reader takes every value the writer wrote.
    const RuleNodePtr named = createNtfRule("", 7, true, "Boss <urgent> & co",
                                            boost::dynamic_pointer_cast<VmNtfRule>(sampleNtfRule())->parts);
    std::string stored = VmNtfAddRequest(named).toXml().substr(kDecl.size());
    QVERIFY(stored.find("<name>Boss &lt;urgent&gt; &amp; co</name>") != std::string::npos);
    stored.replace(0, std::strlen("<VmNtfAdd>"), "<VmNtfRule><ruleId>r&amp;9</ruleId>");
    stored.replace(stored.size() - std::strlen("</VmNtfAdd>"), std::strlen("</VmNtfAdd>"), "</VmNtfRule>");
    VmNtfGetListRequest readBack;
    QVERIFY(readBack.parse("<VmNtfGetListResponse totalCount=\"1\">" + stored + "</VmNtfGetListResponse>"));
    QCOMPARE(int(readBack.listResponse()->rules.size()), 1);
    const auto back = boost::dynamic_pointer_cast<VmNtfRule>(readBack.listResponse()->rules[0]);
    QVERIFY(back);
    QCOMPARE(back->ruleId, std::string("r&9"));
    QCOMPARE(int(back->number), 7);
    QVERIFY(back->enabled);
    QCOMPARE(back->ruleName, std::string("Boss <urgent> & co"));
    QCOMPARE(back->serialize(), boost::dynamic_pointer_cast<VmNtfRule>(named)->serialize());
    QCOMPARE(QByteArray::fromStdString(VmNtfUpdateRequest(L"r&9", back).toXml()),
             QByteArray::fromStdString(VmNtfUpdateRequest(L"r&9", named).toXml()));

    VmNtfAddRequest add;
    QVERIFY(add.parse("<VmNtfAddResponse><ruleId>5</ruleId></VmNtfAddResponse>"));
    QCOMPARE(add.addResponse()->ruleId, std::wstring(L"5"));
    QVERIFY(!VmNtfAddRequest().parse("<VmNtfAddResponse/>"));
    QVERIFY(VmNtfUpdateRequest().parse("<VmNtfUpdateResponse/>"));
    QVERIFY(!VmNtfUpdateRequest().parse("<CSTAErrorCode/>"));

    const std::string rules = "<VmNtfRule><ruleId>a</ruleId><number>1</number></VmNtfRule>"
                              "<VmNtfRule><ruleId>b</ruleId><VmNtf><Enabled><elem>true</elem></Enabled></VmNtf></VmNtfRule>";
    VmNtfGetListRequest list;
    QVERIFY(list.parse("<VmNtfGetListResponse totalCount=\"-1\">" + rules + "</VmNtfGetListResponse>"));
    QCOMPARE(int(list.listResponse()->rules.size()), 2);
    QVERIFY(boost::dynamic_pointer_cast<VmNtfRule>(list.listResponse()->rules[1])->enabled);
    VmNtfGetListRequest counted;
    QVERIFY(counted.parse("<VmNtfGetListResponse totalCount=\"1\">" + rules + "</VmNtfGetListResponse>"));
    QCOMPARE(int(counted.listResponse()->rules.size()), 1);
    QVERIFY(!VmNtfGetListRequest().parse("<CSTAErrorCode totalCount=\"2\">" + rules + "</CSTAErrorCode>"));
    QVERIFY(!VmNtfGetListRequest().parse("{}"));

    VmNtfAddedEvent added;
    QVERIFY(added.parse("<VmNtfAdded>" + rules + "</VmNtfAdded>"));
    QCOMPARE(boost::dynamic_pointer_cast<VmNtfRule>(added.params.rule)->ruleId, std::string("a"));
    VmNtfUpdatedEvent updated;
    QVERIFY(updated.parse("<VmNtfUpdated></VmNtfUpdated>"));
    QVERIFY(!updated.params.rule);
    QVERIFY(!VmNtfUpdatedEvent().parse("<VmNtfUpdated>"));
    VmNtfUpdatedEvent wrongRoot;
    QVERIFY(wrongRoot.parse("<VmNtfAdded>" + rules + "</VmNtfAdded>"));
    QVERIFY(!wrongRoot.params.rule);
}

namespace {

// Records every callback of a call-handling traversal as one line.
ChrTraverse chrRecorder(std::vector<std::string>& log)
{
    auto put = [&log](const std::string& line) { log.push_back(line); };
    return ChrTraverse(
        [put](const std::string& v) { put("id " + v); }, [put](const std::string& v) { put("name " + v); },
        [put](bool v) { put(std::string("enabled ") + (v ? "1" : "0")); },
        [put](unsigned int v) { put("number " + std::to_string(v)); },
        [put](bool v) { put(std::string("cid ") + (v ? "1" : "0")); }, [put]() { put("busy"); },
        [put](unsigned int v) { put("noanswer " + std::to_string(v)); }, [put]() { put("anycall"); },
        [put](const std::vector<eChrPresence>& v) { put("presence " + std::to_string(v.size())); },
        [put](const std::vector<CallFromType>& v) { put("callfrom " + std::to_string(v.size())); },
        [put](const std::string& a, const std::string& b) { put("dates " + a + "-" + b); },
        [put](const std::vector<std::pair<std::string, std::string>>& v) { put("times " + std::to_string(v.size())); },
        [put](const std::vector<eWeekDays>& v) { put("days " + std::to_string(v.size())); },
        [put]() { put("holidays"); }, [put](unsigned int v) { put("location " + std::to_string(v)); },
        [put](const std::string& v) { put("forward " + v); },
        [put](eFwdGreeting g, bool d) { put("voicemail " + std::to_string(int(g)) + (d ? " p" : "")); },
        [put](const std::vector<boost::shared_ptr<ChrFindTryContact>>& tries, const boost::shared_ptr<ChrFindMeBad>& bad,
              bool updates) {
            std::string line = "findme";
            for (const auto& t : tries)
                line += t ? " try" : " none";
            line += bad ? " bad" : " nobad";
            put(line + (updates ? " updates" : ""));
        },
        [put]() { put("reject"); });
}

}  // namespace

void TestCstaRules::callHandlingTraversal()
{
    std::vector<std::string> log;
    traverseChr(createChr("r9", true, 65535, "Late", false,
                          createTriggers({createTrNoAnswerData(20), createTrBusyData(), createCndHolidaysData()}),
                          createConditions({createCndLocationData(1), createTrBusyData(), createCndLocationData(2),
                                            createCndDateRangeData("a", "b"), createCndCallFromData({{}, {}})}),
                          createActions({createActFindMeRejected(), createActFwdToData("5")})),
                chrRecorder(log));
    QCOMPARE(log, (std::vector<std::string>{"id r9", "name Late", "enabled 1", "number 4294967295", "cid 0",
                                            "noanswer 20", "busy", "location 1", "location 2", "dates a-b",
                                            "callfrom 2", "reject"}));

    log.clear();
    const RuleNodePtr plan = createActFindMeData({sampleFindMe(), createTrBusyData()}, RuleNodePtr(), false);
    traverseChr(createChr("", false, 32767, "", true, createTriggers({}), createConditions({}), createActions({plan})),
                chrRecorder(log));
    QCOMPARE(log.back(), std::string("findme none none nobad"));
    QCOMPARE(log[3], std::string("number 32767"));

    // A callback the rule does not need may be left unset; a needed one throws.
    ChrTraverse partial = chrRecorder(log);
    partial.onTriggerAnyCall.clear();
    log.clear();
    traverseChr(createChr("", false, 0, "", false, createTriggers({}), createConditions({}), createActions({})), partial);
    QCOMPARE(int(log.size()), 5);
    QVERIFY_EXCEPTION_THROWN(traverseChr(createChr("", false, 0, "", false, createTriggers({createTrAnyCallData()}),
                                                   createConditions({}), createActions({})),
                                         partial),
                             boost::bad_function_call);
    log.clear();
    traverseChr(createTrBusyData(), partial);
    QVERIFY(log.empty());
}

void TestCstaRules::notificationTraversal()
{
    std::vector<std::string> log;
    auto put = [&log](const std::string& line) { log.push_back(line); };
    const VmNtfTraverse visitor(
        [put](const std::string& v) { put("id " + v); }, [put](const std::string& v) { put("name " + v); },
        [put](bool v) { put(v ? "on" : "off"); }, [put](std::uint16_t v) { put("number " + std::to_string(v)); },
        [put](const std::vector<eMsgClass>& v) { put("classes " + std::to_string(v.size())); },
        [put](eMsgMedia v) { put("media " + std::to_string(int(v))); },
        [put](const std::vector<std::string>& v) { put("from " + (v.empty() ? std::string() : v[0])); },
        [put](unsigned int v) { put("older " + std::to_string(v)); },
        [put](const std::string& a, const std::string& b) { put("time " + a + "-" + b); },
        [put](const std::vector<eWeekDays>& v) { put("days " + std::to_string(v.size())); },
        [put](eNtfUnread v) { put("unread " + std::to_string(int(v))); },
        [put](std::uint16_t p, const std::string& s) { put("interval " + std::to_string(p) + " " + s); },
        [put](const std::vector<boost::shared_ptr<VmNtfTransport>>& v) {
            std::string line = "notify";
            for (const auto& t : v)
                line += t ? " transport" : " none";
            put(line);
        });
    traverseVmNtf(sampleNtfRule(), visitor);
    QCOMPARE(log, (std::vector<std::string>{"id ", "name Boss & co", "on", "number 3", "notify transport transport",
                                            "unread 1", "classes 2", "media 1", "from R&D", "older 3600",
                                            "time 08:00-17:00", "days 2", "interval 2 09:30"}));
    log.clear();
    traverseVmNtf(createNtfRule("x", 1, false, "n",
                                {createNtfNotify({}), createDaysOfWeek({Monday}), createDaysOfWeek({}),
                                 createNtfTransport(eNtfTransport::Call, {}, eNtfCallMethod::Simultaneously, false, 0, 0),
                                 createNtfNotify({createTrBusyData()})}),
                  visitor);
    QCOMPARE(log, (std::vector<std::string>{"id x", "name n", "off", "number 1", "notify", "days 1", "days 0",
                                            "notify none"}));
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
    cb.onVmNtfAdded = [&seen](const RuleChangedParams& p) {
        seen.push_back("added " + boost::dynamic_pointer_cast<VmNtfRule>(p.rule)->ruleId);
    };
    cb.onVmNtfUpdated = [&seen](const RuleChangedParams& p) { seen.push_back(p.rule ? "updated rule" : "updated none"); };
    cb.onChrChanged = [&seen](const RuleChangedParams& p) {
        seen.push_back("changed " + boost::dynamic_pointer_cast<Chr>(p.rule)->ruleName);
    };
    std::map<std::string, CstaEvents::EventProcessor> routes;
    CstaEvents::registerEventRoutes(cb, CstaEvents::DispatchContext(),
                                    [&routes](const std::string& n, const CstaEvents::EventProcessor& e) { routes[n] = e; });
    const std::string header("\0\0\0\0" "9999", 8);
    routes["ChrStatusChanged"](header + "<ChrStatusChanged><ChPresent>true</ChPresent></ChrStatusChanged>");
    routes["ChrDeleted"](header + "<ChrDeleted><ruleId>3</ruleId></ChrDeleted>");
    routes["VmNtfDeleted"](header + "<VmNtfDeleted><ruleId>4</ruleId></VmNtfDeleted>");
    routes["VmNtfDeleted"](header + "not a document");
    routes["ChrChanged"](header + "<ChrChanged><chrInfo><name>Night</name></chrInfo></ChrChanged>");
    routes["ChrChanged"](header + "<ChrChanged><chrInfo><number>-10</number></chrInfo></ChrChanged>");
    routes["VmNtfAdded"](header + "<VmNtfAdded><VmNtfRule><ruleId>n</ruleId></VmNtfRule></VmNtfAdded>");
    routes["VmNtfUpdated"](header + "<VmNtfUpdated/>");
    QCOMPARE(seen, (std::vector<std::string>{"status present", "chr 3", "ntf 4", "changed Night", "added n",
                                             "updated none"}));
}

VESTO_TEST_GUILESS_MAIN(TestCstaRules)
#include "tst_cstarules.moc"
