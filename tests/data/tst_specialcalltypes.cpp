// The special call types: their stored texts and what each allows.

#include "data/calls/calltypes.h"

#include "support/testmain.h"

#include <QtTest>

class TestSpecialCallTypes : public QObject
{
    Q_OBJECT

private slots:
    void predicates_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("commands");
        QTest::addColumn<bool>("video");
        QTest::addColumn<bool>("returned");
        QTest::addColumn<bool>("transcript");
        QTest::newRow("None") << 0 << "" << true << true << false << true;
        QTest::newRow("ReturnedToUser") << 1 << "ReturnedToUser" << true << true << true << true;
        QTest::newRow("ReturnedToAgent") << 2 << "ReturnedToAgent" << true << false << true << true;
        QTest::newRow("Conference") << 3 << "Conference" << false << true << false << true;
        QTest::newRow("ParkServer") << 4 << "ParkServer" << false << false << false << false;
        QTest::newRow("Vm") << 5 << "Vm" << false << false << false << false;
        QTest::newRow("ToVm") << 6 << "ToVm" << false << false << false << false;
        QTest::newRow("VmPlayback") << 7 << "VmPlayback" << false << false << false << false;
        QTest::newRow("Monitoring") << 8 << "Monitoring" << false << false << false << false;
        QTest::newRow("outside, high") << 9 << "" << false << false << false << false;
        QTest::newRow("outside, negative") << -1 << "" << false << false << false << false;
    }

    void predicates()
    {
        QFETCH(int, type);
        QFETCH(QString, text);
        QFETCH(bool, commands);
        QFETCH(bool, video);
        QFETCH(bool, returned);
        QFETCH(bool, transcript);
        const SpecialCallType special = SpecialCallType(type);
        QCOMPARE(StringConverter<SpecialCallType>::toString(special), text);
        if (type >= 0 && type <= 8)
            QCOMPARE(int(StringConverter<SpecialCallType>::fromString(text)), type);
        QCOMPARE(isCallCommandsAvailableForSpecialType(special), commands);
        QCOMPARE(isVideoAvailableForSpecialType(special), video);
        QCOMPARE(isReturnedSpecialType(special), returned);
        QCOMPARE(isTranscriptAvailableForSpecialType(special), transcript);
    }

    void textIsExact()
    {
        QCOMPARE(int(StringConverter<SpecialCallType>::fromString(QStringLiteral("conference"))), 0);
        QCOMPARE(int(StringConverter<SpecialCallType>::fromString(QStringLiteral("Vm "))), 0);
    }
};

VESTO_TEST_MAIN(TestSpecialCallTypes)
#include "tst_specialcalltypes.moc"
