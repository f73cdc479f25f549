// Fixed protocol words, the buddy list and the location fragments.

#include "csta/messages/buddylist.h"
#include "csta/messages/callenums.h"
#include "csta/messages/locationentry.h"
#include "csta/messages/protocolvalues.h"
#include "csta/xml/xmldocument.h"

#include "support/testmain.h"

class TestCstaValues : public QObject
{
    Q_OBJECT

private slots:
    void singleValued();
    void callAndDeviceWords_data();
    void callAndDeviceWords();
    void callAndDeviceValuesRoundTrip();
    void allWordsRoundTrip();
    void flagSets_data();
    void flagSets();
    void buddyCompletion_data();
    void buddyCompletion();
    void buddyGroupReading();
    void buddyListWriting();
    void locations();
};

void TestCstaValues::singleValued()
{
    QCOMPARE(mailBox2Str(eMailBox(7)), std::string("Inbox"));
    QCOMPARE(str2MailBox("Inbox"), MailBoxInbox);
    QCOMPARE(str2MailBox("sentbox"), MailBoxInbox);
    QCOMPARE(str2MailBox("Sentbox"), MailBoxSentbox);
    QCOMPARE(callLogType2Str(eCallLogType(5)), std::string("OrdCall"));
    QCOMPARE(callLogType2Str(CallLogConfCall), std::string("ConfCall"));
    QCOMPARE(locationChangeTypeToStr(LocationChangeNone), std::string());
    QCOMPARE(agentForcedLogoutReasonToStr(AgentForcedLogoutNone), std::string("unknown"));
    QCOMPARE(callGroupTypeToStr(CallGroupType(9)), std::string("unknown"));
    QCOMPARE(strToCallGroupType("operator"), CallGroupOperator);
    QCOMPARE(autoCallRecordingAccessToStr(AutoRecordingFull), std::string("full"));
    QCOMPARE(pwdChangeResultFromStr(""), PwdOK);
    QCOMPARE(pwdChangeResultFromStr("nonsense"), UnknownPwdError);
    QCOMPARE(pwdChangeResultToStr(ePwdChangeResult(25)), std::string("UnknownPwdError"));
    QCOMPARE(pwdChangeResultFromStr("NewPasswordIsWeak"), NewPasswordIsWeak);
    QCOMPARE(strToVideoRoomStatus(""), VideoRoomSuccess);
    QCOMPARE(strToVideoRoomStatus("nonsense"), VideoRoomUnknownError);
    QCOMPARE(strToGroupActivity(""), GroupActivityUnknown);
    QCOMPARE(groupActivityToStr(GroupActivityUnknown), std::string("UnknownError"));
    QCOMPARE(str2GroupUserConfStatus("ConfLeft"), ConfLeft);
    QCOMPARE(str2GroupUserConfStatus("confleft"), ConfAccepted);
    QCOMPARE(str2GroupUserConfStatus(""), ConfAccepted);
}

namespace {

// The value a call or device word converts to, by the kind of word.
int callWordValue(const QByteArray& kind, const std::string& text)
{
    if (kind == "state")
        return str2CstaCallState(text);
    if (kind == "direction")
        return str2CstaCallDirection(text);
    if (kind == "address space")
        return str2CstaCallAddressSpace(text);
    if (kind == "service class")
        return str2CstaCallServiceClass(text);
    if (kind == "command")
        return int(str2CstaCallCmd(text));
    if (kind == "via")
        return str2CstaCallCmdVia(text);
    if (kind == "change")
        return str2NtfChangeType(text);
    if (kind == "device type")
        return str2CstaDeviceType(text);
    return -1;
}

} // namespace

void TestCstaValues::callAndDeviceWords_data()
{
    QTest::addColumn<QByteArray>("kind");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("value");
    QTest::newRow("hold-onhold state") << QByteArray("state") << QByteArray("Hold-OnHold") << 8;
    QTest::newRow("hold is no state") << QByteArray("state") << QByteArray("Hold") << 0;
    QTest::newRow("held state") << QByteArray("state") << QByteArray("Held") << 6;
    QTest::newRow("held in capitals") << QByteArray("state") << QByteArray("HELD") << 0;
    QTest::newRow("failed state") << QByteArray("state") << QByteArray("Failed") << 10;
    QTest::newRow("empty state") << QByteArray("state") << QByteArray() << 0;
    QTest::newRow("hold command") << QByteArray("command") << QByteArray("Hold") << 8;
    QTest::newRow("held is no command") << QByteArray("command") << QByteArray("Held") << 0;
    QTest::newRow("create conference command") << QByteArray("command") << QByteArray("CreateConf") << 512;
    QTest::newRow("empty command") << QByteArray("command") << QByteArray() << 0;
    QTest::newRow("direction") << QByteArray("direction") << QByteArray("Incoming") << 1;
    QTest::newRow("direction in capitals") << QByteArray("direction") << QByteArray("OUTGOING") << 2;
    QTest::newRow("direction in small letters") << QByteArray("direction") << QByteArray("incoming") << 1;
    QTest::newRow("direction longer") << QByteArray("direction") << QByteArray("Incomings") << 0;
    QTest::newRow("direction shorter") << QByteArray("direction") << QByteArray("Incomin") << 0;
    QTest::newRow("empty direction") << QByteArray("direction") << QByteArray() << 0;
    QTest::newRow("address space") << QByteArray("address space") << QByteArray("Guest") << 5;
    QTest::newRow("address space in capitals") << QByteArray("address space") << QByteArray("GUEST") << 0;
    QTest::newRow("empty address space") << QByteArray("address space") << QByteArray() << 0;
    QTest::newRow("service class") << QByteArray("service class") << QByteArray("SERVICE_BIND") << 12;
    QTest::newRow("service class in small letters") << QByteArray("service class") << QByteArray("service_vm") << 0;
    QTest::newRow("empty service class") << QByteArray("service class") << QByteArray() << 0;
    QTest::newRow("via phone") << QByteArray("via") << QByteArray("Phn") << 2;
    QTest::newRow("via in capitals") << QByteArray("via") << QByteArray("KIV") << 0;
    QTest::newRow("empty via") << QByteArray("via") << QByteArray() << 0;
    QTest::newRow("change") << QByteArray("change") << QByteArray("changed") << 3;
    QTest::newRow("change in capitals") << QByteArray("change") << QByteArray("Added") << 0;
    QTest::newRow("empty change") << QByteArray("change") << QByteArray() << 0;
    QTest::newRow("address device") << QByteArray("device type") << QByteArray("address") << 1;
    QTest::newRow("device word") << QByteArray("device type") << QByteArray("device") << 0;
    QTest::newRow("address in capitals") << QByteArray("device type") << QByteArray("Address") << 0;
    QTest::newRow("empty device type") << QByteArray("device type") << QByteArray() << 0;
}

void TestCstaValues::callAndDeviceWords()
{
    QFETCH(QByteArray, kind);
    QFETCH(QByteArray, text);
    QFETCH(int, value);
    QCOMPARE(callWordValue(kind, text.toStdString()), value);
}

void TestCstaValues::callAndDeviceValuesRoundTrip()
{
    for (int v = 0; v <= 10; ++v)
        QCOMPARE(int(str2CstaCallState(cstaCallState2Str(CstaCallState(v)))), v);
    QCOMPARE(cstaCallState2Str(CallStateHoldOtherHold), std::string("Hold-OnHold"));
    for (int v = 1; v <= 2; ++v)
        QCOMPARE(int(str2CstaCallDirection(cstaCallDirection2Str(CstaCallDirection(v)))), v);
    for (int v = 1; v <= 5; ++v)
        QCOMPARE(int(str2CstaCallAddressSpace(cstaCallAddressSpace2Str(CstaCallAddressSpace(v)))), v);
    for (int v = 0; v <= 12; ++v)
        QCOMPARE(int(str2CstaCallServiceClass(cstaCallServiceClass2Str(CstaCallServiceClass(v)))), v);
    for (int v = 1; v <= 3; ++v)
        QCOMPARE(int(str2NtfChangeType(ntfChangeType2Str(NtfChangeType(v)))), v);
    for (int v = 0; v <= 1; ++v)
        QCOMPARE(int(str2CstaDeviceType(cstaDeviceType2Str(CstaDeviceType(v)))), v);
    QCOMPARE(cstaDeviceCallControlMode2Str(DeviceCallControlClient), std::string("client"));
    QCOMPARE(cstaDeviceCallControlMode2Str(DeviceCallControlPhone), std::string("phone"));

    // Value 0 has a word only where the value means something; values
    // outside the tables have none.
    QCOMPARE(cstaCallState2Str(CallStateNull), std::string("Null"));
    QCOMPARE(cstaCallServiceClass2Str(SERVICE_UNDEFINED), std::string("SERVICE_UNDEFINED"));
    QCOMPARE(cstaDeviceType2Str(CstaDeviceTypeDevice), std::string("device"));
    QCOMPARE(cstaCallDirection2Str(CallDirectionNone), std::string());
    QCOMPARE(cstaCallAddressSpace2Str(AddressSpaceNone), std::string());
    QCOMPARE(ntfChangeType2Str(NtfChangeNone), std::string());
    QCOMPARE(cstaCallState2Str(CstaCallState(11)), std::string());
    QCOMPARE(cstaCallState2Str(CstaCallState(-1)), std::string());
    QCOMPARE(cstaCallServiceClass2Str(CstaCallServiceClass(13)), std::string());
    QCOMPARE(cstaCallDirection2Str(CstaCallDirection(3)), std::string());
    QCOMPARE(cstaCallAddressSpace2Str(CstaCallAddressSpace(6)), std::string());
    QCOMPARE(ntfChangeType2Str(NtfChangeType(4)), std::string());
    QCOMPARE(cstaDeviceType2Str(CstaDeviceType(2)), std::string());
    QCOMPARE(cstaDeviceCallControlMode2Str(CstaDeviceCallControlMode(2)), std::string());
}

void TestCstaValues::allWordsRoundTrip()
{
    for (int v = 0; v <= 19; ++v)
        QCOMPARE(int(pwdChangeResultFromStr(pwdChangeResultToStr(ePwdChangeResult(v)))), v);
    for (int v = 0; v <= 5; ++v) {
        QCOMPARE(int(strToVideoRoomStatus(videoRoomStatusToStr(VideoRoomStatus(v)))), v);
        QCOMPARE(int(strToGroupActivity(groupActivityToStr(GroupActivity(v)))), v);
    }
    for (int v = 1; v <= 4; ++v)
        QCOMPARE(int(strToCallGroupType(callGroupTypeToStr(CallGroupType(v)))), v);
    for (std::uint32_t f = 1; f <= 0x200000; f <<= 1)
        QVERIFY(!userKivStatus2Str(f).empty());
    QCOMPARE(userKivStatus2Str(0x3), std::string());
    QCOMPARE(userKivStatus2Str(0), std::string());
}

void TestCstaValues::flagSets_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<uint>("status");
    QTest::addColumn<uint>("clients");
    QTest::newRow("comma separated") << QByteArray("USER_ACCEPTS_IM,USER_HOLDING_CALL") << 0x41u << 0u;
    QTest::newRow("longer word adds shorter") << QByteArray("USER_IN_CHAT_NO_MORE_LINES") << 0x300u << 0u;
    QTest::newRow("video conference adds video") << QByteArray("USER_ACCEPTS_VIDEOCONFERENCE") << 0x60000u << 0u;
    QTest::newRow("clients") << QByteArray("desktop mobile") << 0u << 0x6u;
    QTest::newRow("empty") << QByteArray() << 0u << 0u;
    QTest::newRow("capitals do not match") << QByteArray("DESKTOP user_accepts_im") << 0u << 0u;
}

void TestCstaValues::flagSets()
{
    QFETCH(QByteArray, text);
    QFETCH(uint, status);
    QFETCH(uint, clients);
    QCOMPARE(uint(str2KivStatus(text.toStdString())), status);
    QCOMPARE(uint(str2Clients(text.toStdString())), clients);
    QCOMPARE(clientType2Str(0x3), std::string());
    QCOMPARE(clientType2Str(0x40), std::string("lorvan"));
}

void TestCstaValues::buddyCompletion_data()
{
    QTest::addColumn<QByteArray>("element");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("source");
    QTest::addColumn<QByteArray>("written");
    QTest::newRow("user without source") << QByteArray("<buddy jid=\"7\" type=\"user\"/>") << 1 << 1
                                         << QByteArray("<buddy jid=\"7\" type=\"user\" source=\"kiv\"></buddy>");
    QTest::newRow("web without type") << QByteArray("<buddy jid=\"7\" source=\"web\"/>") << 3 << 6
                                      << QByteArray("<buddy jid=\"7\" type=\"csta local\" source=\"web\"></buddy>");
    QTest::newRow("csta local without source") << QByteArray("<buddy jid=\"7\" type=\"csta local\"/>") << 3 << 0
                                               << QByteArray("<buddy jid=\"7\" type=\"csta local\" source=\"unknown\"></buddy>");
    QTest::newRow("neither") << QByteArray("<buddy jid=\"7\"/>") << 0 << 0
                             << QByteArray("<buddy jid=\"7\" type=\"unknown\" source=\"unknown\"></buddy>");
    QTest::newRow("fields in order, escaped")
        << QByteArray("<buddy jid=\"a&amp;b\" type=\"user\" source=\"kiv\"><sip>s</sip><cellPhone>2</cellPhone>"
                      "<firstName>A &amp; B</firstName><other>x</other></buddy>")
        << 1 << 1
        << QByteArray("<buddy jid=\"a&amp;b\" type=\"user\" source=\"kiv\"><firstName>A &amp; B</firstName>"
                      "<cellPhone>2</cellPhone><sip>s</sip></buddy>");
}

void TestCstaValues::buddyCompletion()
{
    QFETCH(QByteArray, element);
    QFETCH(int, type);
    QFETCH(int, source);
    QFETCH(QByteArray, written);
    XmlDocument doc(element.toStdString());
    const BuddyEntry entry = parseBuddyEntry(doc.root());
    QCOMPARE(int(entry.type), type);
    QCOMPARE(int(entry.source), source);
    QCOMPARE(QByteArray::fromStdString(serializeBuddy(entry)), written);
}

void TestCstaValues::buddyGroupReading()
{
    XmlDocument doc("<buddyGroups><buddyGroup id=\"g1\" title=\"A\"/><buddyGroup/>"
                    "<buddyGroup title=\"C\"><buddy jid=\"1\" type=\"user\"/><buddy type=\"user\"/></buddyGroup>"
                    "</buddyGroups>");
    XmlNodeSelection groups = doc.select("/buddyGroups/buddyGroup");
    QCOMPARE(groups.count(), 3);
    const BuddyGroup third = parseBuddyGroup(groups[2], 2);
    QCOMPARE(third.id, std::string("2"));
    QCOMPARE(third.title, std::string("C"));
    QCOMPARE(int(third.entries.size()), 1);
    QCOMPARE(parseBuddyGroup(groups[0], 0).id, std::string("g1"));
}

void TestCstaValues::buddyListWriting()
{
    QCOMPARE(serializeBuddyGroups({}, BuddyGroup()), std::string());
    BuddyGroup group;
    group.id = "g";
    group.title = "Friends & co";
    BuddyEntry valid;
    valid.jid = "9";
    valid.type = BuddyEntry::User;
    BuddyEntry invalid;
    invalid.type = BuddyEntry::User;
    group.entries = {valid, invalid};
    QCOMPARE(serializeBuddyGroups({group}, BuddyGroup()),
             std::string("<buddyGroups totalCount=\"2\"><buddyGroup totalCount=\"0\" title=\"root\"></buddyGroup>"
                         "<buddyGroup totalCount=\"2\" id=\"g\" title=\"Friends &amp; co\">"
                         "<buddy jid=\"9\" type=\"user\" source=\"kiv\"></buddy></buddyGroup></buddyGroups>"));
    // Writing completes a copy only.
    QCOMPARE(group.entries[0].source, BuddyEntry::NoSource);
}

void TestCstaValues::locations()
{
    XmlDocument doc("<r><location><id>1</id><timezone>Europe/Berlin</timezone><name>Home</name>"
                    "<isDefault>True</isDefault></location><location><id>2</id><isDefault>true</isDefault></location></r>");
    XmlNodeSelection nodes = doc.select("/r/location");
    const LocationEntry first = parseLocation(nodes[0]);
    const LocationEntry second = parseLocation(nodes[1]);
    QCOMPARE(first.name, std::string("Home"));
    QVERIFY(!first.isDefault);
    QVERIFY(second.isDefault);
    QCOMPARE(serializeLocations({first, second}),
             std::string("<location><id>1</id><timezone>Europe/Berlin</timezone><name>Home</name>"
                         "<isDefault>false</isDefault></location><location><id>2</id><isDefault>true</isDefault>"
                         "</location>"));
    QCOMPARE(serializeLocations({}), std::string());
}

VESTO_TEST_GUILESS_MAIN(TestCstaValues)
#include "tst_cstavalues.moc"
