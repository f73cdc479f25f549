// Logging: the line format, rotation at the size limit with five backups,
// switching between the application log and a user log with its enabled
// setting, lines of many threads, safe file names and the log archive.

#include "app/base/config/applicationconfiguration.h"
#include "app/base/log/loghandler.h"
#include "app/base/log/logtools.h"
#include "app/base/settings/settings.h"
#include "storage/localdatapaths.h"

#include "support/testmain.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtConcurrent>
#include <QtGui/private/qzipreader_p.h>
#include <QtTest>

namespace {

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
}

void writeSized(const QString &path, qint64 size)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QVERIFY(file.resize(size));
}

void log(LogHandler &handler, QtMsgType type, const QString &text)
{
    handler.write(type, QMessageLogContext(), text);
}

LogCtx context(const QString &path, bool newLog = false, std::function<bool()> enabled = [] { return true; })
{
    return LogCtxBuilder().setFilePath(path).setNewLog(newLog).setEnabledSetting(std::move(enabled)).build();
}

} // namespace

class TestLogging : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void lineFormat_data();
    void lineFormat();
    void rotatesAtTheLimit();
    void backupChain_data();
    void backupChain();
    void oversizedLogRotatesBeforeFirstLine();
    void fileNames_data();
    void fileNames();
    void disabledLogWritesNothing();
    void enabledTestThatLogsDoesNotDeadlock();
    void linesOfManyThreadsStayWhole();
    void applicationAndUserLogs();
    void archive();
    void initLoggingInstallsOnce();

private:
    QTemporaryDir m_dir;
    QString path(const QString &name) const { return m_dir.filePath(name); }
};

void TestLogging::initTestCase()
{
    QCoreApplication::setOrganizationName(QStringLiteral("Corvale"));
    QCoreApplication::setApplicationName(QStringLiteral("vesto"));
    QVERIFY(m_dir.isValid());
}

void TestLogging::init()
{
    QDir dir(m_dir.path());
    for (const QString &name : dir.entryList(QDir::Files))
        dir.remove(name);
}

void TestLogging::lineFormat_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("level");
    QTest::newRow("debug") << int(QtDebugMsg) << "2";
    QTest::newRow("warning") << int(QtWarningMsg) << "1";
    QTest::newRow("critical") << int(QtCriticalMsg) << "0";
    QTest::newRow("info") << int(QtInfoMsg) << "0";
    QTest::newRow("fatal") << int(QtFatalMsg) << "0";
}

void TestLogging::lineFormat()
{
    QFETCH(int, type);
    QFETCH(QString, level);

    LogHandler handler;
    handler.setContext(context(path("line.xolog")));
    log(handler, QtMsgType(type), QStringLiteral("Class::method: name(%1) \u00e4"));
    const QString line = QString::fromUtf8(readAll(path("line.xolog")));
    // The text is written unchanged, its "%1" included.
    const QRegularExpression form(QLatin1Char('^') + level
                                  + QStringLiteral(" \\[\\S+ \\d\\d \\d\\d:\\d\\d:\\d\\d\\.\\d{3}\\] "
                                                   "Class::method: name\\(%1\\) \u00e4\\n$"));
    QVERIFY2(form.match(line).hasMatch(), qPrintable(line));
}

void TestLogging::rotatesAtTheLimit()
{
    const QString file = path("big.xolog");
    LogHandler handler;
    handler.setContext(context(file));
    log(handler, QtDebugMsg, QStringLiteral("x"));
    const qint64 lineSize = QFileInfo(file).size();

    // A line that ends one byte short of the limit keeps the file.
    handler.setContext(context(path("other.xolog")));
    writeSized(file, LogHandler::MaxFileSize - 1 - lineSize);
    handler.setContext(context(file));
    log(handler, QtDebugMsg, QStringLiteral("x"));
    QCOMPARE(QFileInfo(file).size(), LogHandler::MaxFileSize - 1);
    QVERIFY(!QFile::exists(path("big.1.xolog")));

    // The next one reaches it: the file moves to backup 1 and a fresh one
    // starts.
    log(handler, QtDebugMsg, QStringLiteral("x"));
    QVERIFY(QFile::exists(path("big.1.xolog")));
    QVERIFY(readAll(path("big.1.xolog")).endsWith("] x\nLog limits exceeded, continue with new file\n"));
    QCOMPARE(QFileInfo(file).size(), qint64(0));
    log(handler, QtWarningMsg, QStringLiteral("after"));
    QVERIFY(readAll(file).startsWith("1 ["));
}

void TestLogging::backupChain_data()
{
    QTest::addColumn<QList<int>>("present");
    QTest::addColumn<QStringList>("expected"); // content of index 0..5 after rotation; "-" missing

    QTest::newRow("full chain") << QList<int>{0, 1, 2, 3, 4, 5}
                                << QStringList{"", "f0", "f1", "f2", "f3", "f4"};
    QTest::newRow("gap stops the chain") << QList<int>{0, 1, 3} << QStringList{"", "f0", "f1", "f3", "-", "-"};
    QTest::newRow("current only") << QList<int>{0} << QStringList{"", "f0", "-", "-", "-", "-"};
}

void TestLogging::backupChain()
{
    QFETCH(QList<int>, present);
    QFETCH(QStringList, expected);

    const LogCtx ctx = context(path("vesto.xolog"), true);
    const QStringList names = LogHandler::makeLogFileNames(ctx);
    QCOMPARE(names.size(), 6);
    QCOMPARE(QFileInfo(names.at(5)).fileName(), QStringLiteral("vesto.5.xolog"));
    for (int index : present)
        writeFile(names.at(index), "f" + QByteArray::number(index));

    LogHandler handler;
    handler.setContext(ctx); // a fresh log: rotates first
    for (int index = 0; index < 6; ++index) {
        if (expected.at(index) == QLatin1String("-"))
            QVERIFY2(!QFile::exists(names.at(index)), qPrintable(names.at(index)));
        else
            QCOMPARE(QString::fromLatin1(readAll(names.at(index))), expected.at(index));
    }
}

void TestLogging::oversizedLogRotatesBeforeFirstLine()
{
    const QString file = path("vesto.xolog");
    writeSized(file, LogHandler::MaxFileSize);
    LogHandler handler;
    handler.setContext(context(file, false));
    QCOMPARE(QFileInfo(path("vesto.1.xolog")).size(), LogHandler::MaxFileSize);
    QCOMPARE(QFileInfo(file).size(), qint64(0));

    // An ordinary one is appended to.
    log(handler, QtInfoMsg, QStringLiteral("one"));
    handler.setContext(context(path("other.xolog")));
    handler.setContext(context(file, false));
    log(handler, QtInfoMsg, QStringLiteral("two"));
    QCOMPARE(readAll(file).count('\n'), 3); // one, "Continue log in", two
    QVERIFY(LogHandler::makeLogFileNames(LogCtx()).isEmpty());
}

void TestLogging::fileNames_data()
{
    QTest::addColumn<QString>("login");
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("name");

    QTest::newRow("ordinary") << "user1" << "pbx1" << "vesto_user1_pbx1.xolog";
    QTest::newRow("dotted host") << "a.b" << "pbx.example.com" << "vesto_a.b_pbx.example.com.xolog";
    QTest::newRow("no host") << "user1" << "" << "vesto.xolog";
    QTest::newRow("separators") << "../../evil" << "h\\x" << "vesto_..%2F..%2Fevil_h%5Cx.xolog";
}

void TestLogging::fileNames()
{
    QFETCH(QString, login);
    QFETCH(QString, host);
    QFETCH(QString, name);

    const LogProfileKey key{login, host};
    QCOMPARE(LogTools::getFileName(key), name);
    const QString filePath = LogTools::getFilePathWithEnsuredDirectory(key);
    QCOMPARE(QFileInfo(filePath).absolutePath(), QFileInfo(LocalDataPaths::path(LocalDataLocation::Logs)).absoluteFilePath());
    QVERIFY(QFileInfo(LocalDataPaths::path(LocalDataLocation::Logs)).isDir());
    if (key.isValid())
        QCOMPARE(QFileInfo(userLogFileNames(key).at(2)).fileName(), QString(name).replace(".xolog", ".2.xolog"));
}

void TestLogging::disabledLogWritesNothing()
{
    bool enabled = false;
    LogHandler handler;
    handler.setContext(context(path("app.xolog")));
    log(handler, QtInfoMsg, QStringLiteral("before"));
    writeFile(path("user.xolog"), "previous login\n");

    handler.setContext(context(path("user.xolog"), true, [&] { return enabled; }));
    QVERIFY(readAll(path("app.xolog")).endsWith("Continue log in user.xolog\n"));
    log(handler, QtInfoMsg, QStringLiteral("dropped"));
    QVERIFY(!handler.isEnabled());
    QCOMPARE(readAll(path("user.xolog")), QByteArray("previous login\n"));
    QVERIFY(!readAll(path("app.xolog")).contains("dropped"));

    // Enabled during the login: the previous user log goes to backup 1.
    enabled = true;
    handler.applySettingsChanges();
    log(handler, QtInfoMsg, QStringLiteral("first"));
    QCOMPARE(readAll(path("user.1.xolog")), QByteArray("previous login\n"));

    // Off and on again appends.
    enabled = false;
    handler.applySettingsChanges();
    log(handler, QtInfoMsg, QStringLiteral("dropped too"));
    enabled = true;
    handler.applySettingsChanges();
    log(handler, QtInfoMsg, QStringLiteral("second"));
    const QByteArray user = readAll(path("user.xolog"));
    QCOMPARE(user.count('\n'), 2);
    QVERIFY(user.contains("first") && user.contains("second") && !user.contains("dropped"));
    QVERIFY(!QFile::exists(path("user.2.xolog")));
}

void TestLogging::enabledTestThatLogsDoesNotDeadlock()
{
    LogHandler handler;
    bool enabled = true;
    handler.setContext(context(path("loud.xolog"), false, [&] {
        handler.write(QtWarningMsg, QMessageLogContext(), QStringLiteral("from the enabled test"));
        return enabled;
    }));
    enabled = false;
    QFuture<void> done = QtConcurrent::run([&] { handler.applySettingsChanges(); });
    QTRY_VERIFY_WITH_TIMEOUT(done.isFinished(), 5000);
    QVERIFY(!readAll(path("loud.xolog")).contains("from the enabled test"));
}

void TestLogging::linesOfManyThreadsStayWhole()
{
    LogHandler handler;
    handler.setContext(context(path("threads.xolog")));
    const int threads = 6;
    const int lines = 300;
    QVector<QFuture<void>> futures;
    for (int t = 0; t < threads; ++t) {
        futures << QtConcurrent::run([&handler, t] {
            for (int i = 0; i < lines; ++i)
                log(handler, QtDebugMsg, QStringLiteral("thread %1 line %2 %3").arg(t).arg(i).arg(QString(40, 'x')));
        });
    }
    for (QFuture<void> &future : futures)
        future.waitForFinished();
    const QList<QByteArray> written = readAll(path("threads.xolog")).split('\n');
    QCOMPARE(written.size(), threads * lines + 1);
    const QRegularExpression form(QStringLiteral("^2 \\[[^\\]]+\\] thread \\d line \\d+ x{40}$"));
    for (int i = 0; i < threads * lines; ++i)
        QVERIFY2(form.match(QString::fromUtf8(written.at(i))).hasMatch(), written.at(i).constData());
}

void TestLogging::applicationAndUserLogs()
{
    Settings::setDefaultProfileKey(QStringLiteral("user1/pbx1"));
    ApplicationConfiguration(Settings::ProfileScope).setLoggingEnabled(false);
    const LogProfileKey key{QStringLiteral("user1"), QStringLiteral("pbx1")};

    setApplicationLogCtx();
    LogHandler::instance().write(QtInfoMsg, QMessageLogContext(), QStringLiteral("started"));
    QCOMPARE(currentLogDirectory(), QFileInfo(LocalDataPaths::path(LocalDataLocation::Logs)).absoluteFilePath());
    QVERIFY(isCurrentLogEnabled());

    setUserLogCtx(key);
    QVERIFY(!isCurrentLogEnabled());
    LogHandler::instance().write(QtInfoMsg, QMessageLogContext(), QStringLiteral("hidden"));
    ApplicationConfiguration(Settings::ProfileScope).setLoggingEnabled(true);
    updateLogState();
    QVERIFY(isCurrentLogEnabled());
    LogHandler::instance().write(QtInfoMsg, QMessageLogContext(), QStringLiteral("shown"));
    setApplicationLogCtx();

    const QByteArray application = readAll(applicationLogFileNames().first());
    QVERIFY(application.contains("started"));
    QVERIFY(application.contains("Continue log in vesto_user1_pbx1.xolog\n"));
    QVERIFY(!application.contains("hidden"));
    const QByteArray user = readAll(userLogFileNames(key).first());
    QVERIFY(user.contains("shown"));
    QVERIFY(!user.contains("hidden"));
    QVERIFY(user.endsWith("Continue log in vesto.xolog\n"));
}

void TestLogging::archive()
{
    QTest::ignoreMessage(QtWarningMsg, "LogTools::archiveLogs: invalid profile key");
    QVERIFY(LogTools::archiveLogs(LogProfileKey{QStringLiteral("user1"), QString()}).isEmpty());

    // Only the files that exist, in order, under one folder.
    QDir logs(LocalDataPaths::path(LocalDataLocation::Logs));
    for (const QString &name : logs.entryList(QDir::Files))
        logs.remove(name);
    QTest::ignoreMessage(QtWarningMsg, "LogTools::archiveLogs: can't archive anything");
    QVERIFY(LogTools::archiveLogs(LogProfileKey{QStringLiteral("user2"), QStringLiteral("pbx2")}).isEmpty());

    const LogProfileKey key{QStringLiteral("user2"), QStringLiteral("pbx2")};
    writeFile(applicationLogFileNames().at(0), "app 0");
    writeFile(applicationLogFileNames().at(1), "app 1");
    writeFile(userLogFileNames(key).at(0), "user 0");
    const QString archivePath = LogTools::archiveLogs(key);
    QCOMPARE(QFileInfo(archivePath).fileName(), QStringLiteral("vesto_logs.zip"));

    QZipReader reader(archivePath);
    QStringList entries;
    for (const QZipReader::FileInfo &info : reader.fileInfoList())
        entries << info.filePath;
    QCOMPARE(entries, (QStringList{"vesto_logs/vesto.xolog", "vesto_logs/vesto.1.xolog",
                                   "vesto_logs/vesto_user2_pbx2.xolog"}));
    QCOMPARE(reader.fileData(QStringLiteral("vesto_logs/vesto_user2_pbx2.xolog")), QByteArray("user 0"));
}

void TestLogging::initLoggingInstallsOnce()
{
    initLogging();
    qInfo("through the handler");
    // A handler installed afterwards stays installed across a second call.
    static QStringList captured;
    const QtMessageHandler ours = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext &, const QString &text) { captured << text; });
    initLogging();
    qInfo("captured");
    qInstallMessageHandler(ours);
    QCOMPARE(captured, QStringList{"captured"});
    qInfo("back");
    qInstallMessageHandler(nullptr);
    const QByteArray application = readAll(applicationLogFileNames().first());
    QVERIFY(application.contains("through the handler"));
    QVERIFY(application.contains("back"));
    QVERIFY(!application.contains("captured"));
}

VESTO_TEST_GUILESS_MAIN(TestLogging)
#include "tst_logging.moc"
