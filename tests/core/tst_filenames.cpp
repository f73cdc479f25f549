#include "core/basicpath.h"
#include "core/dirwrapper.h"
#include "core/filebasename.h"
#include "core/fileinfo.h"
#include "core/filenametools.h"

#include "support/testmain.h"

#include <QTemporaryDir>
#include <QUrl>

#include <sys/stat.h>

class tst_FileNames : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void paths();
    void baseName_data();
    void baseName();
    void incrementNameIfExists();
    void incrementNameWithCondition();
    void savableName_data();
    void savableName();
    void outsideNamesStayInFolder_data();
    void outsideNamesStayInFolder();
    void escapedNamesStayOneLevel_data();
    void escapedNamesStayOneLevel();
    void localFilesAndNames();
    void dirMakePath();
    void dirRemoveFiles();
    void dirRename();
    void dirIncrementPath();
    void sizeToString_data();
    void sizeToString();
    void fileInfo();

private:
    QString touch(const QString &name, const QByteArray &content = QByteArray());
    QScopedPointer<QTemporaryDir> m_dir;
};

QString tst_FileNames::touch(const QString &name, const QByteArray &content)
{
    const QString path = m_dir->filePath(name);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    file.write(content);
    return path;
}

void tst_FileNames::init()
{
    m_dir.reset(new QTemporaryDir);
    QVERIFY(m_dir->isValid());
}

void tst_FileNames::cleanup()
{
    m_dir.reset();
}

void tst_FileNames::paths()
{
    QCOMPARE(DefaultPath({QString(), "file.txt"}).path, QStringLiteral("file.txt"));
    QCOMPARE(DefaultPath({"/tmp", "", "a", "b.txt"}).path, QStringLiteral("/tmp/a/b.txt"));
    const QString asText = DefaultPath{"dir", "x"};
    QCOMPARE(asText, QStringLiteral("dir/x"));

    DefaultPath path{"dir"};
    path.append(DefaultPath());
    QCOMPARE(path.path, QStringLiteral("dir"));
    path.append(DefaultPath{"sub"});
    QCOMPARE(path.path, QStringLiteral("dir/sub"));
    DefaultPath empty;
    empty.append(DefaultPath{"x"});
    QCOMPARE(empty.path, QStringLiteral("/x"));
    DefaultPath slash{"dir/"};
    slash.append(DefaultPath{"x"});
    QCOMPARE(slash.path, QStringLiteral("dir//x"));

    const DefaultPath original{"a", "b", "c"};
    QCOMPARE(original.toNative().path, QDir::toNativeSeparators("a/b/c"));
    QCOMPARE(original.toNative().toDefault(), original);
}

void tst_FileNames::baseName_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("appended");
    QTest::addColumn<QString>("prepended");
    QTest::newRow("with suffix") << "photo.png" << "photo_small.png" << "x_photo.png";
    QTest::newRow("no suffix") << "photo" << "photo_small" << "x_photo";
    QTest::newRow("folder") << "dir/a.png" << "dir/a_small.png" << "dir/x_a.png";
    QTest::newRow("two suffixes") << "a.tar.gz" << "a.tar_small.gz" << "x_a.tar.gz";
    QTest::newRow("empty") << QString() << QString() << QString();
}

void tst_FileNames::baseName()
{
    QFETCH(QString, value);
    QFETCH(QString, appended);
    QFETCH(QString, prepended);
    QCOMPARE(FileBaseName(value).append("_small").value, appended);
    QCOMPARE(FileBaseName(value).prepend("x_").value, prepended);
    QCOMPARE(FileBaseName(value).append(QString()).value, value);
    QCOMPARE(FileBaseName(value).prepend(QString()).value, value);
}

void tst_FileNames::incrementNameIfExists()
{
    using FileNameTools::incrementNameIfExists;
    const QString report = m_dir->filePath("report.pdf");
    QCOMPARE(incrementNameIfExists(report), report);
    touch("report.pdf");
    QCOMPARE(incrementNameIfExists(report), m_dir->filePath("report 2.pdf"));
    touch("report 2.pdf");
    QCOMPARE(incrementNameIfExists(report), m_dir->filePath("report 3.pdf"));

    touch("a.tar.gz");
    QCOMPARE(incrementNameIfExists(m_dir->filePath("a.tar.gz")), m_dir->filePath("a.tar 2.gz"));
    touch("plain");
    QCOMPARE(incrementNameIfExists(m_dir->filePath("plain")), m_dir->filePath("plain 2"));
    touch("dotted.");
    QCOMPARE(incrementNameIfExists(m_dir->filePath("dotted.")), m_dir->filePath("dotted. 2"));
    // A directory is in the way too; a dot in a folder name is not a suffix.
    QVERIFY(QDir(m_dir->path()).mkpath("folder.d/name"));
    QCOMPARE(incrementNameIfExists(m_dir->filePath("folder.d/name")), m_dir->filePath("folder.d/name 2"));
}

void tst_FileNames::incrementNameWithCondition()
{
    const QString a = touch("a.txt", QByteArray(10, 'x'));
    touch("a 2.txt", QByteArray(20, 'y'));
    QCOMPARE(FileNameTools::incrementNameIfSizeIsDifferent(a, 20), m_dir->filePath("a 2.txt"));
    QCOMPARE(FileNameTools::incrementNameIfSizeIsDifferent(a, 10), a);
    QCOMPARE(FileNameTools::incrementNameIfSizeIsDifferent(a, 30), m_dir->filePath("a 3.txt"));

    QCOMPARE(FileNameTools::incrementNameIfNotContained(a, QByteArray(20, 'y')), m_dir->filePath("a 2.txt"));
    // Same size, other content: not the same file.
    QCOMPARE(FileNameTools::incrementNameIfNotContained(a, QByteArray(20, 'z')), m_dir->filePath("a 3.txt"));
    QCOMPARE(FileNameTools::incrementNameIfNotContained(a, QByteArray(10, 'x')), a);
}

void tst_FileNames::savableName_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("expected"); // relative to the folder; "" for none
    QTest::newRow("free") << "new.txt" << "new.txt";
    QTest::newRow("taken") << "taken.txt" << "taken 2.txt";
    QTest::newRow("empty") << QString() << QString();
}

void tst_FileNames::savableName()
{
    QFETCH(QString, fileName);
    QFETCH(QString, expected);
    touch("taken.txt", "12345");
    const QString result = FileNameTools::getSavableName(m_dir->path(), fileName);
    QCOMPARE(result, expected.isEmpty() ? QString() : m_dir->filePath(expected));
    const QString sized = FileNameTools::getSavableName(m_dir->path(), fileName, 5);
    QCOMPARE(sized, expected.isEmpty() ? QString() : m_dir->filePath(fileName));
    QCOMPARE(FileNameTools::getSavableName(QString(), QString()), QString());
}

void tst_FileNames::outsideNamesStayInFolder_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("kept");
    QTest::newRow("parent") << "../escape.txt" << "escape.txt";
    QTest::newRow("deep parent") << "../../../etc/passwd" << "passwd";
    QTest::newRow("absolute") << "/etc/passwd" << "passwd";
    QTest::newRow("backslashes") << "..\\..\\evil.exe" << "evil.exe";
    QTest::newRow("dot-dot alone") << ".." << QString();
    QTest::newRow("dot alone") << "." << QString();
    QTest::newRow("trailing slash") << "folder/" << QString();
    QTest::newRow("ends in dot-dot") << "a/.." << QString();
    QTest::newRow("ordinary") << "photo 1.jpg" << "photo 1.jpg";
    QTest::newRow("hidden") << ".profile" << ".profile";
}

void tst_FileNames::escapedNamesStayOneLevel_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("escaped");
    QTest::newRow("ordinary login") << "alice_pbx.example.com" << "alice_pbx.example.com";
    QTest::newRow("dots inside") << "a..b" << "a..b";
    QTest::newRow("slashes") << "../../etc" << "..%2F..%2Fetc";
    QTest::newRow("backslashes") << "a\\b" << "a%5Cb";
    QTest::newRow("dot-dot alone") << ".." << "%2E%2E";
    QTest::newRow("dot alone") << "." << "%2E";
}

void tst_FileNames::escapedNamesStayOneLevel()
{
    QFETCH(QString, name);
    QFETCH(QString, escaped);
    QCOMPARE(FileNameTools::getEscapedName(name), escaped);
    const QString path = m_dir->path() + QLatin1Char('/') + FileNameTools::getEscapedName(name);
    QCOMPARE(QFileInfo(path).absolutePath(), QFileInfo(m_dir->path()).absoluteFilePath());
}

void tst_FileNames::outsideNamesStayInFolder()
{
    QFETCH(QString, fileName);
    QFETCH(QString, kept);
    QCOMPARE(FileNameTools::getSafeName(fileName), kept);
    const QString saved = FileNameTools::getSavableName(m_dir->path(), fileName);
    const QString sized = FileNameTools::getSavableName(m_dir->path(), fileName, 0);
    if (kept.isEmpty()) {
        QCOMPARE(saved, QString());
        QCOMPARE(sized, QString());
    } else {
        QCOMPARE(saved, m_dir->filePath(kept));
        QCOMPARE(sized, m_dir->filePath(kept));
        QCOMPARE(QFileInfo(saved).absolutePath(), QFileInfo(m_dir->path()).absoluteFilePath());
    }
}

void tst_FileNames::localFilesAndNames()
{
    const QString file = touch("f.txt");
    QVERIFY(isLocalFile(file));
    QVERIFY(!isLocalFile(m_dir->path()));
    QVERIFY(!isLocalFile(QString()));
    QVERIFY(!isLocalFile(m_dir->filePath("missing")));
    QVERIFY(isLocalFile(QUrl::fromLocalFile(file)));
    QVERIFY(!isLocalFile(QUrl::fromLocalFile(m_dir->path())));
    QVERIFY(!isLocalFile(QUrl("https://example.invalid/f.txt")));
    QVERIFY(!isLocalFile(QUrl()));

    QCOMPARE(FileNameTools::getExistingName(file), file);
    QCOMPARE(FileNameTools::getExistingName(m_dir->filePath("missing")), QString());
    QCOMPARE(FileNameTools::getAllowedName("a:b?.txt"), QStringLiteral("a:b?.txt"));

    QCOMPARE(fileName("scan", FileFormat::Tiff), QStringLiteral("scan.tif"));
    QCOMPARE(fileName("x", QString()), QStringLiteral("x."));
    QCOMPARE(fileName("x", "csv"), QStringLiteral("x.csv"));
    QCOMPARE(infoUnitToString(InfoUnit::Bytes), QStringLiteral("bytes"));
    QCOMPARE(infoUnitToString(InfoUnit::Yottabytes), QStringLiteral("YB"));
    QCOMPARE(infoUnitToString(InfoUnit(9)), QString());
}

void tst_FileNames::dirMakePath()
{
    DirWrapper existing{QDir(m_dir->path())};
    QVERIFY(existing.makePath());
    DirWrapper deep{QDir(m_dir->filePath("a/b/c"))};
    QVERIFY(deep.makePath());
    QVERIFY(QFileInfo(m_dir->filePath("a/b/c")).isDir());
    touch("blocker");
    DirWrapper blocked{QDir(m_dir->filePath("blocker/sub"))};
    QVERIFY(!blocked.makePath());
}

void tst_FileNames::dirRemoveFiles()
{
    touch("one.log");
    touch("two.log");
    touch("keep.txt");
    QVERIFY(QDir(m_dir->path()).mkdir("dir.log"));
    DirWrapper dir{QDir(m_dir->path())};
    QVERIFY(!dir.removeFiles({"*.nothing"}));
    QVERIFY(dir.removeFiles({"*.log"}));
    QVERIFY(!QFile::exists(m_dir->filePath("one.log")));
    QVERIFY(!QFile::exists(m_dir->filePath("two.log")));
    QVERIFY(QFile::exists(m_dir->filePath("keep.txt")));
    QVERIFY(QFileInfo(m_dir->filePath("dir.log")).isDir()); // only regular files
    QVERIFY(!dir.removeFiles({"*.log"}));

    // A named pipe is no regular file: it neither counts nor goes.
    const QByteArray pipe = QFile::encodeName(m_dir->filePath("pipe.log"));
    QCOMPARE(::mkfifo(pipe.constData(), 0600), 0);
    touch("hidden.log");
    QVERIFY(QFile::rename(m_dir->filePath("hidden.log"), m_dir->filePath(".hidden.log")));
    QVERIFY(dir.removeFiles({"*.log"}));
    QVERIFY(!QFile::exists(m_dir->filePath(".hidden.log")));
    QVERIFY(QFileInfo::exists(m_dir->filePath("pipe.log")));
    QVERIFY(!dir.removeFiles({"pipe.log"}));
    QVERIFY(QFileInfo::exists(m_dir->filePath("pipe.log")));
}

void tst_FileNames::dirRename()
{
    touch("old/content.txt", "x");
    DirWrapper dir{QDir(m_dir->filePath("old"))};
    QVERIFY(!dir.rename(QString()));
    QCOMPARE(dir.dir.absolutePath(), QFileInfo(m_dir->filePath("old")).absoluteFilePath());

    QVERIFY(dir.rename("new"));
    QCOMPARE(dir.dir.absolutePath(), QFileInfo(m_dir->filePath("new")).absoluteFilePath());
    QVERIFY(QFile::exists(m_dir->filePath("new/content.txt")));
    QVERIFY(!QFile::exists(m_dir->filePath("old")));

    // A name already taken by a file: the wrapper stays where it was.
    touch("taken");
    QVERIFY(!dir.rename("taken"));
    QCOMPARE(dir.dir.absolutePath(), QFileInfo(m_dir->filePath("new")).absoluteFilePath());

    DirWrapper missing{QDir(m_dir->filePath("missing"))};
    QVERIFY(!missing.rename("other"));
    QVERIFY(!QFile::exists(m_dir->filePath("other")));
}

void tst_FileNames::dirIncrementPath()
{
    DirWrapper free{QDir(m_dir->filePath("logs"))};
    QCOMPARE(free.incrementPathIfExists(" (%1)").path(), m_dir->filePath("logs"));
    QVERIFY(QDir(m_dir->path()).mkdir("logs"));
    touch("logs (2)");
    QCOMPARE(free.incrementPathIfExists(" (%1)").path(), m_dir->filePath("logs (3)"));
    QCOMPARE(free.dir.path(), m_dir->filePath("logs"));
}

void tst_FileNames::sizeToString_data()
{
    QTest::addColumn<quint64>("bytes");
    QTest::addColumn<QString>("text");
    QTest::newRow("0") << quint64(0) << "0 bytes";
    QTest::newRow("999") << quint64(999) << "999 bytes";
    QTest::newRow("1000") << quint64(1000) << "1 KB";
    QTest::newRow("1536 rounds half up") << quint64(1536) << "2 KB";
    QTest::newRow("1,000,000") << quint64(1000000) << "977 KB";
    QTest::newRow("1 MiB") << quint64(1048576) << "1 MB";
    QTest::newRow("max") << std::numeric_limits<quint64>::max() << "16 EB";
}

void tst_FileNames::sizeToString()
{
    QFETCH(quint64, bytes);
    QFETCH(QString, text);
    QCOMPARE(FileInfo::sizeToString(bytes), text);
}

void tst_FileNames::fileInfo()
{
    const QString pdf = touch("doc.pdf", QByteArray(2048, 'p'));
    const FileInfo info(pdf);
    QCOMPARE(info.size(), qint64(2048));
    QCOMPARE(info.format(), FileFormat::Pdf);
    QCOMPARE(info.sizeToString(), QStringLiteral("2 KB"));
    QCOMPARE(info.formatToString(), formatDescription(FileFormat::Pdf));
    QCOMPARE(info.description(), formatDescription(FileFormat::Pdf) + ", Size: 2 KB");
    QCOMPARE(info.iconPath(false), QStringLiteral(":/File/pdf.svg"));
    QCOMPARE(info.iconPath(true), QStringLiteral(":/File/pdf_alt.svg"));
    QVERIFY(info.filterString().contains("*.pdf"));

    const FileInfo wav(m_dir->filePath("missing.wav"));
    QCOMPARE(wav.size(), qint64(0));
    QCOMPARE(wav.description(), QStringLiteral("Size: 0 bytes"));
    QCOMPARE(wav.description(5000), QStringLiteral("Size: 5 KB"));
    QCOMPARE(FileInfo(QString()).description(), QString());
}

VESTO_TEST_GUILESS_MAIN(tst_FileNames)
#include "tst_filenames.moc"
