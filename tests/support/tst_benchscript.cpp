// The benchmark script's run step: which programs of a build folder it runs,
// and from where, whatever the working folder and the form of the path.

#include "support/testmain.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

namespace {

QString benchScript()
{
    return QFileInfo(QStringLiteral(VESTO_SOURCE_DIR "/scripts/bench.sh"))
        .absoluteFilePath();
}

// A program that notes the folder it ran in beside itself.
bool writeFakeBenchmark(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write("#!/bin/sh\npwd > \"$0.ran\"\n");
    file.close();
    return file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

} // namespace

class TestBenchScript : public QObject
{
    Q_OBJECT

private slots:
    void runsTheMatchingProgramsFromTheBuildFolder_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QStringList>("ran");
        QTest::newRow("every program") << QString() << QStringList{"storage_bench_a", "models_bench_b"};
        QTest::newRow("by name") << "models" << QStringList{"models_bench_b"};
        QTest::newRow("no match") << "nothing" << QStringList();
    }
    void runsTheMatchingProgramsFromTheBuildFolder()
    {
        QFETCH(QString, pattern);
        QFETCH(QStringList, ran);
        QVERIFY2(QFile::exists(benchScript()), qPrintable(benchScript()));
        QTemporaryDir build;
        QTemporaryDir elsewhere; // the caller's working folder
        QVERIFY(build.isValid() && elsewhere.isValid());
        QDir bench(build.path());
        QVERIFY(bench.mkpath("bench/CMakeFiles/x.dir"));
        QVERIFY(bench.cd("bench"));
        QVERIFY(writeFakeBenchmark(bench.filePath("storage_bench_a")));
        QVERIFY(writeFakeBenchmark(bench.filePath("models_bench_b")));
        QFile notes(bench.filePath("notes.txt")); // not a program
        QVERIFY(notes.open(QIODevice::WriteOnly));
        notes.close();

        QProcess process;
        process.setWorkingDirectory(elsewhere.path());
        process.start("bash", {"-c", "source \"$1\" && run_benchmarks \"$2\" \"$3\"", "bash", benchScript(),
                               build.path(), pattern});
        QVERIFY(process.waitForFinished(30000));
        const QString errors = QString::fromUtf8(process.readAllStandardError());
        QVERIFY2(process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0, qPrintable(errors));
        QVERIFY2(errors.isEmpty(), qPrintable(errors));

        QStringList announced;
        for (const QString &line : QString::fromUtf8(process.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts))
            announced << line.mid(3);
        QCOMPARE(announced.size(), ran.size());
        for (const QString &name : ran) {
            QVERIFY(announced.contains(name));
            QFile record(bench.filePath(name + ".ran"));
            QVERIFY2(record.open(QIODevice::ReadOnly), qPrintable(name));
            QCOMPARE(QString::fromUtf8(record.readAll()).trimmed(), QDir(build.path()).canonicalPath());
        }
        for (const QString &name : QStringList{"storage_bench_a", "models_bench_b"}) {
            if (!ran.contains(name))
                QVERIFY(!QFile::exists(bench.filePath(name + ".ran")));
        }
    }
};

VESTO_TEST_GUILESS_MAIN(TestBenchScript)
#include "tst_benchscript.moc"
