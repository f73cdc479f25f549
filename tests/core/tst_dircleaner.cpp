#include "core/appquitlistener.h"
#include "core/dircleaner.h"
#include "core/dircleanerrecovery.h"

#include "support/testmain.h"

#include <QTemporaryDir>

using namespace std::chrono_literals;
using Launch = AsyncOperationLaunch;

class tst_DirCleaner : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void missingDirectory();
    void synchronousNow();
    void synchronousNextTurn();
    void threadPool();
    void secondCleanWhileRunning();
    void unsupportedLaunch();
    void renameAndClean();
    void renameFails();
    void synchronizeOne();
    void destructionWaits();
    void recoveryOwnership();
    void synchronousOnceQuitting();

private:
    QString makeTree(const QString &name);
    QScopedPointer<QTemporaryDir> m_dir;
};

namespace {

class RecordingRecovery : public DirCleanerRecovery
{
public:
    explicit RecordingRecovery(QStringList *log, bool *destroyed = nullptr)
        : log(log)
        , destroyed(destroyed)
    {
    }
    ~RecordingRecovery() override
    {
        if (destroyed)
            *destroyed = true;
    }
    void recover() const override { *log << "recover"; }
    void aboutToBeCleaned(const QString &path) override { *log << "about:" + QFileInfo(path).fileName(); }
    void cleaned(const QString &path) override
    {
        // Recorded with whether the directory is gone by then.
        *log << QStringLiteral("cleaned:%1:%2").arg(QFileInfo(path).fileName(), QDir(path).exists() ? "left" : "gone");
    }
    QStringList *log;
    bool *destroyed;
};

} // namespace

QString tst_DirCleaner::makeTree(const QString &name)
{
    const QString root = m_dir->filePath(name);
    QDir().mkpath(root + "/sub/deeper");
    for (const QString &file : {root + "/a.txt", root + "/sub/b.txt", root + "/sub/deeper/c.bin"}) {
        QFile f(file);
        if (f.open(QIODevice::WriteOnly))
            f.write(QByteArray(1024, 'x'));
    }
    return root;
}

void tst_DirCleaner::init()
{
    m_dir.reset(new QTemporaryDir);
    QVERIFY(m_dir->isValid());
}

void tst_DirCleaner::cleanup()
{
    m_dir.reset();
}

void tst_DirCleaner::missingDirectory()
{
    QStringList log;
    DirCleaner cleaner(new RecordingRecovery(&log));
    const QString missing = m_dir->filePath("missing");
    QTest::ignoreMessage(QtWarningMsg, qPrintable(QStringLiteral("clean: directory(%1) does not exist").arg(missing)));
    QVERIFY(!cleaner.clean(QDir(missing), Launch::Asynchronous, 0ms));
    QVERIFY(log.isEmpty());
}

void tst_DirCleaner::synchronousNow()
{
    QStringList log;
    DirCleaner cleaner(new RecordingRecovery(&log));
    const QString tree = makeTree("now");
    QVERIFY(cleaner.clean(QDir(tree), Launch::Synchronous, -1ms));
    QVERIFY(!QFileInfo::exists(tree));
    QCOMPARE(log, QStringList({"about:now", "cleaned:now:gone"}));

    // Nothing is left in progress: the same path can be cleaned again.
    makeTree("now");
    QVERIFY(cleaner.clean(QDir(tree), Launch::Synchronous, -1ms));
    QCOMPARE(log.size(), 4);
}

void tst_DirCleaner::synchronousNextTurn()
{
    QStringList log;
    DirCleaner cleaner(new RecordingRecovery(&log));
    const QString tree = makeTree("later");
    QVERIFY(cleaner.clean(QDir(tree), Launch::Synchronous, 0ms));
    QVERIFY(QFileInfo::exists(tree)); // not during the call
    QCOMPARE(log, QStringList({"about:later"}));
    QTRY_VERIFY(!QFileInfo::exists(tree));
    QTRY_COMPARE(log, QStringList({"about:later", "cleaned:later:gone"}));
}

void tst_DirCleaner::threadPool()
{
    QStringList log;
    DirCleaner cleaner(new RecordingRecovery(&log));
    const QString tree = makeTree("pool");
    QVERIFY(cleaner.clean(QDir(tree), Launch::Asynchronous, 0ms));
    QTRY_COMPARE(log, QStringList({"about:pool", "cleaned:pool:gone"}));
    QVERIFY(!QFileInfo::exists(tree));

    // The finished removal is forgotten: the same folder made again is
    // removed by the next clean.
    makeTree("pool");
    QVERIFY(cleaner.clean(QDir(tree), Launch::Asynchronous, 0ms));
    QTRY_VERIFY(!QFileInfo::exists(tree));
    QTRY_COMPARE(log.size(), 4);
    QCOMPARE(log.mid(2), QStringList({"about:pool", "cleaned:pool:gone"}));
}

void tst_DirCleaner::secondCleanWhileRunning()
{
    QStringList log;
    DirCleaner cleaner(new RecordingRecovery(&log));
    const QString tree = makeTree("twice");
    QVERIFY(cleaner.clean(QDir(tree), Launch::Asynchronous, 30ms));
    // The same directory under another spelling of its path.
    QVERIFY(cleaner.clean(QDir(m_dir->filePath("./twice/sub/..")), Launch::Asynchronous, 0ms));
    QVERIFY(cleaner.clean(QDir(tree), Launch::Synchronous, -1ms));
    QVERIFY(QFileInfo::exists(tree)); // the waiting removal was not run twice at once
    QTRY_VERIFY(!QFileInfo::exists(tree));
    QTRY_COMPARE(log, QStringList({"about:twice", "cleaned:twice:gone"}));
}

void tst_DirCleaner::unsupportedLaunch()
{
    QStringList log;
    DirCleaner cleaner(new RecordingRecovery(&log));
    const QString tree = makeTree("odd");
    QVERIFY(!cleaner.clean(QDir(tree), Launch(7), -1ms));
    QVERIFY(QFileInfo::exists(tree));
    QCOMPARE(log, QStringList({"about:odd", "cleaned:odd:left"}));

    // Deferred, it ends failed; the recovery is told all the same.
    log.clear();
    QVERIFY(cleaner.clean(QDir(tree), Launch(7), 5ms));
    QTRY_COMPARE(log, QStringList({"about:odd", "cleaned:odd:left"}));
    QVERIFY(QFileInfo::exists(tree));
}

void tst_DirCleaner::renameAndClean()
{
    QStringList log;
    DirCleaner cleaner(new RecordingRecovery(&log));
    const QString tree = makeTree("cache");
    const auto [ok, moved] = cleaner.renameAndClean(QDir(tree), "cache.old", Launch::Asynchronous, 20ms);
    QVERIFY(ok);
    QCOMPARE(moved.absolutePath(), QFileInfo(m_dir->filePath("cache.old")).absoluteFilePath());
    QVERIFY(!QFileInfo::exists(tree)); // the old name is free at once
    QVERIFY(QDir().mkpath(tree));      // and can be used again
    QTRY_VERIFY(!QFileInfo::exists(m_dir->filePath("cache.old")));
    QTRY_COMPARE(log, QStringList({"about:cache.old", "cleaned:cache.old:gone"}));
    QVERIFY(QFileInfo(tree).isDir());
}

void tst_DirCleaner::renameFails()
{
    QStringList log;
    DirCleaner cleaner(new RecordingRecovery(&log));
    const QString tree = makeTree("keep");
    QTest::ignoreMessage(QtWarningMsg,
                         qPrintable(QStringLiteral("renameAndClean: cannot rename directory(%1) to ").arg(tree)));
    const auto [ok, moved] = cleaner.renameAndClean(QDir(tree), QString(), Launch::Asynchronous, 0ms);
    QVERIFY(!ok);
    QCOMPARE(moved, QDir(QString()));
    QVERIFY(QFileInfo::exists(tree + "/sub/deeper/c.bin"));
    QVERIFY(log.isEmpty());

    const QString missing = m_dir->filePath("missing");
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("renameAndClean: cannot rename directory"));
    QVERIFY(!cleaner.renameAndClean(QDir(missing), "other", Launch::Asynchronous, 0ms).first);
    QVERIFY(log.isEmpty());
}

void tst_DirCleaner::synchronizeOne()
{
    QStringList log;
    DirCleaner cleaner(new RecordingRecovery(&log));
    const QString first = makeTree("first");
    const QString second = makeTree("second");
    QVERIFY(cleaner.clean(QDir(first), Launch::Asynchronous, 60000ms));
    QVERIFY(cleaner.clean(QDir(second), Launch::Synchronous, 60000ms));
    cleaner.synchronize(QDir(second));
    QVERIFY(!QFileInfo::exists(second));
    QVERIFY(QFileInfo::exists(first));
    QVERIFY(log.contains("cleaned:second:gone"));
    cleaner.synchronize(QDir(m_dir->filePath("unknown"))); // nothing in progress there
    cleaner.synchronize();
    QVERIFY(!QFileInfo::exists(first));
    QCOMPARE(log, QStringList({"about:first", "about:second", "cleaned:second:gone", "cleaned:first:gone"}));
}

void tst_DirCleaner::destructionWaits()
{
    QStringList log;
    const QString waiting = makeTree("waiting");
    const QString running = makeTree("running");
    {
        DirCleaner cleaner(new RecordingRecovery(&log));
        QVERIFY(cleaner.clean(QDir(waiting), Launch::Asynchronous, 60000ms));
        QVERIFY(cleaner.clean(QDir(running), Launch::Asynchronous, 0ms));
    }
    QVERIFY(!QFileInfo::exists(waiting));
    QVERIFY(!QFileInfo::exists(running));
    QCOMPARE(log.filter("cleaned:").size(), 2);
}

void tst_DirCleaner::recoveryOwnership()
{
    QStringList log;
    bool firstDestroyed = false;
    bool secondDestroyed = false;
    auto *first = new RecordingRecovery(&log, &firstDestroyed);
    {
        DirCleaner cleaner(first);
        QCOMPARE(cleaner.recovery(), first);
        QCOMPARE(first->dirCleaner(), &cleaner);
        cleaner.setRecovery(first);
        QVERIFY(!firstDestroyed);
        auto *second = new RecordingRecovery(&log, &secondDestroyed);
        cleaner.setRecovery(second);
        QVERIFY(firstDestroyed);
        QCOMPARE(second->dirCleaner(), &cleaner);
        second->recover();
    }
    QVERIFY(secondDestroyed);
    QCOMPARE(log, QStringList({"recover"}));
    DirCleaner without;
    QCOMPARE(without.recovery(), nullptr);
    const QString tree = makeTree("plain");
    QVERIFY(without.clean(QDir(tree), Launch::Synchronous, -1ms));
    QVERIFY(!QFileInfo::exists(tree));
}

void tst_DirCleaner::synchronousOnceQuitting()
{
    AppQuitListener *listener = AppQuitListener::shared();
    listener->install(QCoreApplication::instance());
    QVERIFY(QMetaObject::invokeMethod(QCoreApplication::instance(), "aboutToQuit", Qt::DirectConnection));
    QVERIFY(listener->isAboutToQuit());

    QStringList log;
    DirCleaner cleaner(new RecordingRecovery(&log));
    const QString tree = makeTree("quitting");
    QVERIFY(cleaner.clean(QDir(tree), Launch::Asynchronous, 500ms));
    QVERIFY(!QFileInfo::exists(tree));
    QCOMPARE(log, QStringList({"about:quitting", "cleaned:quitting:gone"}));
    listener->install(nullptr); // the flag is reset for later tests
}

VESTO_TEST_GUILESS_MAIN(tst_DirCleaner)
#include "tst_dircleaner.moc"
