// Party identity: text forms stored in databases, web chat types, the key
// behaviour in hashes and sorting.

#include "models/party/partyid.h"

#include "support/testmain.h"

#include <QSet>
#include <QtTest>

#include <algorithm>
#include <unordered_set>

class TestPartyId : public QObject
{
    Q_OBJECT

private slots:
    void typeText_data();
    void typeText();
    void typeFromText_data();
    void typeFromText();
    void webStrings();
    void idText_data();
    void idText();
    void idFromText_data();
    void idFromText();
    void keysInContainers();
    void sortingByTypeFirst();
    void registration();
    void partyLogForm();
};

void TestPartyId::typeText_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("unknown") << 0 << "Unknown";
    QTest::newRow("user") << 1 << "User";
    QTest::newRow("conference chat group") << 7 << "ConferenceChatGroup";
    QTest::newRow("kiv") << 12 << "Kiv";
    QTest::newRow("above range") << 13 << "Unknown";
    QTest::newRow("negative") << -1 << "Unknown";
}

void TestPartyId::typeText()
{
    QFETCH(int, value);
    QFETCH(QString, text);
    QCOMPARE(StringConverter<PartyType>::toString(PartyType(value)), text);
}

void TestPartyId::typeFromText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("value");
    QTest::newRow("lower case") << "user" << 0;
    QTest::newRow("upper case") << "USER" << 0;
    QTest::newRow("leading blank") << " User" << 0;
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("Unknown") << "Unknown" << 0;
    QTest::newRow("exact") << "User" << 1;
    QTest::newRow("longest name") << "ConferenceChatGroup" << 7;
    QTest::newRow("agent") << "Agent" << 9;
}

void TestPartyId::typeFromText()
{
    QFETCH(QString, text);
    QFETCH(int, value);
    QCOMPARE(int(StringConverter<PartyType>::fromString(text)), value);
}

void TestPartyId::webStrings()
{
    QCOMPARE(partyTypeToWebString(PartyType::Unknown), QStringLiteral("user"));
    QCOMPARE(partyTypeToWebString(PartyType::ConferenceChatGroup), QStringLiteral("group"));
    QCOMPARE(partyTypeToWebString(PartyType::WebUser), QStringLiteral("extwebuser"));
    QCOMPARE(partyTypeToWebString(PartyType::Agent), QStringLiteral("agentwebchat"));
    QCOMPARE(partyTypeToWebString(PartyType::Kiv), QStringLiteral("system"));
    for (PartyType none : {PartyType::Conference, PartyType::SystemService, PartyType::BuddyGroup})
        QVERIFY(partyTypeToWebString(none).isEmpty());
    QCOMPARE(webStringToPartyType(QStringLiteral("User")), PartyType::Unknown);
    QCOMPARE(webStringToPartyType(QStringLiteral("group")), PartyType::ChatGroup);
    QCOMPARE(webStringToPartyType(partyTypeToWebString(PartyType::SpeedDial)), PartyType::User);
}

void TestPartyId::idText_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("text");
    QTest::newRow("empty id") << "" << 1 << "";
    QTest::newRow("unknown type") << "42" << 0 << "42&Unknown";
    QTest::newRow("user") << "1042" << 1 << "1042&User";
    QTest::newRow("group") << "7" << 5 << "7&ChatGroup";
}

void TestPartyId::idText()
{
    QFETCH(QString, id);
    QFETCH(int, type);
    QFETCH(QString, text);
    QCOMPARE(PartyId(id, PartyType(type)).toString(), text);
}

void TestPartyId::idFromText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("id");
    QTest::addColumn<int>("type");
    QTest::newRow("no separator") << "42" << "42" << 0;
    QTest::newRow("trailing separator") << "42&" << "42" << 0;
    QTest::newRow("no id") << "&User" << "" << 1;
    QTest::newRow("two separators") << "a&b&User" << "a" << 0;
    QTest::newRow("round trip") << "7&ChatGroup" << "7" << 5;
    QTest::newRow("empty") << "" << "" << 0;
}

void TestPartyId::idFromText()
{
    QFETCH(QString, text);
    QFETCH(QString, id);
    QFETCH(int, type);
    const PartyId party = PartyId::fromString(text);
    QCOMPARE(party.id, id);
    QCOMPARE(int(party.type), type);
}

void TestPartyId::keysInContainers()
{
    const PartyId user(QStringLiteral("42"), PartyType::User);
    const PartyId group(QStringLiteral("42"), PartyType::ChatGroup);
    QVERIFY(user != group);
    QSet<PartyId> qtSet{user, group, PartyId(QStringLiteral("abc"), PartyType::User),
                        PartyId(QStringLiteral("ABC"), PartyType::User)};
    QCOMPARE(qtSet.size(), 4);
    std::unordered_set<PartyId> stdSet{user, group, user};
    QCOMPARE(stdSet.size(), std::size_t(2));
    QCOMPARE(qHash(user, 0), uint(std::hash<PartyId>()(user)));
}

void TestPartyId::sortingByTypeFirst()
{
    QList<PartyId> list{PartyId(QStringLiteral("1"), PartyType::ChatGroup),
                        PartyId(QStringLiteral("z"), PartyType::User),
                        PartyId(QStringLiteral("0"), PartyType::ChatGroup),
                        PartyId(QStringLiteral("a"), PartyType::User)};
    std::sort(list.begin(), list.end());
    QCOMPARE(list.at(0).id, QStringLiteral("a"));
    QCOMPARE(list.at(1).id, QStringLiteral("z"));
    QCOMPARE(list.at(2), PartyId(QStringLiteral("0"), PartyType::ChatGroup));
}

void TestPartyId::registration()
{
    registerPartyTypes();
    registerPartyTypes();
    for (const char *name : {"PartyType", "PartyId", "PartyIdList", "Party"})
        QVERIFY2(QMetaType::type(name) != QMetaType::UnknownType, name);
    const PartyId id(QStringLiteral("5"), PartyType::User);
    QVERIFY(QVariant::fromValue(id) == QVariant::fromValue(PartyId(QStringLiteral("5"), PartyType::User)));
    QVERIFY(QVariant::fromValue(id) != QVariant::fromValue(PartyId(QStringLiteral("5"), PartyType::Agent)));
    const QVariant list = QVariant::fromValue(PartyIdList{id, id});
    QVERIFY(list.canConvert<QVariantList>());
    QCOMPARE(list.value<QVariantList>().size(), 2);
}

void TestPartyId::partyLogForm()
{
    // A name holding "%2" stays as it is.
    const Party party(PartyId(QStringLiteral("7"), PartyType::User), QStringLiteral("Ann %2"));
    QCOMPARE(party.toString(), QStringLiteral("id(7&User) name(Ann %2)"));
}

VESTO_TEST_GUILESS_MAIN(TestPartyId)
#include "tst_partyid.moc"
