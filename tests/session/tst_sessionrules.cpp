// Call-handling rules: the rule record's checks, the conversion to the PBX's
// rule document and back, and the session's list against the test PBX (the
// load the profile allows, the editor's requests and the PBX's rule events).

#include "sessionfixture.h"

#include "csta/rules/chrreader.h"
#include "csta/xml/xmldocument.h"

#include "support/testmain.h"

using namespace SessionTest;

namespace {

class TestProfile : public UserProfileService
{
public:
    bool isReady() const override { return true; }
    bool isFeatureEnabled(quint32 feature) const override { return (features & feature) == feature; }
    void restore() override {}
    void reset() override {}
    quint32 features = 0;
};

ChrFindMeDestination destination(eChrFindExt type, const QString &text = QString(),
                                 eChrPredefPhone phone = BoundPhone)
{
    ChrFindMeDestination d;
    d.type = type;
    d.number = type == eChrFindExt::Number ? text : QString();
    d.phoneId = type == eChrFindExt::PhoneId ? text : QString();
    d.predefined = phone;
    return d;
}

CallHandlingRule forwardRule(const QString &name = QStringLiteral("Away & <out>"))
{
    CallHandlingRule rule;
    rule.name = name;
    rule.enabled = true;
    rule.number = 3;
    rule.setTriggerBusy();
    rule.setTriggerNoAnswer(25);
    rule.setActionForwardTo("+1 555 0100");
    return rule;
}

CallHandlingRule conditionsRule()
{
    CallHandlingRule rule;
    rule.name = QStringLiteral("Office hours");
    rule.number = 70000;
    rule.displayCallerId = true;
    rule.setTriggerAnyCall();
    rule.setConditionDateRange("3/1/2024", "12/9/2024");
    rule.setConditionTimeRange({{"08:05", "17:30"}, {"18:00", "19:00"}});
    rule.setConditionWeekDays({Monday, Friday});
    rule.setConditionPresence({eChrPresence(2), eChrPresence(5)});
    CallFromType internal;
    internal.type = eChrCallType::Internal;
    CallFromType number;
    number.type = eChrCallType::Number;
    number.text = "201";
    rule.setConditionCallFrom({internal, number});
    rule.setConditionHolidays();
    rule.setConditionLocation(3);
    rule.setActionForwardToVm(Greeting2, true);
    return rule;
}

CallHandlingRule findMeRule(ChrActionType fallback)
{
    CallHandlingRule rule;
    rule.name = QStringLiteral("Find me");
    rule.setTriggerNoAnswer(20);
    rule.action.type = ChrActionType::FindMe;
    ChrFindMeTryParams first;
    first.destinations = {destination(eChrFindExt::Number, QStringLiteral("300")),
                          destination(eChrFindExt::PhoneId, QStringLiteral("ph-1")),
                          destination(eChrFindExt::Predefined, QString(), CellPhone)};
    first.seconds = 20;
    first.secondsType = ChrSeconds20;
    first.connectType = AskBefore;
    ChrFindMeTryParams second;
    second.destinations = {destination(eChrFindExt::All)};
    rule.action.findMe.tries = {first, second};
    rule.action.findMe.provideUpdates = true;
    rule.action.findMe.ifFailed.type = fallback;
    if (fallback == ChrActionType::ForwardTo)
        rule.action.findMe.ifFailed.phone = QStringLiteral("400");
    if (fallback == ChrActionType::ForwardToVm) {
        rule.action.findMe.ifFailed.greeting = Greeting1;
        rule.action.findMe.ifFailed.afterForwardToVm = ChrAfterForwardToVmAction::Disconnect;
    }
    return rule;
}

// The rule's document as the PBX lists it and announces it.
std::string chrInfo(const CallHandlingRule &rule, const std::string &id)
{
    QString text = QString::fromStdString(CstaSession::createChrData(rule)->serialize());
    text.remove(QStringLiteral("<Chr>")).remove(QStringLiteral("</Chr>"));
    return "<chrInfo><ruleId>" + id + "</ruleId>" + text.toStdString() + "</chrInfo>";
}

CallHandlingRule readBack(const CallHandlingRule &rule, const std::string &id = "r1")
{
    XmlDocument doc(chrInfo(rule, id));
    return CstaSession::callHandlingRuleFromCsta(createChr(doc.root()));
}

} // namespace

class TestSessionRules : public QObject, public SessionFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void validity_data();
    void validity();
    void documentRoundTrip_data();
    void documentRoundTrip();
    void documentTexts();

    void rulesLoadWhenTheProfileAllows_data();
    void rulesLoadWhenTheProfileAllows();
    void requests();
    void ruleEvents();
    void notificationRuleRequests();

private:
    bool start(quint32 features, const std::string &rules = std::string(), int count = 0);

    std::unique_ptr<MessageRecorder> m_messages;
    TestProfile m_profile;
};

void TestSessionRules::initTestCase()
{
    qRegisterMetaType<CallHandlingRule>();
}

void TestSessionRules::init()
{
    QVERIFY(startPeer());
    m_messages.reset(new MessageRecorder);
    m_log.clear();
    scriptPeer();
    createSession();
    CstaSession *s = m_session.get();
    m_log.record(s, &CstaSession::callHandlingChanged, "callHandlingChanged");
    m_log.record(s, &CstaSession::callHandlingRuleError, "callHandlingRuleError");
    m_log.record(s, &CstaSession::callHandlingRuleAdded, "callHandlingRuleAdded");
    m_log.record(s, &CstaSession::callHandlingRuleNameChanged, "callHandlingRuleNameChanged");
    m_log.record(s, &CstaSession::callHandlingRuleEnableChanged, "callHandlingRuleEnableChanged");
    m_log.record(s, &CstaSession::callHandlingRulesNumbersChanged, "callHandlingRulesNumbersChanged");
    m_log.record(s, &CstaSession::callHandlingRuleChanged, "callHandlingRuleChanged");
    m_log.record(s, &CstaSession::callHandlingRuleDeleted, "callHandlingRuleDeleted");
}

void TestSessionRules::cleanup()
{
    if (QTest::currentTestFailed()) {
        fprintf(stderr, "%s\n", qPrintable(m_messages->lines().join("\n").right(6000)));
        fprintf(stderr, "log: %s\n", qPrintable(m_log.entries.join(" ")));
    }
    m_session.reset();
    m_messages.reset();
    stopPeer();
}

bool TestSessionRules::start(quint32 features, const std::string &rules, int count)
{
    m_profile.features = features;
    m_session->setUserProfileService(&m_profile);
    m_peer->answer("ChrGetList", "<ChrGetListResponse totalCount=\"" + std::to_string(count) + "\">" + rules
                                     + "</ChrGetListResponse>");
    if (!m_session->loginManager()->login(details()) || !waitFor("loggedIn", 1, 30000))
        return false;
    // The profile service reports its load.
    m_session->profileLoaded();
    return waitFor("dataLoadFinished", 1, 30000);
}

void TestSessionRules::validity_data()
{
    QTest::addColumn<CallHandlingRule>("rule");
    QTest::addColumn<bool>("valid");

    QTest::newRow("busy and no answer") << forwardRule() << true;
    CallHandlingRule rule = forwardRule();
    rule.name.clear();
    QTest::newRow("no name") << rule << false;
    rule = forwardRule();
    rule.setTriggerAnyCall();
    QTest::newRow("three triggers") << rule << false;
    rule = forwardRule();
    rule.triggers.removeLast();
    rule.setTriggerAnyCall();
    QTest::newRow("busy and any call") << rule << false;
    rule.triggers.clear();
    QTest::newRow("no trigger") << rule << false;
    rule = forwardRule();
    rule.action.phone.clear();
    QTest::newRow("forward to nothing") << rule << false;
    rule = forwardRule();
    rule.setConditionDateRange("12/31/2024", "1/5/2024");
    QTest::newRow("dates reversed") << rule << false;
    rule = forwardRule();
    rule.setConditionDateRange("1/5/2024", "");
    QTest::newRow("open end") << rule << true;
    rule = forwardRule();
    rule.setConditionDateRange("", "x");
    QTest::newRow("no dates") << rule << false;
    rule = forwardRule();
    rule.setConditionLocation(0);
    QTest::newRow("location 0") << rule << false;
    rule = forwardRule();
    rule.setConditionTimeRange({});
    QTest::newRow("no time ranges") << rule << false;
    QTest::newRow("conditions") << conditionsRule() << true;
    QTest::newRow("find me, reject") << findMeRule(ChrActionType::Reject) << true;
    rule = findMeRule(ChrActionType::ForwardTo);
    rule.action.findMe.ifFailed.phone.clear();
    QTest::newRow("find me, forward to nothing") << rule << false;
    rule = findMeRule(ChrActionType::Reject);
    rule.action.findMe.tries.clear();
    QTest::newRow("find me without tries") << rule << true;
    rule = findMeRule(ChrActionType::Reject);
    rule.action.findMe.tries[1].destinations.clear();
    QTest::newRow("a try without destinations") << rule << false;
    rule = findMeRule(ChrActionType::FindMe);
    QTest::newRow("find me falling back to find me") << rule << false;
}

void TestSessionRules::validity()
{
    QFETCH(CallHandlingRule, rule);
    QFETCH(bool, valid);
    QCOMPARE(rule.isValid(), valid);
}

void TestSessionRules::documentRoundTrip_data()
{
    QTest::addColumn<CallHandlingRule>("rule");
    QTest::newRow("forward to") << forwardRule();
    QTest::newRow("conditions, voicemail") << conditionsRule();
    QTest::newRow("find me, reject") << findMeRule(ChrActionType::Reject);
    QTest::newRow("find me, forward to") << findMeRule(ChrActionType::ForwardTo);
    QTest::newRow("find me, voicemail") << findMeRule(ChrActionType::ForwardToVm);
    CallHandlingRule rule = forwardRule();
    rule.setActionForwardToVm(NoGreeting, false);
    QTest::newRow("voicemail, record") << rule;
    rule.setActionReject();
    QTest::newRow("reject") << rule;
}

// What the session writes, the PBX's reader and the session's walk read
// back as the same rule; the id is the PBX's.
void TestSessionRules::documentRoundTrip()
{
    QFETCH(CallHandlingRule, rule);
    const CallHandlingRule read = readBack(rule);
    QCOMPARE(read.id, QStringLiteral("r1"));
    QCOMPARE(read.name, rule.name);
    QCOMPARE(read.number, rule.number & 0xFFFF);
    QCOMPARE(read.triggers.size(), rule.triggers.size());
    QCOMPARE(read.conditions.size(), rule.conditions.size());
    CallHandlingRule expected = rule;
    expected.number &= 0xFFFF;
    QVERIFY(read.isEqual(expected));
    QVERIFY(expected.isEqual(read));
    QCOMPARE(read.isValid(), rule.isValid());
}

void TestSessionRules::documentTexts()
{
    const std::string text = CstaSession::createChrData(conditionsRule())->serialize();
    const QString document = QString::fromStdString(text);
    for (const char *part : {"3/1/2024", "12/9/2024", "08:05", "17:30", "<number>4464</number>"})
        QVERIFY2(document.contains(QLatin1String(part)), qPrintable(part + (" in " + document)));
    QVERIFY2(document.indexOf(QLatin1String("Holidays")) < document.indexOf(QLatin1String("Location")),
             qPrintable(document));
    // The rule's own id never goes into the document.
    CallHandlingRule withId = forwardRule();
    withId.id = QStringLiteral("r-own");
    QVERIFY(!QString::fromStdString(CstaSession::createChrData(withId)->serialize()).contains("r-own"));

    const CallHandlingRule read = readBack(forwardRule());
    QCOMPARE(read.triggers.at(1).seconds, 25u);
    QCOMPARE(read.triggers.at(1).secondsType, ChrSecondsCustom);
    const CallHandlingRule record = readBack(conditionsRule());
    QCOMPARE(record.action.afterForwardToVm, ChrAfterForwardToVmAction::Disconnect);
    QCOMPARE(record.conditions.at(0).dateRange, qMakePair(QDate(2024, 3, 1), QDate(2024, 12, 9)));
    QCOMPARE(record.conditions.at(1).timeRanges.at(0), qMakePair(QTime(8, 5), QTime(17, 30)));
}

void TestSessionRules::rulesLoadWhenTheProfileAllows_data()
{
    QTest::addColumn<quint32>("features");
    QTest::addColumn<int>("requests");
    QTest::addColumn<QStringList>("ids");
    QTest::newRow("allowed") << quint32(UserProfileService::CallHandlingRules) << 1 << QStringList({"r1", "r3"});
    QTest::newRow("not allowed") << quint32(UserProfileService::Softphone) << 0 << QStringList();
}

// A rule that is not complete and a second rule with a known id are left
// out of the list.
void TestSessionRules::rulesLoadWhenTheProfileAllows()
{
    QFETCH(quint32, features);
    QFETCH(int, requests);
    QFETCH(QStringList, ids);
    CallHandlingRule noTrigger = forwardRule();
    noTrigger.triggers.clear();
    QVERIFY(start(features,
                  chrInfo(forwardRule(), "r1") + chrInfo(noTrigger, "r2") + chrInfo(conditionsRule(), "r3")
                      + chrInfo(conditionsRule(), "r1"),
                  4));
    QVERIFY(waitFor("callHandlingChanged(true)", 1, 30000));
    QCOMPARE(int(m_peer->receivedWithRoot("ChrGetList").size()), requests);
    QStringList loaded;
    for (const CallHandlingRule &rule : m_session->callHandlingRules())
        loaded << rule.id;
    QCOMPARE(loaded, ids);
    if (requests) {
        QVERIFY(m_messages->contains(QStringLiteral("\trule is not valid!")));
        QVERIFY(m_messages->contains(QStringLiteral("\trule with id(r1) exists!")));
    }
    QVERIFY(m_log.allOnThread(thread()));
}

void TestSessionRules::requests()
{
    QVERIFY(start(UserProfileService::CallHandlingRules, chrInfo(forwardRule(), "r1"), 1));
    QVERIFY(waitFor("callHandlingChanged(true)", 1, 30000));
    m_peer->answer("ChrAdd", "<ChrAddResponse><ruleId>r9</ruleId></ChrAddResponse>");
    m_peer->answer("ChrUpdate", "<ChrUpdateResponse/>");
    m_peer->answer("ChrDelete", "<CSTAErrorCode><privateErrorCode>Rule is locked</privateErrorCode></CSTAErrorCode>");

    // Refused here: nothing reaches the PBX.
    CallHandlingRule incomplete = forwardRule();
    incomplete.triggers.clear();
    m_session->addRule(&incomplete, RuleType::CallHandling);
    QVERIFY(m_messages->contains(QStringLiteral("addCallHandlingRule() rule is invalid!")));
    m_session->addRule(nullptr, RuleType::CallHandling);
    CallHandlingRule unknown = forwardRule();
    unknown.id = QStringLiteral("r-none");
    m_session->updateRule(&unknown, RuleType::CallHandling);
    QVERIFY(m_messages->contains(QStringLiteral("updateCallHandlingRule() no rule with id(r-none)!")));
    m_session->deleteRule(QStringLiteral("r-none"), RuleType::CallHandling);
    QVERIFY(m_messages->contains(QStringLiteral("deleteCallHandlingRule() no rule with id(r-none)!")));
    m_session->addRule(&incomplete, RuleType(2));

    const CallHandlingRule added = conditionsRule();
    m_session->addRule(&added, RuleType::CallHandling);
    const auto adds = waitForRequests("ChrAdd", 1, 30000);
    QCOMPARE(adds.size(), std::size_t(1));
    QVERIFY2(QString::fromStdString(adds[0].document).contains("<name>Office hours</name>"), adds[0].document.c_str());
    QTRY_VERIFY_WITH_TIMEOUT(m_messages->contains(QStringLiteral("addCallHandlingRuleAsync(r9)")), 30000);

    // An update is sent as given, complete or not; the list changes only
    // with the PBX's event.
    incomplete.id = QStringLiteral("r1");
    m_session->updateRule(&incomplete, RuleType::CallHandling);
    const auto updates = waitForRequests("ChrUpdate", 1, 30000);
    QCOMPARE(updates.size(), std::size_t(1));
    QCOMPARE(requestValue(updates[0], QStringLiteral("ruleId")), QStringLiteral("r1"));
    QCOMPARE(m_session->callHandlingRules().first().triggers.size(), 2);

    m_session->deleteRule(QStringLiteral("r1"), RuleType::CallHandling);
    QVERIFY(waitFor("callHandlingRuleError", 1, 30000));
    QCOMPARE(m_session->callHandlingRules().size(), 1);
    QCOMPARE(countOf(QStringLiteral("callHandlingRuleError")), 1);
    QCOMPARE(m_peer->receivedWithRoot("ChrAdd").size(), std::size_t(1));
    QVERIFY(m_log.allOnThread(thread()));
}

// One signal per kind of change.
void TestSessionRules::ruleEvents()
{
    QVERIFY(start(UserProfileService::CallHandlingRules, chrInfo(forwardRule(), "r1"), 1));
    QVERIFY(waitFor("callHandlingChanged(true)", 1, 30000));
    m_log.clear();

    m_peer->pushEvent("<ChrChanged>" + chrInfo(conditionsRule(), "r2") + "</ChrChanged>");
    QVERIFY(waitFor("callHandlingRuleAdded(r2)", 1, 30000));

    CallHandlingRule renumbered = forwardRule();
    renumbered.number = 9;
    m_peer->pushEvent("<ChrChanged>" + chrInfo(renumbered, "r1") + "</ChrChanged>");
    QVERIFY(waitFor("callHandlingRulesNumbersChanged", 1, 30000));

    CallHandlingRule changed = renumbered;
    changed.name = QStringLiteral("Renamed");
    changed.setActionReject();
    m_peer->pushEvent("<ChrChanged>" + chrInfo(changed, "r1") + "</ChrChanged>");
    QVERIFY(waitFor("callHandlingRuleChanged(r1)", 1, 30000));

    // Nothing new: no signal.
    m_peer->pushEvent("<ChrChanged>" + chrInfo(changed, "r1") + "</ChrChanged>");
    CallHandlingRule invalid = changed;
    invalid.triggers.clear();
    m_peer->pushEvent("<ChrChanged>" + chrInfo(invalid, "r1") + "</ChrChanged>");
    QTRY_VERIFY_WITH_TIMEOUT(m_messages->contains(QStringLiteral("\trule is not valid!")), 30000);
    m_peer->pushEvent("<ChrDeleted><ruleId>r-none</ruleId></ChrDeleted>");
    QTRY_VERIFY_WITH_TIMEOUT(
        m_messages->contains(QStringLiteral("callHandlingRuleDeletedAsync() no rule with id(r-none)!!")), 30000);
    m_peer->pushEvent("<ChrDeleted><ruleId>r2</ruleId></ChrDeleted>");
    QVERIFY(waitFor("callHandlingRuleDeleted(r2)", 1, 30000));

    QCOMPARE(m_log.entries, QStringList({"callHandlingRuleAdded(r2)", "callHandlingRulesNumbersChanged",
                                         "callHandlingRuleNameChanged(r1, Renamed)", "callHandlingRuleChanged(r1)",
                                         "callHandlingRuleDeleted(r2)"}));
    const CallHandlingRules rules = m_session->callHandlingRules();
    QCOMPARE(rules.size(), 1);
    QCOMPARE(rules.first().name, QStringLiteral("Renamed"));
    QCOMPARE(rules.first().number, 9u);
    QCOMPARE(rules.first().action.type, ChrActionType::Reject);
    QVERIFY(m_log.allOnThread(thread()));
}

// The notification rules load with their checks; the editor's requests
// carry the rule's document, and a refusal is told.
void TestSessionRules::notificationRuleRequests()
{
    const auto ntf = [](const std::string &id, const std::string &name) {
        return "<VmNtfRule><ruleId>" + id + "</ruleId><number>2</number><name>" + name
               + "</name><VmNtf><Enabled>true</Enabled><IfUnread><elem>mark_saved</elem></IfUnread></VmNtf>"
                 "</VmNtfRule>";
    };
    m_peer->answer("VmNtfGetList", "<VmNtfGetListResponse totalCount=\"3\">" + ntf("n1", "Urgent") + ntf("n2", "")
                                       + ntf("n1", "Again") + "</VmNtfGetListResponse>");
    m_peer->answer("VmNtfAdd", "<VmNtfAddResponse><ruleId>n7</ruleId></VmNtfAddResponse>");
    m_peer->answer("VmNtfUpdate", "<VmNtfUpdateResponse/>");
    m_peer->answer("VmNtfDelete", "<CSTAErrorCode><privateErrorCode>Rule is locked</privateErrorCode></CSTAErrorCode>");
    m_log.record(m_session.get(), &CstaSession::notificationRuleError, "notificationRuleError");
    QVERIFY(start(0));
    QTRY_COMPARE_WITH_TIMEOUT(m_session->notificationRules().size(), 1, 30000);
    QVERIFY(m_messages->contains(QStringLiteral("\trule is not valid!")));
    QVERIFY(m_messages->contains(QStringLiteral("\trule with id(n1) exists!")));

    NtfRule rule = m_session->notificationRules().first();
    rule.id.clear();
    rule.name = QStringLiteral("Copy");
    m_session->addRule(&rule, RuleType::Notification);
    const auto adds = waitForRequests("VmNtfAdd", 1, 30000);
    QCOMPARE(adds.size(), std::size_t(1));
    const QString added = QString::fromStdString(adds[0].document);
    QVERIFY2(added.contains("<name>Copy</name>") && added.contains("mark_saved"), qPrintable(added));
    QTRY_VERIFY_WITH_TIMEOUT(m_messages->contains(QStringLiteral("addNotificationRuleAsync(n7)")), 30000);

    m_session->updateRule(&rule, RuleType::Notification);
    QVERIFY(m_messages->contains(QStringLiteral("updateNotificationRule() no rule with id()!")));
    rule.id = QStringLiteral("n1");
    m_session->updateRule(&rule, RuleType::Notification);
    QCOMPARE(requestValue(waitForRequests("VmNtfUpdate", 1, 30000)[0], QStringLiteral("ruleId")), QStringLiteral("n1"));
    CallHandlingRule foreign = forwardRule();
    m_session->addRule(&foreign, RuleType::Notification);
    QVERIFY(m_messages->contains(QStringLiteral("addNotificationRule() rule is invalid!")));
    m_session->deleteRule(QStringLiteral("n1"), RuleType::Notification);
    QVERIFY(waitFor("notificationRuleError", 1, 30000));
    QCOMPARE(m_session->notificationRules().size(), 1);
    QCOMPARE(m_peer->receivedWithRoot("VmNtfAdd").size(), std::size_t(1));
    QVERIFY(m_log.allOnThread(thread()));
}

VESTO_TEST_GUILESS_MAIN(TestSessionRules)

#include "tst_sessionrules.moc"
