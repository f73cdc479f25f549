// The encrypted key-value store with its journal and snapshots, on real
// files in the test's temporary profile.

#include "storage/crypto/cryptotools.h"
#include "storage/crypto/streamreader.h"
#include "storage/crypto/streamwriter.h"
#include "storage/keyvalue/storage.h"
#include "storage/keyvalue/storagechangehandler.h"
#include "storage/keyvalue/storagechangeserializer.h"
#include "storage/keyvalue/storagexml.h"

#include "support/filesizelimit.h"
#include "support/testmain.h"

#include <QBuffer>
#include <QDirIterator>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

using namespace Crypto;

namespace {

KeysPair makeKeys()
{
    return KeysPair{Tools::generateRandomBytes(32), Tools::generateRandomBytes(32)};
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QList<QByteArray> journalLines(const QString &path)
{
    QList<QByteArray> lines;
    const QByteArray all = readFile(path);
    for (const QByteArray &line : all.split('\n'))
        if (!line.isEmpty())
            lines.append(line);
    return lines;
}

QByteArray decodeLine(const QByteArray &line, const KeysPair &keys)
{
    QByteArray encrypted = QByteArray::fromBase64(line);
    QBuffer buffer(&encrypted);
    QByteArray json;
    if (!StreamReader::read(&json, StreamConfiguration(Authenticated, keys), &buffer))
        return QByteArray("<unreadable>");
    return json;
}

QByteArray journalLine(const QByteArray &json, const KeysPair &keys)
{
    QByteArray encrypted;
    QBuffer buffer(&encrypted);
    StreamWriter::write(json, StreamConfiguration(Authenticated, keys), &buffer);
    return encrypted.toBase64(QByteArray::OmitTrailingEquals) + '\n';
}

int unixMode(const QString &path)
{
    struct stat status;
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return -1;
    return int(status.st_mode & 07777);
}

// Makes a folder immutable while it lives: nothing in it can be renamed,
// added or removed (its sub-folders stay writable).
class ImmutableFolder
{
public:
    explicit ImmutableFolder(const QString &path)
        : m_fd(::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY))
    {
        if (m_fd < 0 || ::ioctl(m_fd, FS_IOC_GETFLAGS, &m_flags) != 0)
            return;
        int flags = m_flags | FS_IMMUTABLE_FL;
        m_active = ::ioctl(m_fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ~ImmutableFolder()
    {
        if (m_active)
            ::ioctl(m_fd, FS_IOC_SETFLAGS, &m_flags);
        if (m_fd >= 0)
            ::close(m_fd);
    }
    bool isActive() const { return m_active; }

private:
    int m_fd = -1;
    int m_flags = 0;
    bool m_active = false;
};

using VestoTest::FileSizeLimit;

} // namespace

class TestKeyValueStore : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void journalName_data();
    void journalName();
    void refusesWhileNotReady();
    void valuesSurviveRestartWithoutSnapshot();
    void journalLinesAndSnapshot();
    void updatesKeepFileAndWriteNoJournal();
    void equalValueToCachedKeyIsNotRewritten();
    void largeValuesAreNotCached();
    void loweringTotalLimitDropsOldest();
    void damagedValueIsForgotten();
    void foreignSnapshotDiscardsFolder();
    void foreignSnapshotDiscardedInPlace();
    void keyChangeSavesUnderOldKeys();
    void removeOfMissingKeyWritesNothing();
    void keysSurviveTheSnapshot_data();
    void keysSurviveTheSnapshot();
    void nothingInTheClear();
    void filesAreOwnerOnly();
    void fullDiskLosesNothing();
    void tornJournalLineSwallowsNoLaterChange();
    void journalLeftBehindBySnapshotReplaysCleanly();
    void readiness();

    void journalReplay();
    void journalSkipsBadLines();
    void serializerRoundTrip();
    void serializerIgnoresOtherChanges();
    void xmlSnapshots();

private:
    std::unique_ptr<Storage> makeStore(bool restore = true);

    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_folder;
    KeysPair m_keys;
};

void TestKeyValueStore::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_folder = m_dir->filePath(QStringLiteral("Storage"));
    m_keys = makeKeys();
}

std::unique_ptr<Storage> TestKeyValueStore::makeStore(bool restore)
{
    auto store = std::make_unique<Storage>(m_folder, QStringLiteral("storage"));
    store->setKeys(m_keys);
    if (restore)
        store->restore();
    return store;
}

void TestKeyValueStore::journalName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("journal");
    QTest::newRow("no dot") << "storage" << "/f/storagechanges";
    QTest::newRow("dot") << "index.dat" << "/f/indexchanges.dat";
    QTest::newRow("two dots") << "a.b.c" << "/f/a.bchanges.c";
    QTest::newRow("empty") << "" << "/f";
}

void TestKeyValueStore::journalName()
{
    QFETCH(QString, name);
    QFETCH(QString, journal);
    Storage store(QStringLiteral("/f"), name);
    QCOMPARE(store.findChild<StorageChangeHandler *>()->filePath(), journal);
}

void TestKeyValueStore::refusesWhileNotReady()
{
    auto store = makeStore(false);
    QTest::ignoreMessage(QtWarningMsg, "Storage::setData: storage is not ready");
    QVERIFY(!store->setData("k", "v"));
    QTest::ignoreMessage(QtWarningMsg, "Storage::remove: storage is not ready");
    QVERIFY(!store->remove("k"));
    QVERIFY(!store->contains("k"));
    QVERIFY(store->data("k").isEmpty());

    Storage noKeys(m_folder, QStringLiteral("storage"));
    QTest::ignoreMessage(QtWarningMsg, "Storage::restore: keys are empty");
    noKeys.restore();
    QVERIFY(!noKeys.isReady());
    Storage noFolder;
    QTest::ignoreMessage(QtWarningMsg, "Storage::restore: folder path is empty");
    noFolder.restore();
    QTest::ignoreMessage(QtWarningMsg, "Storage::clear: folder path is empty");
    noFolder.clear();
}

void TestKeyValueStore::valuesSurviveRestartWithoutSnapshot()
{
    {
        auto store = makeStore();
        QVERIFY(store->isReady());
        QVERIFY(store->setData("alpha", "1"));
        QVERIFY(store->setData("beta", QByteArray(5000, 'b')));
        QVERIFY(store->setData("gamma", "3"));
        QVERIFY(store->remove("gamma"));
        QVERIFY(store->setData("delta", "4"));
        // No save: as after a crash, only the journal holds the index.
    }
    QVERIFY(!QFile::exists(m_folder + "/storage"));
    QCOMPARE(journalLines(m_folder + "/storagechanges").size(), 5);

    auto store = makeStore();
    QCOMPARE(store->data("alpha"), QByteArray("1"));
    QCOMPARE(store->data("beta"), QByteArray(5000, 'b'));
    QVERIFY(!store->contains("gamma"));
    QCOMPARE(store->data("delta"), QByteArray("4"));
    // The restore wrote a snapshot and dropped the journal.
    QVERIFY(QFile::exists(m_folder + "/storage"));
    QVERIFY(!QFile::exists(m_folder + "/storagechanges"));

    auto again = makeStore();
    QCOMPARE(again->data("alpha"), QByteArray("1"));
}

void TestKeyValueStore::journalLinesAndSnapshot()
{
    auto store = makeStore();
    QVERIFY(store->setData("user/avatar", "png bytes"));
    const QString fileName = QFileInfo(store->filePath("user/avatar")).fileName();
    QVERIFY(QRegularExpression("^[0-9a-f]{32}$").match(fileName).hasMatch());
    QVERIFY(store->remove("user/avatar"));
    QVERIFY(!QFile::exists(m_folder + "/" + fileName));

    const QByteArray raw = readFile(m_folder + "/storagechanges");
    QVERIFY(raw.endsWith('\n') && !raw.endsWith("\n\n"));
    QVERIFY(!raw.contains('='));
    const QList<QByteArray> lines = journalLines(m_folder + "/storagechanges");
    QCOMPARE(lines.size(), 2);
    QCOMPARE(decodeLine(lines.at(0), m_keys),
             QByteArray("{\"fileName\":\"" + fileName.toLatin1()
                        + "\",\"key\":\"user/avatar\",\"operation\":\"insert\",\"target\":\"data\"}"));
    QCOMPARE(decodeLine(lines.at(1), m_keys),
             QByteArray("{\"key\":\"user/avatar\",\"operation\":\"remove\",\"target\":\"data\"}"));

    QVERIFY(store->setData("k", "v"));
    store->save();
    QVERIFY(!QFile::exists(m_folder + "/storagechanges"));
    QFile snapshot(m_folder + "/storage");
    QByteArray xml;
    QVERIFY(StreamReader::read(&xml, StreamConfiguration(WithHeader | Authenticated, m_keys), &snapshot));
    QCOMPARE(xml, QByteArray("<storage version=\"1.0\"><data key=\"k\" fileName=\"")
                      + QFileInfo(store->filePath("k")).fileName().toLatin1() + "\"/></storage>");
}

void TestKeyValueStore::updatesKeepFileAndWriteNoJournal()
{
    auto store = makeStore();
    QVERIFY(store->setData("k", "one"));
    const QString path = store->filePath("k");
    const int lines = journalLines(m_folder + "/storagechanges").size();
    QVERIFY(store->setData("k", "two"));
    QCOMPARE(store->filePath("k"), path);
    QCOMPARE(journalLines(m_folder + "/storagechanges").size(), lines);
    QCOMPARE(makeStore()->data("k"), QByteArray("two"));

    // An empty value is a removal.
    QVERIFY(store->setData("k", QByteArray()));
    QVERIFY(!store->contains("k"));
    QVERIFY(!QFile::exists(path));
}

void TestKeyValueStore::equalValueToCachedKeyIsNotRewritten()
{
    auto store = makeStore();
    QVERIFY(store->setData("k", "same"));
    const QByteArray before = readFile(store->filePath("k"));
    QVERIFY(store->setData("k", "same"));
    QCOMPARE(readFile(store->filePath("k")), before); // a rewrite would bring a fresh IV

    // Not cached (a restarted store): the same value is written again.
    auto restarted = makeStore();
    QVERIFY(restarted->setData("k", "same"));
    QVERIFY(readFile(restarted->filePath("k")) != before);
    QCOMPARE(restarted->data("k"), QByteArray("same"));
}

void TestKeyValueStore::largeValuesAreNotCached()
{
    auto store = makeStore();
    const QByteArray large(102401, 'L');
    const QByteArray limit(102400, 'l');
    QVERIFY(store->setData("large", large));
    QVERIFY(store->setData("limit", limit));
    QCOMPARE(store->data("large"), large);
    // Remove the files behind the store's back: only cached values remain.
    QFile::remove(store->filePath("large"));
    QFile::remove(store->filePath("limit"));
    QCOMPARE(store->data("limit"), limit);
    QVERIFY(store->data("large").isEmpty());

    store->setCacheLimit(0);
    QVERIFY(store->setData("large2", large));
    QFile::remove(store->filePath("large2"));
    QCOMPARE(store->data("large2"), large);
}

void TestKeyValueStore::loweringTotalLimitDropsOldest()
{
    auto store = makeStore();
    QVERIFY(store->setData("a", QByteArray(40, 'a')));
    QVERIFY(store->setData("b", QByteArray(40, 'b')));
    QVERIFY(store->setData("c", QByteArray(40, 'c')));
    QCOMPARE(store->data("a"), QByteArray(40, 'a')); // "b" is now the least recently used
    const QString pathA = store->filePath("a"), pathB = store->filePath("b"), pathC = store->filePath("c");
    store->setTotalCacheLimit(80);
    QCOMPARE(store->totalCacheLimit(), 80u);
    QFile::remove(pathA);
    QFile::remove(pathB);
    QFile::remove(pathC);
    QCOMPARE(store->data("a"), QByteArray(40, 'a'));
    QCOMPARE(store->data("c"), QByteArray(40, 'c'));
    QVERIFY(store->data("b").isEmpty());
}

void TestKeyValueStore::damagedValueIsForgotten()
{
    {
        auto store = makeStore();
        QVERIFY(store->setData("k", "value"));
        store->save();
    }
    auto store = makeStore();
    const QString path = store->filePath("k");
    QByteArray bytes = readFile(path);
    bytes[bytes.size() / 2] = char(bytes.at(bytes.size() / 2) ^ 1);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();

    QVERIFY(store->contains("k"));
    QVERIFY(store->data("k").isEmpty());
    QVERIFY(!QFile::exists(path));
    QVERIFY(!store->contains("k"));
    const QList<QByteArray> lines = journalLines(m_folder + "/storagechanges");
    QCOMPARE(lines.size(), 1);
    QVERIFY(decodeLine(lines.first(), m_keys).contains("\"operation\":\"remove\""));
    QVERIFY(!makeStore()->contains("k"));
}

void TestKeyValueStore::foreignSnapshotDiscardsFolder()
{
    {
        auto store = makeStore();
        QVERIFY(store->setData("k", "v"));
        store->save();
    }
    m_keys = makeKeys();
    auto store = makeStore();
    QVERIFY(store->isReady());
    QVERIFY(!store->contains("k"));
    QTRY_VERIFY(!QFileInfo::exists(m_folder));
    QTRY_COMPARE(QDir(m_dir->path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), 0);
    // The store works again at once; the folder comes back with the next write.
    QVERIFY(store->setData("fresh", "value"));
    QCOMPARE(makeStore()->data("fresh"), QByteArray("value"));
}

void TestKeyValueStore::foreignSnapshotDiscardedInPlace()
{
    {
        auto store = makeStore();
        QVERIFY(store->setData("k", "v"));
        store->save();
    }
    m_keys = makeKeys();
    {
        // The folder cannot be moved aside: its files are removed where
        // they are.
        ImmutableFolder parent(m_dir->path());
        if (!parent.isActive())
            QSKIP("the file system cannot make the folder immutable here");
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^renameAndClean: cannot rename directory"));
        auto store = makeStore();
        QVERIFY(store->isReady());
        QCOMPARE(QDir(m_folder).entryList(QDir::Files).size(), 0);
        QVERIFY(store->setData("fresh", "value"));
    }
    auto store = makeStore();
    QCOMPARE(store->data("fresh"), QByteArray("value"));
    QVERIFY(!store->contains("k"));
}

void TestKeyValueStore::keyChangeSavesUnderOldKeys()
{
    auto store = makeStore();
    QVERIFY(store->setData("k", "v"));
    QSignalSpy readiness(store.get(), &Storage::readyDidChange);
    const KeysPair old = m_keys;
    store->setKeys(makeKeys());
    QVERIFY(!store->isReady());
    QCOMPARE(readiness.count(), 1);
    QVERIFY(!QFile::exists(m_folder + "/storagechanges"));
    QFile snapshot(m_folder + "/storage");
    QByteArray xml;
    QVERIFY(StreamReader::read(&xml, StreamConfiguration(WithHeader | Authenticated, old), &snapshot));
    QVERIFY(xml.contains("key=\"k\""));
}

void TestKeyValueStore::removeOfMissingKeyWritesNothing()
{
    auto store = makeStore();
    QVERIFY(!store->remove("missing"));
    QVERIFY(!QFile::exists(m_folder + "/storagechanges"));
    QVERIFY(!QFileInfo::exists(m_folder));
}

void TestKeyValueStore::keysSurviveTheSnapshot_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("storable");
    QTest::newRow("markup and quotes") << QStringLiteral("<a href=\"x\">&amp;'</a>") << true;
    QTest::newRow("tab, line feed, return") << QStringLiteral("a\tb\nc\rd") << true;
    QTest::newRow("empty") << QString() << true;
    QTest::newRow("beyond the BMP") << QString::fromUtf8("note \xF0\x9F\x93\x9E") << true;
    QTest::newRow("control character") << QStringLiteral("a\x01b") << false;
    QTest::newRow("NUL") << QString(QChar(0)) << false;
    QTest::newRow("lone surrogate") << QString(QChar(0xD83D)) + QLatin1Char('x') << false;
    QTest::newRow("U+FFFF") << QString(QChar(0xFFFF)) << false;
}

void TestKeyValueStore::keysSurviveTheSnapshot()
{
    QFETCH(QString, key);
    QFETCH(bool, storable);
    {
        auto store = makeStore();
        QVERIFY(store->setData("before", "1"));
        if (!storable)
            QTest::ignoreMessage(QtWarningMsg, "Storage::setData: key cannot be stored");
        QCOMPARE(store->setData(key, "value"), storable);
        QVERIFY(store->setData("after", "2"));
        store->save();
        QVERIFY(!QFile::exists(m_folder + "/storagechanges"));
    }
    auto store = makeStore();
    QCOMPARE(store->data(key), storable ? QByteArray("value") : QByteArray());
    QCOMPARE(store->data("before"), QByteArray("1"));
    QCOMPARE(store->data("after"), QByteArray("2"));
}

void TestKeyValueStore::nothingInTheClear()
{
    auto store = makeStore();
    const QByteArray secret("session-token-5c1d");
    QVERIFY(store->setData("token/key-name", secret));
    QDirIterator it(m_folder, QDir::Files);
    int files = 0;
    while (it.hasNext()) {
        const QByteArray bytes = readFile(it.next());
        QVERIFY(!bytes.contains(secret));
        QVERIFY(!bytes.contains("key-name"));
        ++files;
    }
    QCOMPARE(files, 2); // the value and the journal
}

void TestKeyValueStore::filesAreOwnerOnly()
{
    auto store = makeStore();
    QVERIFY(store->setData("k", "v"));
    QVERIFY(store->setData("k", "rewritten"));
    QVERIFY(store->setData("other", "w"));
    QCOMPARE(unixMode(m_folder), 0700);
    QCOMPARE(unixMode(store->filePath("k")), 0600);
    QCOMPARE(unixMode(store->filePath("other")), 0600);
    QCOMPARE(unixMode(m_folder + "/storagechanges"), 0600);
    store->save();
    QCOMPARE(unixMode(m_folder + "/storage"), 0600);
}

void TestKeyValueStore::fullDiskLosesNothing()
{
    auto store = makeStore();
    QVERIFY(store->setData("k", "old value"));
    QVERIFY(store->setData("second", "kept"));
    {
        FileSizeLimit full(2048);
        QVERIFY(full.isActive());
        // The new value cannot be written whole: the old one stays.
        QVERIFY(!store->setData("k", QByteArray(8192, 'n')));
        QCOMPARE(store->data("k"), QByteArray("old value"));
        // Neither can a new key; nothing of it is left behind.
        QVERIFY(!store->setData("new", QByteArray(8192, 'n')));
        QVERIFY(!store->contains("new"));
    }
    QCOMPARE(QDir(m_folder).entryList(QDir::Files).size(), 3); // two values and the journal
    {
        // A snapshot that cannot be written leaves the journal in place.
        QVERIFY(store->setData("third", "3"));
        FileSizeLimit full(60);
        QVERIFY(full.isActive());
        store->save();
        QVERIFY(QFile::exists(m_folder + "/storagechanges"));
        QVERIFY(!QFile::exists(m_folder + "/storage"));
    }
    auto restarted = makeStore();
    QCOMPARE(restarted->data("k"), QByteArray("old value"));
    QCOMPARE(restarted->data("second"), QByteArray("kept"));
    QCOMPARE(restarted->data("third"), QByteArray("3"));
}

void TestKeyValueStore::tornJournalLineSwallowsNoLaterChange()
{
    {
        auto store = makeStore();
        QVERIFY(store->setData("before", "1"));
        store->save();
    }
    // The first change after the snapshot was cut off mid-line by a crash.
    const QByteArray line = journalLine("{\"fileName\":\"f\",\"key\":\"lost\",\"operation\":\"insert\","
                                        "\"target\":\"data\"}",
                                        m_keys);
    QFile journal(m_folder + "/storagechanges");
    QVERIFY(journal.open(QIODevice::WriteOnly));
    journal.write(line.left(line.size() / 2));
    journal.close();
    {
        auto store = makeStore(); // applies nothing, so the journal stays
        QVERIFY(QFile::exists(m_folder + "/storagechanges"));
        QVERIFY(store->setData("after", "2"));
        QVERIFY(store->remove("before"));
    }
    auto store = makeStore();
    QCOMPARE(store->data("after"), QByteArray("2"));
    QVERIFY(!store->contains("before"));
    QVERIFY(!store->contains("lost"));
}

void TestKeyValueStore::journalLeftBehindBySnapshotReplaysCleanly()
{
    // A crash between the snapshot's commit and the journal's removal: the
    // next restore replays changes the snapshot already holds.
    QByteArray journal;
    QByteArray snapshot;
    {
        auto store = makeStore();
        QVERIFY(store->setData("a", "1"));
        QVERIFY(store->setData("b", "2"));
        QVERIFY(store->remove("a"));
        QVERIFY(store->setData("a", "3"));
        QVERIFY(store->setData("b", "4")); // an update: no journal line
        journal = readFile(m_folder + "/storagechanges");
        store->save();
        snapshot = readFile(m_folder + "/storage");
    }
    QFile file(m_folder + "/storagechanges");
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(journal);
    file.close();

    auto store = makeStore();
    QCOMPARE(store->data("a"), QByteArray("3"));
    QCOMPARE(store->data("b"), QByteArray("4"));
    QVERIFY(!QFile::exists(m_folder + "/storagechanges"));
    QCOMPARE(QDir(m_folder).entryList(QDir::Files).size(), 3); // the snapshot and two values
}

void TestKeyValueStore::readiness()
{
    auto store = makeStore(false);
    QSignalSpy spy(store.get(), &Storage::readyDidChange);
    store->restore();
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toBool(), true);
    store->restore(); // already ready: no second signal
    QCOMPARE(spy.count(), 1);
    store->reset();
    QCOMPARE(spy.count(), 2);
    QCOMPARE(spy.at(1).at(0).toBool(), false);
    store->reset();
    QCOMPARE(spy.count(), 2);
}

void TestKeyValueStore::journalReplay()
{
    auto store = makeStore(false);
    StorageChangeHandler *journal = store->findChild<StorageChangeHandler *>();
    QVERIFY(journal->append(StorageDataInsert("k", "first")));
    QVERIFY(journal->append(StorageDataRemove("k")));
    QVERIFY(journal->append(StorageDataInsert("k", "second")));
    QVERIFY(journal->append(StorageDataRemove("absent")));
    StorageIndex index;
    index.insert({"old", "x"});
    QCOMPARE(journal->apply(&index), 4);
    QCOMPARE(index.size(), 2);
    QCOMPARE(index.value("k").fileName, QStringLiteral("second"));
    journal->clear();
    QVERIFY(!QFile::exists(journal->filePath()));
    QCOMPARE(journal->apply(&index), 0);
}

void TestKeyValueStore::journalSkipsBadLines()
{
    auto store = makeStore(false);
    StorageChangeHandler *journal = store->findChild<StorageChangeHandler *>();
    QVERIFY(journal->append(StorageDataInsert("a", "fa")));
    QVERIFY(journal->append(StorageDataInsert("b", "fb")));
    QVERIFY(journal->append(StorageDataInsert("c", "fc")));
    QList<QByteArray> lines = journalLines(journal->filePath());
    lines[1][10] = lines[1][10] == 'A' ? 'B' : 'A';
    QFile file(journal->filePath());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(lines.join('\n') + '\n');
    file.write("not base64 at all!!\n");
    file.write(journalLine("{\"target\":\"data\"", m_keys)); // broken JSON
    file.close();

    StorageIndex index;
    QTest::ignoreMessage(QtWarningMsg, "StorageChangeSerializer::fromJson: cannot serialize to json object");
    QCOMPARE(journal->apply(&index), 2);
    QVERIFY(index.contains("a") && !index.contains("b") && index.contains("c"));
}

void TestKeyValueStore::serializerRoundTrip()
{
    const StorageDataInsert insert("key \"quoted\"", "0123abcd");
    const QByteArray json = StorageChangeSerializer(&insert).toJson();
    QCOMPARE(json, QByteArray("{\"fileName\":\"0123abcd\",\"key\":\"key \\\"quoted\\\"\",\"operation\":\"insert\","
                              "\"target\":\"data\"}"));
    const auto back = StorageChangeSerializer::fromJson(json);
    QVERIFY(back);
    QCOMPARE(back->type(), StorageChangeType::DataInsert);
    QCOMPARE(back->key(), insert.key());
    QCOMPARE(static_cast<const StorageDataInsert *>(back.get())->fileName(), QStringLiteral("0123abcd"));

    QTest::ignoreMessage(QtWarningMsg, "StorageChangeSerializer::toJson: cannot serialize from null pointer");
    QVERIFY(StorageChangeSerializer(nullptr).toJson().isEmpty());
    const StorageChange none(StorageChangeType::NoChange, "k");
    QVERIFY(StorageChangeSerializer(&none).toJson().isEmpty());
    QTest::ignoreMessage(QtWarningMsg, "StorageChangeSerializer::fromJson: json is empty");
    QVERIFY(!StorageChangeSerializer::fromJson(QByteArray()));
    QTest::ignoreMessage(QtWarningMsg, "StorageChangeSerializer::fromJson: cannot serialize to json object");
    QVERIFY(!StorageChangeSerializer::fromJson("[1,2]"));
}

void TestKeyValueStore::serializerIgnoresOtherChanges()
{
    // Neither gives a warning.
    QVERIFY(!StorageChangeSerializer::fromJson("{\"target\":\"file\",\"key\":\"k\",\"operation\":\"insert\"}"));
    QVERIFY(!StorageChangeSerializer::fromJson("{\"target\":\"data\",\"key\":\"k\",\"operation\":\"update\"}"));
    const auto removal = StorageChangeSerializer::fromJson("{\"target\":\"data\",\"operation\":\"remove\"}");
    QVERIFY(removal);
    QVERIFY(removal->key().isEmpty());
}

void TestKeyValueStore::xmlSnapshots()
{
    QByteArray xml;
    {
        QBuffer buffer(&xml);
        QVERIFY(buffer.open(QIODevice::WriteOnly));
        QVERIFY(StorageXmlWriter(&buffer).write(StorageIndex()));
    }
    QCOMPARE(xml, QByteArray("<storage version=\"1.0\"/>"));
    QBuffer emptyBuffer(&xml);
    QVERIFY(emptyBuffer.open(QIODevice::ReadOnly));
    StorageIndex index;
    index.insert({"stale", "x"});
    QVERIFY(StorageXmlReader(&emptyBuffer).read(&index));
    QVERIFY(index.isEmpty());

    QByteArray other("<storage version=\"1.0\"><data key=\"a\" fileName=\"fa\"/><other><data key=\"nested\"/></other>"
                     "<data key=\"a\" fileName=\"fa2\"/><data key=\"b\"/></storage>");
    QBuffer otherBuffer(&other);
    QVERIFY(otherBuffer.open(QIODevice::ReadOnly));
    QVERIFY(StorageXmlReader(&otherBuffer).read(&index));
    QCOMPARE(index.size(), 2);
    QCOMPARE(index.value("a").fileName, QStringLiteral("fa2"));
    QVERIFY(index.value("b").fileName.isEmpty());

    const QList<QByteArray> refused{"<storage version=\"1.1\"/>", "<storage/>", "<storage version=\"1.0 \"/>"};
    for (QByteArray bytes : refused) {
        QBuffer buffer(&bytes);
        QVERIFY(buffer.open(QIODevice::ReadOnly));
        QTest::ignoreMessage(QtWarningMsg, "read: unknown storage version");
        QVERIFY(!StorageXmlReader(&buffer).read(&index));
    }
    QByteArray wrongRoot("<index version=\"1.0\"/>");
    QBuffer wrongBuffer(&wrongRoot);
    QVERIFY(wrongBuffer.open(QIODevice::ReadOnly));
    QTest::ignoreMessage(QtWarningMsg, "read: invalid device");
    QVERIFY(!StorageXmlReader(&wrongBuffer).read(&index));
    QTest::ignoreMessage(QtWarningMsg, "read: cannot read into null pointer");
    QVERIFY(!StorageXmlReader(&wrongBuffer).read(nullptr));
    QTest::ignoreMessage(QtWarningMsg, "write: invalid device");
    QVERIFY(!StorageXmlWriter(nullptr).write(index));
}

VESTO_TEST_GUILESS_MAIN(TestKeyValueStore)
#include "tst_keyvaluestore.moc"
