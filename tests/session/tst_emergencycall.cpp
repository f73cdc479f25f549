// The description of an emergency call the PBX reports.

#include "csta/events/deviceevents.h"
#include "session/emergencycalldescription.h"

#include "support/testmain.h"

#include <QDateTime>
#include <QLocale>
#include <QtTest>

class TestEmergencyCall : public QObject
{
    Q_OBJECT

private slots:
    void description_data()
    {
        QTest::addColumn<int>("users");
        QTest::addColumn<QString>("firstExtension");
        QTest::addColumn<QString>("usersLine"); // empty: no users line
        QTest::newRow("no users") << 0 << "" << "";
        QTest::newRow("one user, no extension") << 1 << "" << "Users: Ann\n";
        QTest::newRow("two users") << 2 << "201" << "Users: Ann (201) and one more\n";
        QTest::newRow("four users") << 4 << "201" << "Users: Ann (201) and 3 others\n";
    }

    void description()
    {
        QFETCH(int, users);
        QFETCH(QString, firstExtension);
        QFETCH(QString, usersLine);
        EmergencyCall call;
        call.startTime = "1700000000";
        call.locationName = "HQ";
        call.deviceId = "201";
        for (int i = 0; i < users; ++i)
            call.users.push_back({i == 0 ? std::string("Ann") : std::string("Bob"),
                                  i == 0 ? firstExtension.toStdString() : std::string("202")});
        const QString time = QLocale::system().toString(QDateTime::fromSecsSinceEpoch(1700000000, Qt::LocalTime),
                                                        QLocale::ShortFormat);
        QCOMPARE(emergencyCallDescription(call), QStringLiteral("\nAn emergency call has been placed:\nLocation: HQ\n"
                                                                "Device ID: 201\n")
                     + usersLine + QStringLiteral("Time: ") + time + QLatin1Char('\n'));
    }

    void startTimeThatIsNoNumber()
    {
        EmergencyCall call;
        call.startTime = "soon";
        const QString epoch = QLocale::system().toString(QDateTime::fromSecsSinceEpoch(0, Qt::LocalTime),
                                                         QLocale::ShortFormat);
        QVERIFY(emergencyCallDescription(call).endsWith(QStringLiteral("Time: ") + epoch + QLatin1Char('\n')));
        QVERIFY(emergencyCallDescription(call).contains(QStringLiteral("Location: \nDevice ID: \nTime")));
    }
};

VESTO_TEST_MAIN(TestEmergencyCall)
#include "tst_emergencycall.moc"
