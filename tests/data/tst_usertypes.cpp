#include "data/users/usercstaconversion.h"
#include "data/users/usertypes.h"

#include "csta/messages/addressbook.h"

#include "support/testmain.h"

#include <QtTest>

class tst_UserTypes : public QObject
{
    Q_OBJECT

private slots:
    void sourceTypes_data();
    void sourceTypes();
    void flagSets_data();
    void flagSets();
    void coreUserHelpers();
    void equalityLooksAtKivId();
    void entryConversion();
    void statusFlags_data();
    void statusFlags();
    void registrationKeepsIds();
};

void tst_UserTypes::sourceTypes_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("parsed");
    QTest::newRow("pbx") << 1 << "Kiv" << 1;
    QTest::newRow("imported") << 9 << "Imported" << 9;
    QTest::newRow("none") << 0 << "Undefined" << 0;
    QTest::newRow("above range") << 10 << "Undefined" << 0;
}

void tst_UserTypes::sourceTypes()
{
    QFETCH(int, value);
    QFETCH(QString, text);
    QFETCH(int, parsed);
    QCOMPARE(StringConverter<UserSourceType>::toString(UserSourceType(value)), text);
    QCOMPARE(int(StringConverter<UserSourceType>::fromString(text)), parsed);
    QCOMPARE(int(StringConverter<UserSourceType>::fromString(text.toLower())), 0); // case-sensitive
}

// Each row: which converter, the value, its text, and a text with its value.
void tst_UserTypes::flagSets_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<uint>("value");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("input");
    QTest::addColumn<uint>("parsed");
    QTest::newRow("status empty") << "status" << 0u << QString() << "" << 0u;
    QTest::newRow("status two bits") << "status" << 1025u << "AnsweredCall&ScreenSharingActive"
                                     << "AnsweredCall&&HoldingCall" << 5u;
    QTest::newRow("status unknown part") << "status" << 4u << "HoldingCall" << "AnsweredCall&Nothing" << 1u;
    QTest::newRow("status other case") << "status" << 1u << "AnsweredCall" << "answeredcall" << 0u;
    QTest::newRow("attributes drop unknown bits") << "attributes" << 3u << "favorited" << "favorited&favorited" << 1u;
    QTest::newRow("client types") << "types" << 5u << "Vesto&Desktop" << "Vesto&Mobile" << 3u;
    QTest::newRow("client types unlisted bit") << "types" << 129u << "Vesto" << "" << 0u;
    QTest::newRow("features") << "features" << 31u << "Chat&FileTransfer&Video&VideoConference&WebChat"
                              << "Chat&&Other&Video" << 5u;
    QTest::newRow("features untrimmed") << "features" << 512u << "" << " Chat" << 0u;
}

void tst_UserTypes::flagSets()
{
    QFETCH(QString, kind);
    QFETCH(uint, value);
    QFETCH(QString, text);
    QFETCH(QString, input);
    QFETCH(uint, parsed);
    QString printed;
    uint read = 0;
    if (kind == "status") {
        printed = StringConverter<UserStatus>::toString(UserStatus(value));
        read = uint(StringConverter<UserStatus>::fromString(input));
    } else if (kind == "attributes") {
        printed = StringConverter<UserAttributes>::toString(UserAttributes(value));
        read = uint(StringConverter<UserAttributes>::fromString(input));
    } else if (kind == "types") {
        printed = StringConverter<UserClientTypes>::toString(UserClientTypes(value));
        read = uint(StringConverter<UserClientTypes>::fromString(input));
    } else {
        printed = StringConverter<UserClientFeatures>::toString(UserClientFeatures(value));
        read = uint(StringConverter<UserClientFeatures>::fromString(input));
    }
    QCOMPARE(printed, text);
    QCOMPARE(read, parsed);
    QVERIFY(StringConverter<UserClientType>::toString(UserClientType(3)).isEmpty()); // a single value only
}

void tst_UserTypes::coreUserHelpers()
{
    CoreUser user;
    user.workPhoneNumber = "100";
    QCOMPARE(user.fullNameOrPhoneNumber(), QString("100"));
    user.workPhoneNumber.clear();
    user.mobilePhoneNumber = "+1 555 0100";
    QCOMPARE(user.fullNameOrPhoneNumber(), QString()); // the work number only
    user.workPhoneNumber = "201";
    QCOMPARE(user.phoneNumber(), QString("201"));
    QCOMPARE(user.phoneNumberForSMS(), QString("+1 555 0100"));
    QVERIFY(user.hasPhoneNumber("+15550100"));
    user.firstName = " Ada";
    user.lastName = "";
    QCOMPARE(user.fullName(), QString("Ada"));

    CoreUser sparse;
    sparse.did = "300";
    sparse.departmentID = "d1";
    QVERIFY(sparse.isEmpty());
}

void tst_UserTypes::equalityLooksAtKivId()
{
    CoreUser a;
    a.id = "u";
    CoreUser b = a;
    QVERIFY(a == b);
    b.kivID = 0;
    QVERIFY(!(a == b));
    a.kivID = 1;
    QVERIFY(!(a == b));
    a.kivID = 0;
    QVERIFY(a == b);
}

void tst_UserTypes::entryConversion()
{
    AbEntry entry;
    entry.jid = "u1";
    entry.firstName = "Ann";
    entry.businessPhone = "201";
    entry.status = "NotAvaliable";
    entry.agentStatus = "";
    entry.isBuddy = true;
    entry.kivStatus = USER_ACCEPTS_IM | USER_ACCEPTS_SCHED_CONF | USER_HAS_RINGING_CALL | USER_ACCEPTS_HTTP_FT;
    entry.clients = CLIENT_MOBILE | 0x80;
    entry.profileId = "p1";
    entry.department = "sales";
    const User user = UserCSTAConversion::fromCSTAType(entry);
    QCOMPARE(user.id, QString("u1"));
    QCOMPARE(user.sourceType, UserSourceType::Kiv);
    QVERIFY(user.attributes.testFlag(UserAttribute::Favorited));
    QCOMPARE(user.kivID, std::optional<KivID>(0)); // always present
    QCOMPARE(user.presence, Presence::NotAvailable);
    QVERIFY(!user.agentPresence); // empty means absent, not LoggedOut
    QCOMPARE(uint(user.clients.types), 2u);
    QCOMPARE(uint(user.clients.features), 1u + 64u + 128u);
    QCOMPARE(uint(user.status), 2u);
    QCOMPARE(user.profileIDs.profileID, QString("p1"));
    QCOMPARE(user.departmentID, QString("sales"));

    const std::vector<AbEntry> book{entry, entry};
    QCOMPARE(UserCSTAConversion::fromCSTAType(book).size(), 2); // duplicates kept
}

void tst_UserTypes::statusFlags_data()
{
    QTest::addColumn<uint>("protocol");
    QTest::addColumn<uint>("feature");
    QTest::addColumn<uint>("status");
    QTest::newRow("dovra video has no meaning") << 4u << 0u << 0u;
    QTest::newRow("http transfer has no meaning") << 524288u << 0u << 0u;
    QTest::newRow("scheduled conference single") << 1048576u << 64u << 0u;
    QTest::newRow("screen sharing active") << 65536u << 0u << 1024u;
    QTest::newRow("in chat") << 256u << 0u << 16u;
}

void tst_UserTypes::statusFlags()
{
    QFETCH(uint, protocol);
    QFETCH(uint, feature);
    QFETCH(uint, status);
    QCOMPARE(uint(UserCSTAConversion::clientFeatureFromCSTAType(CSTAUserKivStatus(protocol))), feature);
    QCOMPARE(uint(UserCSTAConversion::fromCSTAType(CSTAUserKivStatus(protocol))), status);
    QCOMPARE(uint(UserCSTAConversion::fromCSTAType(QFlags<CSTAClientType>(CSTAClientType(127)))), 127u);
}

void tst_UserTypes::registrationKeepsIds()
{
    registerUserTypes();
    const int id = QMetaType::type("UserClients");
    QVERIFY(id != QMetaType::UnknownType);
    registerUserTypes();
    QCOMPARE(QMetaType::type("UserClients"), id);
    QVERIFY(QMetaType::type("Users") != QMetaType::UnknownType);
}

VESTO_TEST_MAIN(tst_UserTypes)
#include "tst_usertypes.moc"
