#include "core/filewrapper.h"
#include "core/iodevicewrapper.h"
#include "core/sharediodevice.h"
#include "core/temporaryfile.h"
#include "core/temporaryfilebuilder.h"

#include "support/filesizelimit.h"
#include "support/testmain.h"

#include <QBuffer>
#include <QTemporaryDir>

class tst_FileWrapper : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void saveCreatesFolders();
    void readMissingFileLogs();
    void readCallersFile();
    void saveFailureLogs();
    void saveIsWholeAndPrivate();
    void saveOnFullDiskKeepsOldContent();
    void contains_data();
    void contains();
    void copyReplacesTarget();
    void copyIntoNewFolder();
    void copyMissingFile();
    void move();
    void ontoItselfKeepsFile_data();
    void ontoItselfKeepsFile();
    void createDirectory();
    void deviceWrapperNull();
    void deviceWrapperNeverReopens();
    void deviceWrapperRead();
    void sharedDeviceDestroyedOnce();
    void sharedDeviceSources();
    void builderMakesPrivateFile();
    void builderFailureLogs();
    void temporaryFileRemovedWithOwner();
    void ensureFile();

private:
    QScopedPointer<QTemporaryDir> m_dir;
};

namespace {

// A buffer that reports its own destruction.
class CountedBuffer : public QBuffer
{
public:
    explicit CountedBuffer(int *destroyed)
        : m_destroyed(destroyed)
    {
    }
    ~CountedBuffer() override { ++*m_destroyed; }

private:
    int *m_destroyed;
};

// A device whose reads fail.
class BrokenDevice : public QIODevice
{
protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *, qint64) override { return -1; }
};

QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

} // namespace

void tst_FileWrapper::init()
{
    m_dir.reset(new QTemporaryDir);
    QVERIFY(m_dir->isValid());
}

void tst_FileWrapper::cleanup()
{
    m_dir.reset();
}

void tst_FileWrapper::saveCreatesFolders()
{
    const QString path = m_dir->filePath("a/b/c/file.bin");
    QVERIFY(FileWrapper(path).save("hello"));
    QCOMPARE(contentOf(path), QByteArray("hello"));
    // Saving again truncates.
    QVERIFY(FileWrapper(path).save("hi"));
    QCOMPARE(contentOf(path), QByteArray("hi"));
    QByteArray data;
    QVERIFY(FileWrapper(path).read(data));
    QCOMPARE(data, QByteArray("hi"));
}

void tst_FileWrapper::readMissingFileLogs()
{
    const QString path = m_dir->filePath("missing/file");
    QByteArray data("unchanged");
    QTest::ignoreMessage(QtWarningMsg, qPrintable(QStringLiteral("read: can't open file (%1)").arg(path)));
    QVERIFY(!FileWrapper(path).read(data));
    QCOMPARE(data, QByteArray("unchanged"));
    QVERIFY(!QFileInfo::exists(m_dir->filePath("missing"))); // a read makes no folder
}

void tst_FileWrapper::readCallersFile()
{
    const QString path = m_dir->filePath("f");
    QVERIFY(FileWrapper(path).save("abc"));
    QFile file(path);
    {
        FileWrapper wrapper(&file);
        QByteArray data;
        QVERIFY(wrapper.read(data));
        QCOMPARE(data, QByteArray("abc"));
        QVERIFY(!file.isOpen());
    }
    QCOMPARE(file.fileName(), path); // the caller's file outlives the wrapper
}

void tst_FileWrapper::saveFailureLogs()
{
    QVERIFY(FileWrapper(m_dir->filePath("blocker")).save("x"));
    const QString path = m_dir->filePath("blocker/file");
    QTest::ignoreMessage(QtWarningMsg, qPrintable(QStringLiteral("save: can't open file (%1)").arg(path)));
    QVERIFY(!FileWrapper(path).save("data"));
}

void tst_FileWrapper::saveIsWholeAndPrivate()
{
    const QFileDevice::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther;
    const QString path = m_dir->filePath("download.bin");
    QVERIFY(FileWrapper(path).save("secret"));
    QCOMPARE(QFile::permissions(path) & others, QFileDevice::Permissions());

    // An existing file keeps the permissions its owner gave it.
    const QString shared = m_dir->filePath("shared.txt");
    QFile existing(shared);
    QVERIFY(existing.open(QIODevice::WriteOnly));
    existing.close();
    QVERIFY(QFile::setPermissions(shared, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
    QVERIFY(FileWrapper(shared).save("x"));
    QVERIFY(QFile::permissions(shared) & QFile::ReadGroup);

    // A caller's open file is saved too, and its content replaced.
    QFile open(path);
    QVERIFY(open.open(QIODevice::ReadOnly));
    QVERIFY(FileWrapper(&open).save("new"));
    QCOMPARE(contentOf(path), QByteArray("new"));

    // A file that cannot be made fails, with nothing to write as well.
    const QString underFile = path + "/inside/empty.bin"; // its folder would be a file
    for (const QByteArray &content : {QByteArray(), QByteArray("x")}) {
        QTest::ignoreMessage(QtWarningMsg, qPrintable(QStringLiteral("save: can't open file (%1)").arg(underFile)));
        QVERIFY(!FileWrapper(underFile).save(content));
    }
    QVERIFY(QFileInfo(path).isFile());

    // A file that cannot be replaced keeps its content.
    QVERIFY(QFile::setPermissions(m_dir->path(), QFile::ReadOwner | QFile::ExeOwner));
    const bool writable = QFileInfo(m_dir->path()).isWritable(); // true when run as root
    if (!writable) {
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^save: can't (open|write) file"));
        QVERIFY(!FileWrapper(path).save("lost"));
        QCOMPARE(contentOf(path), QByteArray("new"));
    }
    QVERIFY(QFile::setPermissions(m_dir->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
}

void tst_FileWrapper::saveOnFullDiskKeepsOldContent()
{
    const QString path = m_dir->filePath("whole.bin");
    QVERIFY(FileWrapper(path).save("old"));
    // Smaller than the write buffer: the failure comes only when the buffer
    // is written out at the end.
    const QByteArray big(4000, 'x');
    {
        VestoTest::FileSizeLimit full(1000);
        QVERIFY(full.isActive());
        QTest::ignoreMessage(QtWarningMsg, qPrintable(QStringLiteral("save: can't write file (%1)").arg(path)));
        QVERIFY(!FileWrapper(path).save(big));
    }
    QCOMPARE(contentOf(path), QByteArray("old"));
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), QStringList() << "whole.bin");
}

void tst_FileWrapper::contains_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QByteArray>("probe");
    QTest::addColumn<bool>("expected");
    QTest::newRow("equal") << QByteArray("abc") << QByteArray("abc") << true;
    QTest::newRow("same size, other bytes") << QByteArray("abc") << QByteArray("abd") << false;
    QTest::newRow("other size") << QByteArray("abc") << QByteArray("ab") << false;
    QTest::newRow("empty probe, empty file") << QByteArray() << QByteArray() << true;
    QTest::newRow("empty probe, full file") << QByteArray("a") << QByteArray() << false;
}

void tst_FileWrapper::contains()
{
    QFETCH(QByteArray, content);
    QFETCH(QByteArray, probe);
    QFETCH(bool, expected);
    const QString path = m_dir->filePath("c");
    QVERIFY(FileWrapper(path).save(content));
    QCOMPARE(FileWrapper(path).contains(probe), expected);
    QVERIFY(!FileWrapper(m_dir->filePath("missing")).contains(QByteArray()));
}

void tst_FileWrapper::copyReplacesTarget()
{
    const QString source = m_dir->filePath("source");
    const QString target = m_dir->filePath("target");
    QVERIFY(FileWrapper(source).save("new content"));
    QVERIFY(FileWrapper(target).save("old"));
    QVERIFY(FileWrapper(source).copy(target));
    QCOMPARE(contentOf(target), QByteArray("new content"));
    QCOMPARE(contentOf(source), QByteArray("new content"));
    QVERIFY(!FileWrapper(source).copy(QString()));
}

void tst_FileWrapper::copyIntoNewFolder()
{
    const QString source = m_dir->filePath("source");
    QVERIFY(FileWrapper(source).save("x"));
    const QString target = m_dir->filePath("x/y/target");
    QVERIFY(FileWrapper(source).copy(target));
    QCOMPARE(contentOf(target), QByteArray("x"));
}

void tst_FileWrapper::copyMissingFile()
{
    const QString source = m_dir->filePath("missing");
    const QString target = m_dir->filePath("target");
    QVERIFY(FileWrapper(target).save("keep"));
    QTest::ignoreMessage(QtWarningMsg, qPrintable(QStringLiteral("copy: file (%1) does not exist").arg(source)));
    QVERIFY(!FileWrapper(source).copy(target));
    QCOMPARE(contentOf(target), QByteArray("keep"));
}

void tst_FileWrapper::move()
{
    const QString source = m_dir->filePath("source");
    const QString target = m_dir->filePath("sub/target");
    QVERIFY(FileWrapper(source).save("moved"));
    QVERIFY(FileWrapper(source).move(target));
    QVERIFY(!QFile::exists(source));
    QCOMPARE(contentOf(target), QByteArray("moved"));

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("copy: file .* does not exist"));
    QVERIFY(!FileWrapper(source).move(target));
    QCOMPARE(contentOf(target), QByteArray("moved"));
}

void tst_FileWrapper::ontoItselfKeepsFile_data()
{
    // The name the wrapper works on, the name it is copied or moved to, and
    // the symbolic link to make first ("link -> target"), relative to the folder.
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("link");
    QTest::newRow("same name") << "f" << "f" << QString();
    QTest::newRow("same file, other spelling") << "f" << "sub/../f" << QString();
    QTest::newRow("source is a link to the target") << "link" << "f" << "link -> f";
    QTest::newRow("target is a link to the source") << "f" << "link" << "link -> f";
}

void tst_FileWrapper::ontoItselfKeepsFile()
{
    QFETCH(QString, source);
    QFETCH(QString, target);
    QFETCH(QString, link);
    QVERIFY(FileWrapper(m_dir->filePath("f")).save("content"));
    QVERIFY(QDir(m_dir->path()).mkdir("sub"));
    if (!link.isEmpty()) {
        const QStringList parts = link.split(" -> ");
        QVERIFY(QFile::link(m_dir->filePath(parts.at(1)), m_dir->filePath(parts.at(0))));
    }
    QVERIFY(FileWrapper(m_dir->filePath(source)).copy(m_dir->filePath(target)));
    QCOMPARE(contentOf(m_dir->filePath("f")), QByteArray("content"));
    QVERIFY(FileWrapper(m_dir->filePath(source)).move(m_dir->filePath(target)));
    QCOMPARE(contentOf(m_dir->filePath("f")), QByteArray("content"));
    QCOMPARE(contentOf(m_dir->filePath(target)), QByteArray("content"));
}

void tst_FileWrapper::createDirectory()
{
    QVERIFY(FileWrapper::createDirectory(m_dir->filePath("p/q/file")));
    QVERIFY(QFileInfo(m_dir->filePath("p/q")).isDir());
    QVERIFY(!QFileInfo::exists(m_dir->filePath("p/q/file")));
    QVERIFY(FileWrapper(m_dir->filePath("r/file")).createDirectory());
    QVERIFY(QFileInfo(m_dir->filePath("r")).isDir());
    QVERIFY(FileWrapper::createDirectory(m_dir->path())); // something exists there

    // Every mode that writes makes the missing folders; reading makes none.
    QVERIFY(FileWrapper(m_dir->filePath("w/file")).open(QIODevice::WriteOnly));
    QVERIFY(FileWrapper(m_dir->filePath("rw/file")).open(QIODevice::ReadWrite));
    QVERIFY(FileWrapper(m_dir->filePath("append/file")).open(QIODevice::Append));
    QVERIFY(!FileWrapper(m_dir->filePath("read/file")).open(QIODevice::ReadOnly));
    QVERIFY(!QFileInfo::exists(m_dir->filePath("read")));
}

void tst_FileWrapper::deviceWrapperNull()
{
    IODeviceWrapper wrapper(nullptr);
    QVERIFY(!wrapper.isOpen());
    QVERIFY(!wrapper.isOpen(QIODevice::ReadOnly));
    QVERIFY(!wrapper.isReadable());
    QVERIFY(!wrapper.isWritable());
    QVERIFY(!wrapper.open(QIODevice::ReadOnly));
    wrapper.close();
    QByteArray data("x");
    QVERIFY(!wrapper.read(&data, 10));
    QCOMPARE(data, QByteArray("x"));
}

void tst_FileWrapper::deviceWrapperNeverReopens()
{
    QBuffer buffer;
    IODeviceWrapper wrapper(&buffer);
    QVERIFY(!wrapper.isOpen(QIODevice::NotOpen));
    QVERIFY(wrapper.open(QIODevice::ReadOnly));
    QVERIFY(wrapper.isOpen(QIODevice::ReadOnly));
    QVERIFY(!wrapper.isOpen(QIODevice::NotOpen));
    QVERIFY(wrapper.open(QIODevice::ReadOnly));
    QVERIFY(!wrapper.open(QIODevice::ReadWrite));
    QVERIFY(buffer.openMode() & QIODevice::ReadOnly);
    QVERIFY(!(buffer.openMode() & QIODevice::WriteOnly));
    QVERIFY(wrapper.isReadable());
    QVERIFY(!wrapper.isWritable());
    wrapper.close();
    QVERIFY(!buffer.isOpen());
    QVERIFY(wrapper.open(QIODevice::ReadWrite));
    QVERIFY(wrapper.isOpen(QIODevice::WriteOnly));
}

void tst_FileWrapper::deviceWrapperRead()
{
    QByteArray bytes("0123456789");
    QBuffer buffer(&bytes);
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    IODeviceWrapper wrapper(&buffer);
    QByteArray data("keep");
    QVERIFY(wrapper.read(&data, 0));
    QCOMPARE(data, QByteArray("keep"));
    QVERIFY(wrapper.read(&data, 4));
    QCOMPARE(data, QByteArray("0123"));
    QVERIFY(wrapper.read(&data, std::size_t(1) << 40)); // a huge maximum allocates nothing huge
    QCOMPARE(data, QByteArray("456789"));
    QVERIFY(wrapper.read(&data, 4));
    QCOMPARE(data, QByteArray());

    BrokenDevice broken;
    QVERIFY(broken.open(QIODevice::ReadOnly));
    QByteArray unchanged("u");
    QVERIFY(!IODeviceWrapper(&broken).read(&unchanged, 5));
    QCOMPARE(unchanged, QByteArray("u"));
}

void tst_FileWrapper::sharedDeviceDestroyedOnce()
{
    int destroyed = 0;
    {
        // Built through the path constructor's twin: a counted owned buffer.
        SharedIODevice original(QByteArray("payload"));
        QVERIFY(original.device());
        QVERIFY(original.openReadOnly());
        QCOMPARE(original.device()->readAll(), QByteArray("payload"));
    }
    auto *buffer = new CountedBuffer(&destroyed);
    {
        // Not owned when passed by pointer: never destroyed by the values.
        SharedIODevice a(static_cast<QIODevice *>(buffer));
        SharedIODevice b(a);
    }
    QCOMPARE(destroyed, 0);
    delete buffer;
    QCOMPARE(destroyed, 1);

    QByteArray backing("abc");
    QPointer<QIODevice> device;
    {
        auto *first = new SharedIODevice(&backing);
        device = dynamic_cast<QBuffer *>(first->device());
        QVERIFY(device);
        auto *second = new SharedIODevice(*first);
        SharedIODevice *third = new SharedIODevice;
        *third = *second;
        delete first;
        QVERIFY(device);
        delete second;
        QVERIFY(device);
        QVERIFY(third->openWriteOnly());
        third->device()->write("xyz");
        delete third;
        QVERIFY(!device);
    }
    QCOMPARE(backing, QByteArray("xyz"));
}

void tst_FileWrapper::sharedDeviceSources()
{
    QVERIFY(!SharedIODevice(QString()).device());
    QVERIFY(!SharedIODevice(QByteArray()).device());
    QVERIFY(!SharedIODevice(static_cast<QIODevice *>(nullptr)).device());
    QVERIFY(!SharedIODevice(QString()).openReadOnly());

    const QString path = m_dir->filePath("shared.txt");
    QVERIFY(FileWrapper(path).save("file"));
    SharedIODevice file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.device()->readAll(), QByteArray("file"));
    QVERIFY(!file.openWriteOnly()); // open read-only: not reopened
}

void tst_FileWrapper::builderMakesPrivateFile()
{
    TemporaryFileBuilder builder;
    QCOMPARE(builder.directory, QDir::tempPath());
    QCOMPARE(builder.nameTemplate, QStringLiteral("XXXXXXXXX"));
    builder.directory = m_dir->path();
    builder.nameTemplate = QStringLiteral("voice-XXXXXX.wav");
    QString name;
    {
        TemporaryFilePointer file = builder.build();
        QVERIFY(file);
        QVERIFY(!file->isOpen());
        name = file->fileName();
        QVERIFY(QFileInfo(name).isFile());
        QCOMPARE(QFileInfo(name).absolutePath(), QFileInfo(m_dir->path()).absoluteFilePath());
        QVERIFY(QFileInfo(name).fileName().startsWith("voice-"));
        QVERIFY(QFileInfo(name).fileName().endsWith(".wav"));
        QVERIFY(!name.contains("XXXXXX"));
        QCOMPARE(QFile::permissions(name) & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther),
                 QFile::Permissions());
        TemporaryFilePointer other = builder.build();
        QVERIFY(other);
        QVERIFY(other->fileName() != name);
    }
    QVERIFY(!QFile::exists(name));
}

void tst_FileWrapper::builderFailureLogs()
{
    TemporaryFileBuilder builder;
    builder.directory = m_dir->filePath("no/such/folder");
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^TemporaryFileBuilder::build: can't create temporary file .*\\.$"));
    QVERIFY(!builder.build());
}

void tst_FileWrapper::temporaryFileRemovedWithOwner()
{
    QVERIFY(!TemporaryFile::createFile(QString()));
    const QString path = m_dir->filePath("held");
    QVERIFY(FileWrapper(path).save("x"));
    {
        TemporaryFile holder;
        holder.file = TemporaryFile::createFile(path);
        QVERIFY(holder.file);
        QVERIFY(!holder.file->isOpen());
        QVERIFY(QFile::exists(path));
    }
    QVERIFY(!QFile::exists(path));

    // Shared owners: removed with the last one.
    QVERIFY(FileWrapper(path).save("x"));
    SharedTemporaryFile shared(new QFile(path), TemporaryFileDeleter());
    SharedTemporaryFile copy = shared;
    shared.reset();
    QVERIFY(QFile::exists(path));
    copy.reset();
    QVERIFY(!QFile::exists(path));
}

void tst_FileWrapper::ensureFile()
{
    // The template names a file in the temporary folder.
    const QString nameTemplate = QStringLiteral("vesto-ensure-XXXXXX");
    const QDir temp(QDir::tempPath());
    TemporaryFile holder;
    QVERIFY(holder.ensureFile(nameTemplate));
    QVERIFY(holder.file);
    const QString first = holder.file->fileName();
    QVERIFY(QFile::exists(first));
    QCOMPARE(QFileInfo(first).absolutePath(), QFileInfo(temp.path()).absoluteFilePath());
    const int filesBefore = temp.entryList({"vesto-ensure-*"}, QDir::Files).size();

    QVERIFY(holder.ensureFile(nameTemplate));
    QCOMPARE(holder.file->fileName(), first); // still there: no new file
    QCOMPARE(temp.entryList({"vesto-ensure-*"}, QDir::Files).size(), filesBefore);

    QVERIFY(QFile::remove(first));
    QVERIFY(holder.ensureFile(nameTemplate));
    QVERIFY(holder.file->fileName() != first);
    QVERIFY(QFile::exists(holder.file->fileName()));

    // Replacing removes the old file from disk.
    const QString second = holder.file->fileName();
    holder.file = TemporaryFile::createFile(m_dir->filePath("other"));
    QVERIFY(!QFile::exists(second));

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("can't create temporary file"));
    TemporaryFile failing;
    QVERIFY(!failing.ensureFile(QStringLiteral("no/such/folder/t-XXXXXX")));
    QVERIFY(!failing.file);
}

VESTO_TEST_GUILESS_MAIN(tst_FileWrapper)
#include "tst_filewrapper.moc"
