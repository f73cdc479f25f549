#include "core/variantcomparison.h"
#include "data/presence/presence.h"

#include "support/testmain.h"

#include <QtTest>

class tst_Presence : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { registerPresenceTypes(); }
    void texts_data();
    void texts();
    void parsing_data();
    void parsing();
    void masking();
    void order_data();
    void order();
    void editableLists();
};

void tst_Presence::texts_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("display");
    QTest::addColumn<QString>("masked");
    QTest::addColumn<QString>("bordered");
    QTest::newRow("logged out") << 0 << "LoggedOut" << "Logged out" << "Offline" << ":/Presence/offline_bordered.svg";
    QTest::newRow("available") << 1 << "Available" << "Available" << "Available" << ":/Presence/online_bordered.svg";
    QTest::newRow("not available keeps its wire spelling")
        << 2 << "NotAvaliable" << "Not available" << "Not available" << ":/Presence/notAvailable_bordered.svg";
    QTest::newRow("appear offline looks logged out")
        << 7 << "AppearOffline" << "Appear offline" << "Offline" << ":/Presence/offline_bordered.svg";
    QTest::newRow("on the phone") << 10 << "OnThePhone" << "On the phone" << "On the phone"
                                  << ":/Presence/onThePhone_bordered.svg";
    QTest::newRow("above the range") << 11 << QString() << QString() << QString() << QString();
    QTest::newRow("negative") << -1 << QString() << QString() << QString() << QString();
}

void tst_Presence::texts()
{
    QFETCH(int, value);
    QFETCH(QString, stored);
    QFETCH(QString, display);
    QFETCH(QString, masked);
    QFETCH(QString, bordered);
    const Presence p = Presence(value);
    QCOMPARE(StringConverter<Presence>::toString(p), stored);
    QCOMPARE(presenceToUIString(p), display);
    QCOMPARE(presenceToMaskedUIString(p), masked);
    QCOMPARE(presenceToBorderedIconPath(p), bordered);
    QCOMPARE(presenceToIconPath(p).isEmpty(), bordered.isEmpty());
    if (!stored.isEmpty())
        QCOMPARE(StringConverter<Presence>::fromString(stored), p); // the stored text reads back
}

void tst_Presence::parsing_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<Presence>("presence");
    QTest::newRow("the wire form") << "NotAvaliable" << Presence::NotAvailable;
    QTest::newRow("the correct spelling is no presence") << "NotAvailable" << Presence::LoggedOut;
    QTest::newRow("other case") << "available" << Presence::LoggedOut;
    QTest::newRow("leading blank") << " Available" << Presence::LoggedOut;
    QTest::newRow("empty") << "" << Presence::LoggedOut;
    QTest::newRow("wrap up") << "WrapUp" << Presence::WrapUp;
}

void tst_Presence::parsing()
{
    QFETCH(QString, text);
    QFETCH(Presence, presence);
    QCOMPARE(StringConverter<Presence>::fromString(text), presence);
}

void tst_Presence::masking()
{
    for (int value = -1; value <= 42; ++value)
        QCOMPARE(maskedPresence(maskedPresence(Presence(value))), Presence(value));
    QCOMPARE(maskedPresence(Presence::LoggedOut), Presence::AppearOffline);
    QCOMPARE(maskedPresence(Presence::AppearOffline), Presence::LoggedOut);
    QCOMPARE(maskedPresence(Presence::Busy), Presence::Busy);
}

void tst_Presence::order_data()
{
    QTest::addColumn<Presence>("a");
    QTest::addColumn<Presence>("b");
    QTest::addColumn<int>("result");
    QTest::newRow("same weight busy and meeting") << Presence::Busy << Presence::InAMeeting << 0;
    QTest::newRow("same weight wrap up and phone") << Presence::WrapUp << Presence::OnThePhone << 0;
    QTest::newRow("both offline values") << Presence::LoggedOut << Presence::AppearOffline << 0;
    QTest::newRow("available first") << Presence::Available << Presence::WrapUp << -1;
    QTest::newRow("not available before offline") << Presence::NotAvailable << Presence::LoggedOut << -1;
    QTest::newRow("offline after busy") << Presence::AppearOffline << Presence::Busy << 1;
    QTest::newRow("unknown value before available") << Presence(11) << Presence::Available << -1;
}

void tst_Presence::order()
{
    QFETCH(Presence, a);
    QFETCH(Presence, b);
    QFETCH(int, result);
    QCOMPARE(DataComparator<Presence>()(a, b), result);
    QCOMPARE(DataComparator<Presence>()(b, a), -result);
    // Sorting and filtering see the same order through the variant registry.
    QCOMPARE(VariantComparison::compare(QVariant::fromValue(a), QVariant::fromValue(b), Qt::CaseSensitive), result);
}

void tst_Presence::editableLists()
{
    const QList<Presence> own = editablePresences();
    QCOMPARE(own.size(), 7);
    QCOMPARE(own.first(), Presence::Available);
    QCOMPARE(own.last(), Presence::AppearOffline);
    QVERIFY(!own.contains(Presence::LoggedOut));
    QCOMPARE(editableAgentPresences(),
             (QList<Presence>{Presence::Available, Presence::NotAvailable, Presence::WrapUp}));
}

VESTO_TEST_MAIN(tst_Presence)
#include "tst_presence.moc"
