// The phone-number rules: what is dialable (service aliases included), how
// numbers compare, and the special numbers of the PBX's services.

#include "models/search/phonenumbertools.h"
#include "models/search/servicealiases.h"

#include "support/testmain.h"

#include <QtTest>

using namespace PhoneNumberTools;

class TestPhoneNumberTools : public QObject
{
    Q_OBJECT

private slots:
    void isPhoneNumber_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("number");
        QTest::newRow("country, area in brackets, local") << "49 (30) 123-4567" << true;
        QTest::newRow("plus and groups") << "+49 30 1234-567" << true;
        QTest::newRow("star code") << "*72" << true;
        QTest::newRow("full stop") << "101.5" << true;
        QTest::newRow("number sign") << "#123" << false;
        QTest::newRow("letter") << "12a" << false;
        QTest::newRow("single space") << " " << true;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("en dash and quotes") << QString::fromUtf8("\xe2\x80\x9c" "30\xe2\x80\x93" "12\xe2\x80\x9d") << true;
        QTest::newRow("slash") << "30/12" << false;
        QTest::newRow("voicemail") << "voicemail" << true;
        QTest::newRow("voicemail box") << "voicemail.204" << true;
        QTest::newRow("alias in other case, box") << "Voicemail.204" << true;
        QTest::newRow("alias in other case alone") << "Voicemail" << false;
        QTest::newRow("park.server") << "park.server" << true;
        QTest::newRow("callpark") << "callpark" << true;
        QTest::newRow("dpickup") << "dpickup" << true;
        QTest::newRow("bind.server") << "bind.server" << true;
        QTest::newRow("park and extension") << "park201" << true;
        QTest::newRow("softphone alias is none") << "wjs" << false;
        QTest::newRow("alias and a letter") << "voicemailx" << false;
    }

    void isPhoneNumber()
    {
        QFETCH(QString, text);
        QFETCH(bool, number);
        QCOMPARE(PhoneNumberTools::isPhoneNumber(text), number);
    }

    void aliases()
    {
        const QStringList &list = CallAliases::aliases();
        QCOMPARE(list.size(), 23);
        QVERIFY(!list.contains(QStringLiteral("wjs")));
        QCOMPARE(CallAliases::all().size(), 24);
        // An alias that holds another stands before it.
        for (int i = 0; i < list.size(); ++i)
            for (int j = i + 1; j < list.size(); ++j)
                QVERIFY2(!list.at(j).contains(list.at(i)), qPrintable(list.at(j) + " after " + list.at(i)));
    }

    void intermediate_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("intermediate");
        QTest::newRow("voi") << "voi" << true;
        QTest::newRow("Pick") << "Pick" << true;
        QTest::newRow("12") << "12" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("wjs is no alias") << "wj" << false;
    }

    void intermediate()
    {
        QFETCH(QString, text);
        QFETCH(bool, intermediate);
        QCOMPARE(isIntermediatePhoneNumber(text), intermediate);
    }

    void stripping()
    {
        QCOMPARE(stripPhoneNumber(QStringLiteral("+1 (555) 010-9999")), QStringLiteral("+15550109999"));
        QCOMPARE(stripPhoneNumber(QString::fromUtf8("12\xc2\xa0" "34\t#a")), QStringLiteral("1234#a"));
        QVERIFY(isPhoneChar(QLatin1Char('.')));
        QVERIFY(!isPhoneChar(QLatin1Char('#')));
    }

    void comparing_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<bool>("equal");
        QTest::newRow("country code and blanks") << "+1 555 010 9999" << "(555) 010-9999" << true;
        QTest::newRow("short prefix") << "1234" << "01234" << false;
        QTest::newRow("different") << "204" << "205" << false;
        QTest::newRow("same") << "204" << "2-04" << true;
    }

    void comparing()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(bool, equal);
        QCOMPARE(isPhoneNumberEqual(a, b), equal);
    }

    void externalNumbers()
    {
        QVERIFY(!isExternalPhoneNumber(QStringLiteral("+123456")));
        QVERIFY(isExternalPhoneNumber(QStringLiteral("1234567")));
        QCOMPARE(stripInternationalCallPrefix(QStringLiteral("+")), QStringLiteral("+"));
        QCOMPARE(trimExternalPhoneNumber(QStringLiteral("+1 (555) 010-9999")), QStringLiteral("5550109999"));
        QCOMPARE(trimExternalPhoneNumber(QStringLiteral("555-0109")), QStringLiteral("5550109"));
        QCOMPARE(undecorateExternalNumber(QStringLiteral("+49 30 1234567")), QStringLiteral("49301234567"));
        QCOMPARE(undecorateExternalNumber(QStringLiteral("+20 4")), QStringLiteral("+204"));
    }

    void serviceNumbers_data()
    {
        QTest::addColumn<QString>("function");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("result");
        QTest::newRow("conference") << "conferenceNumber" << "4711" << "kiv.conference.4711";
        QTest::newRow("conference, already") << "conferenceNumber" << "xocnf.9" << "xocnf.9";
        QTest::newRow("conference, empty") << "conferenceNumber" << "" << "kiv.conference.";
        QTest::newRow("access id") << "conferenceAccessIdFromNumber" << "kiv.conference.4711.2" << "4711";
        QTest::newRow("access id, no digits") << "conferenceAccessIdFromNumber" << "kiv.conference.x" << "";
        QTest::newRow("access id, short") << "conferenceAccessIdFromNumber" << "xocnf.88" << "88";
        QTest::newRow("access id, inside") << "conferenceAccessIdFromNumber" << "sip:kiv.conference.12@pbx" << "12";
        QTest::newRow("voicemail box") << "stripNumberFromVoiceMail" << "voicemail.204.1" << "204";
        QTest::newRow("voicemail prefix only") << "stripNumberFromVoiceMail" << "voicemail." << "voicemail.";
        QTest::newRow("voicemail other case") << "stripNumberFromVoiceMail" << "VoiceMail.204" << "VoiceMail.204";
        QTest::newRow("intercom prefix only") << "stripNumberFromIntercom" << "intercom." << "";
        QTest::newRow("intercom") << "stripNumberFromIntercom" << "intercom.201" << "201";
        QTest::newRow("make intercom, empty") << "makeIntercomNumber" << "" << "";
        QTest::newRow("make intercom") << "makeIntercomNumber" << "201" << "intercom.201";
        QTest::newRow("make voicemail, empty") << "makeVoiceMailNumber" << "" << "voicemail.";
    }

    void serviceNumbers()
    {
        QFETCH(QString, function);
        QFETCH(QString, input);
        QFETCH(QString, result);
        const QHash<QString, QString (*)(const QString &)> functions{
            {"conferenceNumber", &conferenceNumber},
            {"conferenceAccessIdFromNumber", &conferenceAccessIdFromNumber},
            {"stripNumberFromVoiceMail", &stripNumberFromVoiceMail},
            {"stripNumberFromIntercom", &stripNumberFromIntercom},
            {"makeIntercomNumber", &makeIntercomNumber},
            {"makeVoiceMailNumber", &makeVoiceMailNumber},
        };
        QCOMPARE(functions.value(function)(input), result);
        if (function == QLatin1String("conferenceAccessIdFromNumber"))
            QCOMPARE(isConferenceNumber(input), !result.isEmpty());
    }

    void descriptions()
    {
        QCOMPARE(phoneNumberDescription(QStringLiteral("204"), QStringLiteral("Front desk")),
                 QStringLiteral("#204 (Front desk)"));
        QCOMPARE(phoneNumberDescription(QStringLiteral("204"), QString()), QStringLiteral("#204"));
        QCOMPARE(phoneNumberDescription(QString(), QStringLiteral("Front desk")), QString());
    }
};

VESTO_TEST_MAIN(TestPhoneNumberTools)
#include "tst_phonenumbertools.moc"
