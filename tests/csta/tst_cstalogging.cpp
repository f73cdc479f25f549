#include "support/testmain.h"

#include "csta/support/logger.h"
#include "csta/support/logmasking.h"

#include <QFile>
#include <QTemporaryDir>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

// Collects every message the library hands to its logger.
class RecordingLogger : public LogBase
{
public:
    LogBase &operator<<(const std::string &text) override
    {
        messages.push_back(text);
        return *this;
    }
    std::vector<std::string> messages;
};

class LoggerInstaller
{
public:
    explicit LoggerInstaller(LogBase *logger) : m_old(GLogger) { GLogger = logger; }
    ~LoggerInstaller() { GLogger = m_old; }

private:
    LogBase *m_old;
};

QByteArray q(const std::string &s) { return QByteArray::fromStdString(s); }

} // namespace

// The library's logger, the message builder and the masking of secrets in the
// documents that the connector logs.
class TestCstaLogging : public QObject
{
    Q_OBJECT

private slots:
    void builderHandsTextToLogger()
    {
        RecordingLogger logger;
        LoggerInstaller installed(&logger);
        MsgBuilder(LOG_ERROR) << "Parsed addr: " << "pbx.example" << ", port: " << 8070;
        QCOMPARE(logger.messages.size(), size_t(1));
        QCOMPARE(q(logger.messages[0]), QByteArray("Parsed addr: pbx.example, port: 8070"));
    }

    void longMessageIsCut()
    {
        RecordingLogger logger;
        LoggerInstaller installed(&logger);
        MsgBuilder(LOG_INFO) << std::string(40000, 'x');
        QCOMPARE(logger.messages.at(0).size(), size_t(30720));
    }

    void zeroByteEndsMessage()
    {
        RecordingLogger logger;
        LoggerInstaller installed(&logger);
        MsgBuilder(LOG_INFO) << std::string("before\0after", 12);
        QCOMPARE(q(logger.messages.at(0)), QByteArray("before"));
    }

    void noLoggerDropsMessages()
    {
        LoggerInstaller installed(nullptr);
        MsgBuilder(LOG_INFO) << "nobody listens"; // must not crash
        QVERIFY(GLogger == nullptr);
    }

    void levelNames_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<QByteArray>("name");
        QTest::newRow("debug") << 0 << QByteArray("DEBUG");
        QTest::newRow("info") << 1 << QByteArray("INFO ");
        QTest::newRow("warning") << 2 << QByteArray("WARN ");
        QTest::newRow("error") << 3 << QByteArray("ERROR");
        QTest::newRow("unknown") << 7 << QByteArray("INFO ");
    }

    void levelNames()
    {
        QFETCH(int, level);
        QFETCH(QByteArray, name);
        QCOMPARE(q(getLogLevel(static_cast<__LogLevel>(level))), name);
    }

    void fileLoggerWritesWholeLinesFromManyThreads()
    {
        QTemporaryDir dir;
        const QByteArray path = QFile::encodeName(dir.filePath("csta.log"));
        {
            LogImpl impl(path.constData());
            LoggerInstaller installed(&impl);
            std::vector<std::thread> threads;
            for (int t = 0; t < 4; ++t)
                threads.emplace_back([t] {
                    for (int i = 0; i < 200; ++i)
                        MsgBuilder(LOG_ERROR) << "thread " << t << " line " << i << " " << std::string(100, 'a' + t);
                });
            for (auto &thread : threads)
                thread.join();
        }
        QFile file(QString::fromLocal8Bit(path));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QList<QByteArray> lines = file.readAll().split('\n');
        QCOMPARE(lines.size(), 801); // 800 lines and the empty text after the last line end
        for (int i = 0; i < 800; ++i) {
            const QByteArray &line = lines.at(i);
            // Every line shows "INFO " whatever level the builder had.
            QVERIFY2(line.startsWith('[') && line.contains("] INFO  - thread "), line.constData());
            const char c = line.at(line.size() - 1);
            QVERIFY(line.endsWith(QByteArray(100, c)));
        }
    }

    void fileLoggerAppendsAndSurvivesUnwritablePath()
    {
        QTemporaryDir dir;
        const QByteArray path = QFile::encodeName(dir.filePath("append.log"));
        {
            QFile file(QString::fromLocal8Bit(path));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("earlier\n");
        }
        {
            LogImpl impl(path.constData());
            impl << "later";
        }
        QFile file(QString::fromLocal8Bit(path));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray content = file.readAll();
        QVERIFY(content.startsWith("earlier\n["));
        QVERIFY(content.endsWith("INFO  - later\n"));

        {
            LogImpl broken(QFile::encodeName(dir.filePath("missing/folder/x.log")).constData());
            broken << "dropped"; // no crash, no report
        }
        {
            // One file logger at a time: the next is made after the last is gone.
            LogImpl noFile(nullptr);
            noFile << "dropped";
        }
    }

    void fileLoggersOneAtATime()
    {
        QTemporaryDir dir;
        const std::string path = QFile::encodeName(dir.filePath("slot.log")).toStdString();
        // A second file logger made on the thread that holds the first must
        // not wait for itself.
        std::atomic<bool> nestedDone {false};
        std::thread nested([&] {
            LogImpl outer(path.c_str());
            LogImpl inner(path.c_str());
            inner << "inner";
            outer << "outer";
            nestedDone = true;
        });
        QTRY_VERIFY_WITH_TIMEOUT(nestedDone.load(), 5000);
        nested.join();

        // A file logger destroyed on another thread than the one that made it
        // frees the slot; a logger of a third thread waits for that and then runs.
        std::unique_ptr<LogImpl> first;
        std::atomic<bool> made {false};
        std::thread maker([&] {
            first.reset(new LogImpl(path.c_str()));
            made = true;
        });
        maker.join();
        QVERIFY(made.load());
        std::atomic<bool> secondDone {false};
        std::thread waiter([&] {
            LogImpl second(path.c_str());
            second << "second";
            secondDone = true;
        });
        *first << "first";
        first.reset();
        QTRY_VERIFY_WITH_TIMEOUT(secondDone.load(), 5000);
        waiter.join();

        QFile file(QString::fromStdString(path));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray content = file.readAll();
        QCOMPARE(content.count('\n'), 4);
        QVERIFY(content.indexOf("INFO  - first") < content.indexOf("INFO  - second"));
    }

    void requestMasking_data()
    {
        QTest::addColumn<QByteArray>("document");
        QTest::addColumn<QByteArray>("masked");
        QTest::newRow("login password")
            << QByteArray("<loginRequest type=\"User\"><userName>bob</userName><pwd>secret</pwd></loginRequest>")
            << QByteArray("<loginRequest type=\"User\"><userName>bob</userName><pwd>******</pwd></loginRequest>");
        QTest::newRow("empty and self-closing pwd stay")
            << QByteArray("<loginRequest><pwd></pwd><pwd/></loginRequest>")
            << QByteArray("<loginRequest><pwd></pwd><pwd/></loginRequest>");
        QTest::newRow("login with web token and trusted device")
            << QByteArray("<loginRequest  type=\"User\" webToken=\"tok123\" trustedDeviceId='dev9'><userName>bob</userName></loginRequest>")
            << QByteArray("<loginRequest  type=\"User\" webToken=\"******\" trustedDeviceId='****'><userName>bob</userName></loginRequest>");
        QTest::newRow("login leaves other password elements")
            << QByteArray("<loginRequest><pwd>ab</pwd><password>visible</password></loginRequest>")
            << QByteArray("<loginRequest><pwd>**</pwd><password>visible</password></loginRequest>");
        QTest::newRow("change password, every occurrence")
            << QByteArray("<ChangePassword><old>one</old><new>two2</new><old>three</old></ChangePassword>")
            << QByteArray("<ChangePassword><old>***</old><new>****</new><old>*****</old></ChangePassword>");
        QTest::newRow("validate password")
            << QByteArray("<ValidatePassword><password>p@ss</password></ValidatePassword>")
            << QByteArray("<ValidatePassword><password>****</password></ValidatePassword>");
        QTest::newRow("two-byte character gives two asterisks")
            << QByteArray("<loginRequest><pwd>\xc3\xa9x</pwd></loginRequest>")
            << QByteArray("<loginRequest><pwd>***</pwd></loginRequest>");
        QTest::newRow("unclosed value stays")
            << QByteArray("<loginRequest><pwd>secret")
            << QByteArray("<loginRequest><pwd>secret");
        QTest::newRow("no secrets") << QByteArray("<MakeCall><callingDevice>100</callingDevice></MakeCall>")
                                    << QByteArray("<MakeCall><callingDevice>100</callingDevice></MakeCall>");
    }

    void requestMasking()
    {
        QFETCH(QByteArray, document);
        QFETCH(QByteArray, masked);
        QCOMPARE(q(obfuscateXmlRequest(document.toStdString())), masked);
    }

    void responseMasking_data()
    {
        QTest::addColumn<QByteArray>("document");
        QTest::addColumn<QByteArray>("masked");
        QTest::newRow("login answer, both quote styles")
            << QByteArray("<loginResponce Code=\"0\" kivClientEncKey=\"abcd\" softPhonePwd='sp1' ctiToken=\"c\">ok</loginResponce>")
            << QByteArray("<loginResponce Code=\"0\" kivClientEncKey=\"****\" softPhonePwd='***' ctiToken=\"*\">ok</loginResponce>");
        QTest::newRow("web session token of a login answer")
            << QByteArray("<loginResponce Code=\"0\" wwwUuid=\"f00d\" ext=\"201\">ok</loginResponce>")
            << QByteArray("<loginResponce Code=\"0\" wwwUuid=\"****\" ext=\"201\">ok</loginResponce>");
        QTest::newRow("multi-factor event token")
            << QByteArray("<loginMFAEvent Code=\"50\" authSessionToken=\"s3ss\"/>")
            << QByteArray("<loginMFAEvent Code=\"50\" authSessionToken=\"****\"/>");
        QTest::newRow("web session token of a login")
            << QByteArray("<loginResponce Code=\"0\" wwwUuid=\"tok1\" ext=\"201\">ok</loginResponce>")
            << QByteArray("<loginResponce Code=\"0\" wwwUuid=\"****\" ext=\"201\">ok</loginResponce>");
        QTest::newRow("web token answer")
            << QByteArray("<?xml version=\"1.0\"?><GetWebTokenResponse>w3b</GetWebTokenResponse>")
            << QByteArray("<?xml version=\"1.0\"?><GetWebTokenResponse>***</GetWebTokenResponse>");
        QTest::newRow("media gateway token in an event")
            << QByteArray("<VideoRoomCreatedEvent><janusIp>1.2.3.4</janusIp><janusToken>jt</janusToken></VideoRoomCreatedEvent>")
            << QByteArray("<VideoRoomCreatedEvent><janusIp>1.2.3.4</janusIp><janusToken>**</janusToken></VideoRoomCreatedEvent>");
        QTest::newRow("similar names stay")
            << QByteArray("<x mykivClientEncKey=\"a\" kivClientEncKeyX=\"b\"/>")
            << QByteArray("<x mykivClientEncKey=\"a\" kivClientEncKeyX=\"b\"/>");
    }

    void responseMasking()
    {
        QFETCH(QByteArray, document);
        QFETCH(QByteArray, masked);
        QCOMPARE(q(obfuscateXmlResponse(document.toStdString())), masked);
    }
};

VESTO_TEST_GUILESS_MAIN(TestCstaLogging)
#include "tst_cstalogging.moc"
