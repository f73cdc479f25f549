#include "core/jsontools.h"
#include "core/regularexpressiontools.h"
#include "core/remainingtimer.h"
#include "core/stdtypesregistration.h"
#include "core/stringlisttools.h"
#include "core/threadtools.h"

#include "support/testmain.h"

#include <QJsonDocument>
#include <QThread>

#include <ctime>

using namespace std::chrono_literals;
using std::chrono::milliseconds;

class tst_SmallTools : public QObject
{
    Q_OBJECT

private slots:
    void json();
    void insertValidString();
    void joinList_data();
    void joinList();
    void mainThread();
    void regularExpressions();
    void stdTypes();
    void timerCountsDown();
    void timerWithoutInterval();
    void timerZeroTimeoutDoesNothing();
    void timerSettersStopWithoutSignal();
    void timerStopAndRestart();
};

namespace {

// Records the reported remaining times.
struct TimerRecorder
{
    explicit TimerRecorder(RemainingTimer &timer)
    {
        QObject::connect(&timer, &RemainingTimer::remainingTimeChanged,
                         [this](milliseconds ms) { values << qint64(ms.count()); });
    }
    QList<qint64> values;
};

} // namespace

void tst_SmallTools::json()
{
    QJsonObject object{{"command", "cli_test"}, {"n", 3}};
    const QByteArray compact = JSONTools::toCompactJSON(object);
    QCOMPARE(compact, QByteArray(R"({"command":"cli_test","n":3})"));
    const QByteArray indented = JSONTools::toJSON(object);
    QVERIFY(indented.contains('\n'));
    QCOMPARE(QJsonDocument::fromJson(indented).object(), object);
}

void tst_SmallTools::insertValidString()
{
    QJsonObject object{{"name", "old"}};
    JSONTools::insertValidString(object, QStringLiteral("name"), QString());
    QCOMPARE(object.value("name").toString(), QStringLiteral("old"));
    JSONTools::insertValidString(object, QLatin1String("note"), QString());
    QVERIFY(!object.contains("note"));
    JSONTools::insertValidString(object, QStringView(u"name"), QStringLiteral("new"));
    QCOMPARE(object.value("name").toString(), QStringLiteral("new"));
    JSONTools::insertValidString(object, QLatin1String("note"), QStringLiteral("x"));
    QCOMPARE(object.value("note").toString(), QStringLiteral("x"));
}

void tst_SmallTools::joinList_data()
{
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("expected");
    QTest::newRow("skips empty parts") << StringListTools::joinList({QString(), "a", QString(), "b"}, "/")
                                       << "a/b";
    QTest::newRow("only empty") << StringListTools::joinList({QString(), QString()}, "/") << QString();
    QTest::newRow("nothing") << StringListTools::joinList({}, ", ") << QString();
    QTest::newRow("one") << StringListTools::joinList({"a"}, ", ") << "a";
    QTest::newRow("long separator") << StringListTools::joinList({"a", "b", "", "c"}, ", ") << "a, b, c";
    QTest::newRow("char separator") << StringListTools::joinList({"", "x", "y", ""}, QChar('-')) << "x-y";
}

void tst_SmallTools::joinList()
{
    QFETCH(QString, result);
    QFETCH(QString, expected);
    QCOMPARE(result, expected);
}

void tst_SmallTools::mainThread()
{
    QVERIFY(ThreadTools::isMainThread());
    QVERIFY(ThreadTools::isMainThread(QThread::currentThread()));
    QVERIFY(!ThreadTools::isMainThread(nullptr));
    bool inWorker = true;
    QThread *worker = QThread::create([&] { inWorker = ThreadTools::isMainThread(); });
    worker->start();
    QVERIFY(worker->wait(5000));
    QVERIFY(!ThreadTools::isMainThread(worker));
    delete worker;
    QVERIFY(!inWorker);
}

void tst_SmallTools::regularExpressions()
{
    using V = RegularExpressionTools::Values;
    QVERIFY(V::None.match("").hasMatch());
    QVERIFY(!V::None.match("a").hasMatch());
    QVERIFY(V::Digit.match("a1").hasMatch());
    QCOMPARE(V::DigitOneAndMore.match("ab123c").captured(), QStringLiteral("123"));
    QVERIFY(V::DigitOrNone.match("abc").hasMatch());
    QVERIFY(!V::NonDigit.match("123").hasMatch());
    QCOMPARE(QStringLiteral("a  b\tc").split(V::WhitespaceOneAndMore), QStringList({"a", "b", "c"}));
    QVERIFY(!V::NotEmpty.match("").hasMatch());
    QVERIFY(V::NotEmpty.match("x").hasMatch());
}

void tst_SmallTools::stdTypes()
{
    StdTypesRegistration registration;
    QCOMPARE(QMetaType::type("time_t"), int(QMetaType::Long));
    QCOMPARE(QMetaType::type("std::time_t"), int(QMetaType::Long));
}

void tst_SmallTools::timerCountsDown()
{
    RemainingTimer timer;
    timer.setInterval(40ms);
    TimerRecorder recorder(timer);
    timer.start(100ms);
    QVERIFY(timer.isActive());
    QCOMPARE(timer.remaining(), 100ms);
    QCOMPARE(recorder.values, QList<qint64>({100}));
    QTRY_COMPARE(recorder.values, QList<qint64>({100, 60, 20, 0}));
    QVERIFY(!timer.isActive());
    QCOMPARE(timer.remaining(), 0ms);
}

void tst_SmallTools::timerWithoutInterval()
{
    RemainingTimer timer;
    timer.setInterval(0ms);
    TimerRecorder recorder(timer);
    timer.start(30ms);
    QCOMPARE(recorder.values, QList<qint64>({30}));
    QTRY_COMPARE(recorder.values, QList<qint64>({30, 0}));
    QVERIFY(!timer.isActive());

    // An interval not below the timeout gives one tick at the end too.
    RemainingTimer longInterval;
    longInterval.setInterval(500ms);
    TimerRecorder recorder2(longInterval);
    longInterval.start(20ms);
    QTRY_COMPARE(recorder2.values, QList<qint64>({20, 0}));
}

void tst_SmallTools::timerZeroTimeoutDoesNothing()
{
    RemainingTimer timer;
    TimerRecorder recorder(timer);
    timer.start(0ms);
    QVERIFY(!timer.isActive());
    timer.start(-5ms);
    QVERIFY(!timer.isActive());
    QCOMPARE(timer.timeout(), 0ms);
    QCoreApplication::processEvents();
    QVERIFY(recorder.values.isEmpty());
}

void tst_SmallTools::timerSettersStopWithoutSignal()
{
    RemainingTimer timer;
    timer.setInterval(10ms);
    TimerRecorder recorder(timer);
    timer.start(10000ms);
    QCOMPARE(recorder.values.size(), 1);

    timer.setInterval(10ms); // unchanged: keeps running
    QVERIFY(timer.isActive());
    timer.setInterval(20ms);
    QVERIFY(!timer.isActive());
    QCOMPARE(timer.remaining(), 0ms);
    QCOMPARE(recorder.values.size(), 1);

    timer.start();
    QVERIFY(timer.isActive());
    timer.setTimeout(-1ms);
    QVERIFY(!timer.isActive());
    QCOMPARE(timer.timeout(), 0ms);
    QCOMPARE(recorder.values.size(), 2);
}

void tst_SmallTools::timerStopAndRestart()
{
    RemainingTimer timer;
    timer.setInterval(5ms);
    timer.setTimerType(Qt::PreciseTimer);
    TimerRecorder recorder(timer);
    timer.start(10000ms);
    timer.stop();
    QVERIFY(!timer.isActive());
    QCOMPARE(timer.remaining(), 0ms);
    timer.start(12ms);
    QTRY_COMPARE(recorder.values.last(), qint64(0));
    QCOMPARE(recorder.values, QList<qint64>({10000, 12, 7, 2, 0}));
}

VESTO_TEST_GUILESS_MAIN(tst_SmallTools)
#include "tst_smalltools.moc"
