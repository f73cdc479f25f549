#include "core/datetimeconversion.h"
#include "core/durationtools.h"

#include "support/testmain.h"

using namespace std::chrono_literals;
namespace Custom = DateTimeConversion::Custom;

Q_DECLARE_METATYPE(DurationUnits)
Q_DECLARE_METATYPE(DurationUnit)

// Every expectation of dates and times is taken from the system locale, so
// the tests hold on any machine.
class tst_DateTimeTexts : public QObject
{
    Q_OBJECT

private slots:
    void unitTexts();
    void durationToString_data();
    void durationToString();
    void dynamicDuration_data();
    void dynamicDuration();
    void relativeDates();
    void dateTimes();
    void shortString();
};

void tst_DateTimeTexts::unitTexts()
{
    QCOMPARE(durationUnitToShortUIString(DurationUnit::Millisecond), QStringLiteral("msec"));
    QCOMPARE(durationUnitToShortUIString(DurationUnit::Hour), QStringLiteral("h"));
    QCOMPARE(durationUnitToShortUIString(DurationUnit::Day), QStringLiteral("d"));
    QCOMPARE(durationUnitToShortUIString(DurationUnit(3)), QString());
    QCOMPARE(durationUnitToUIString(DurationUnit::Minute), QStringLiteral("minute(s)"));
    QCOMPARE(durationUnitToUIString(DurationUnit::Second), QStringLiteral("second(s)"));
    QCOMPARE(durationUnitToUIString(DurationUnit(32)), QString());
}

void tst_DateTimeTexts::durationToString_data()
{
    QTest::addColumn<qint64>("ms");
    QTest::addColumn<DurationUnits>("units");
    QTest::addColumn<int>("maxParts");
    QTest::addColumn<QString>("text");
    const DurationUnits hms = DurationUnit::Hour | DurationUnit::Minute | DurationUnit::Second;
    const DurationUnits ms = DurationUnit::Minute | DurationUnit::Second;
    QTest::newRow("two parts") << qint64(3723000) << hms << 2 << "1 h 2 min";
    QTest::newRow("no limit") << qint64(3723000) << hms << -1 << "1 h 2 min 3 sec";
    QTest::newRow("leading zero units skipped") << qint64(45000) << hms << 2 << "45 sec";
    QTest::newRow("leading unit carries the total") << qint64(5400000) << ms << 2 << "90 min";
    QTest::newRow("zero shows the last unit") << qint64(0) << ms << 2 << "0 sec";
    QTest::newRow("no parts") << qint64(0) << ms << 0 << QString();
    QTest::newRow("one part") << qint64(61000) << ms << 1 << "1 min";
    QTest::newRow("negative") << qint64(-1) << ms << 2 << QString();
    QTest::newRow("no units") << qint64(1000) << DurationUnits() << 2 << QString();
    QTest::newRow("hours past a day without days") << qint64(26 * 3600000LL) << hms << 2 << "26 h";
    QTest::newRow("days and hours") << qint64(26 * 3600000LL + 1000) << (hms | DurationUnit::Day) << -1
                                    << "1 d 2 h 1 sec";
    QTest::newRow("milliseconds") << qint64(1005) << (DurationUnit::Second | DurationUnit::Millisecond) << 2
                                  << "1 sec 5 msec";
    QTest::newRow("below the only unit") << qint64(999) << DurationUnits(DurationUnit::Second) << 1 << "0 sec";
}

void tst_DateTimeTexts::durationToString()
{
    QFETCH(qint64, ms);
    QFETCH(DurationUnits, units);
    QFETCH(int, maxParts);
    QFETCH(QString, text);
    QCOMPARE(::durationToString(Duration(ms), units, maxParts, durationUnitToShortUIString), text);
}

void tst_DateTimeTexts::dynamicDuration_data()
{
    QTest::addColumn<qint64>("ms");
    QTest::addColumn<DurationUnit>("paddedFrom");
    QTest::addColumn<bool>("withMilliseconds");
    QTest::addColumn<QString>("text");
    QTest::newRow("call timer, minute") << qint64(65000) << DurationUnit::Minute << false << "01:05";
    QTest::newRow("call timer, hour") << qint64(3723000) << DurationUnit::Minute << false << "1:02:03";
    QTest::newRow("no days field") << qint64(26 * 3600000LL) << DurationUnit::Minute << false << "26:00:00";
    QTest::newRow("padded from second") << qint64(65000) << DurationUnit::Second << false << "1:05";
    QTest::newRow("padded from hour") << qint64(3723000) << DurationUnit::Hour << false << "01:02:03";
    QTest::newRow("zero, minute") << qint64(0) << DurationUnit::Minute << false << "00:00";
    QTest::newRow("zero, second") << qint64(0) << DurationUnit::Second << false << "0:00";
    QTest::newRow("milliseconds") << qint64(65500) << DurationUnit::Minute << true << "01:05.500";
    QTest::newRow("milliseconds padded") << qint64(65007) << DurationUnit::Minute << true << "01:05.007";
    QTest::newRow("negative") << qint64(-5) << DurationUnit::Minute << false << QString();
}

void tst_DateTimeTexts::dynamicDuration()
{
    QFETCH(qint64, ms);
    QFETCH(DurationUnit, paddedFrom);
    QFETCH(bool, withMilliseconds);
    QFETCH(QString, text);
    const DurationUnits options = withMilliseconds ? DurationUnits(DurationUnit::Millisecond) : DurationUnits();
    QCOMPARE(dynamicDurationToString(Duration(ms), paddedFrom, options), text);
}

void tst_DateTimeTexts::relativeDates()
{
    const QLocale system = QLocale::system();
    const QDate reference(2026, 3, 10);
    QCOMPARE(Custom::toString(reference, reference, QLocale::LongFormat), QStringLiteral("Today"));
    QCOMPARE(Custom::toString(reference.addDays(1), reference, QLocale::LongFormat), QStringLiteral("Tomorrow"));
    QCOMPARE(Custom::toString(reference.addDays(-1), reference, QLocale::LongFormat), QStringLiteral("Yesterday"));
    QCOMPARE(Custom::toString(reference.addDays(2), reference, QLocale::ShortFormat),
             system.toString(reference.addDays(2), QLocale::ShortFormat));
    QCOMPARE(Custom::toString(reference.addDays(-2), reference, QLocale::LongFormat),
             system.toString(reference.addDays(-2), QLocale::LongFormat));
    // A missing date is no day at all, neither today nor any other.
    QCOMPARE(Custom::toString(QDate(), reference, QLocale::ShortFormat), QString());
    QCOMPARE(Custom::toString(QDate(), QLocale::ShortFormat), QString());
    QCOMPARE(Custom::toShortString(QDateTime()), QString());
    QCOMPARE(Custom::toString(reference, QDate(), QLocale::ShortFormat), system.toString(reference, QLocale::ShortFormat));
    // Across a month end.
    QCOMPARE(Custom::toString(QDate(2026, 3, 31), QDate(2026, 4, 1), QLocale::ShortFormat), QStringLiteral("Yesterday"));

    const QDate today = QDate::currentDate();
    QCOMPARE(Custom::toString(today, QLocale::ShortFormat), QStringLiteral("Today"));
    QCOMPARE(Custom::toString(today.addDays(-1), QLocale::ShortFormat), QStringLiteral("Yesterday"));
    QCOMPARE(Custom::toString(today.addDays(5), QLocale::ShortFormat),
             system.toString(today.addDays(5), QLocale::ShortFormat));
}

void tst_DateTimeTexts::dateTimes()
{
    const QLocale system = QLocale::system();
    const QTime time(10, 15, 30);
    QCOMPARE(DateTimeConversion::toString(time, QLocale::ShortFormat), system.toString(time, QLocale::ShortFormat));

    const QDateTime yesterday(QDate::currentDate().addDays(-1), time);
    const long seconds = long(yesterday.toSecsSinceEpoch());
    QCOMPARE(DateTimeConversion::toTimeString(seconds, QLocale::ShortFormat), system.toString(time, QLocale::ShortFormat));
    QCOMPARE(Custom::toString(seconds, QLocale::ShortFormat),
             QStringLiteral("Yesterday at ") + system.toString(time, QLocale::ShortFormat));
    QCOMPARE(Custom::toString(yesterday, QStringLiteral(", "), QLocale::LongFormat),
             QStringLiteral("Yesterday, ") + system.toString(time, QLocale::LongFormat));

    const QDateTime older(QDate(2020, 2, 29), time);
    QCOMPARE(Custom::toString(long(older.toSecsSinceEpoch()), QLocale::ShortFormat),
             system.toString(older.date(), QLocale::ShortFormat) + " at " + system.toString(time, QLocale::ShortFormat));
}

void tst_DateTimeTexts::shortString()
{
    const QLocale system = QLocale::system();
    const QDateTime now = QDateTime::currentDateTime();
    const QDateTime todayMoment(now.date(), QTime(0, 0, 1));
    QCOMPARE(Custom::toShortString(todayMoment), system.toString(todayMoment.time(), QLocale::ShortFormat));
    QVERIFY(!Custom::toShortString(todayMoment).contains("Today"));
    QCOMPARE(Custom::toShortString(todayMoment.addDays(-1)), QStringLiteral("Yesterday"));
    QCOMPARE(Custom::toShortString(todayMoment.addDays(1)), QStringLiteral("Tomorrow"));
    const QDateTime older = todayMoment.addDays(-30);
    QCOMPARE(Custom::toShortString(older), system.toString(older.date(), QLocale::ShortFormat));
}

VESTO_TEST_GUILESS_MAIN(tst_DateTimeTexts)
#include "tst_datetimetexts.moc"
