// Per-profile data: the encrypted store of downloaded data and its keys,
// the checker that saves and restores view state across profiles, the
// shared-folder cleaner with its recovery (and what it refuses to delete),
// and search identifiers.

#include "app/base/profile/profilechecker.h"
#include "app/base/profile/profiledatastorage.h"
#include "app/base/profile/searchid.h"
#include "app/base/profile/shareddircleaner.h"
#include "app/base/settings/settings.h"
#include "core/uiconfigurationinterface.h"
#include "storage/crypto/cryptotools.h"
#include "storage/localdatapaths.h"

#include "support/testmain.h"

#include <QSignalSpy>
#include <QUuid>
#include <QtTest>

namespace {

// Records each save and restore with the default profile key of the moment.
class RecordingConfiguration : public UIConfigurationInterface
{
public:
    void save() override { calls << QStringLiteral("save ") + Settings::defaultProfileKey(); }
    void restore() override { calls << QStringLiteral("restore ") + Settings::defaultProfileKey(); }
    QStringList calls;
};

class FakeLoginBridge : public QObject
{
    Q_OBJECT
signals:
    void loggedIn();
};

QString makeFolder(const QString &path, const QByteArray &content = "data")
{
    QDir().mkpath(path);
    QFile file(path + QStringLiteral("/file"));
    file.open(QIODevice::WriteOnly);
    file.write(content);
    return path;
}

QString cleanerName()
{
    return QLatin1Char('_') + QUuid::createUuid().toString(QUuid::Id128);
}

} // namespace

class TestProfileData : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void dataKeys_data();
    void dataKeys();
    void storeRoundTrip();
    void checkerSavesAndRestores();
    void cleanupList();
    void cleanMovesAsideAndDeletes();
    void cleanRefusesOutsideFolders();
    void recoverRestartsOnlyOwnFolders();
    void searchIds_data();
    void searchIds();

private:
    QString appData() const { return LocalDataPaths::path(LocalDataLocation::AppData); }
    QTemporaryDir m_outside;
};

void TestProfileData::initTestCase()
{
    QCoreApplication::setOrganizationName(QStringLiteral("Corvale"));
    QCoreApplication::setApplicationName(QStringLiteral("vesto"));
    QVERIFY(QDir().mkpath(appData()));
    QVERIFY(m_outside.isValid());
}

void TestProfileData::init()
{
    Settings::setDefaultProfileKey(QStringLiteral("alice/pbx1"));
    SharedDirCleanupConfiguration::setPaths({});
}

void TestProfileData::dataKeys_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("text");

    QTest::newRow("voicemail") << 3 << "12" << "voicemail&12";
    QTest::newRow("user image") << 1 << "42thumbnail" << "userimage&42thumbnail";
    QTest::newRow("chat group image") << 2 << "g" << "chatgroupimage&g";
    QTest::newRow("fax cover") << 5 << "c" << "faxcover&c";
    QTest::newRow("recording") << 8 << "r" << "recording&r";
    QTest::newRow("unknown type") << 0 << "x" << "unknown&x";
    QTest::newRow("out of range") << 9 << "x" << "&x";
    QTest::newRow("empty identifier") << 4 << "" << "";
}

void TestProfileData::dataKeys()
{
    QFETCH(int, type);
    QFETCH(QString, id);
    QFETCH(QString, text);
    const ProfileDataKey key(ProfileDataType(type), id);
    QCOMPARE(key.toString(), text);
    QCOMPARE(key.isEmpty(), id.isEmpty());
}

void TestProfileData::storeRoundTrip()
{
    LocalDataPaths::setProfileName(QStringLiteral("alice_pbx1"));
    const QString folder = LocalDataPaths::path(LocalDataLocation::ProfileStorage);
    ProfileDataStorage *storage = ProfileDataStorage::self();
    QVERIFY(!storage->isReady());
    const ProfileDataKey empty(ProfileDataType::Fax, QString());
    QVERIFY(!storage->contains(empty));
    QVERIFY(!storage->setData(empty, "x"));

    QSignalSpy ready(storage, &ProfileDataStorage::readyDidChange);
    storage->setFolderPath(folder);
    storage->setKeys({Crypto::Tools::generateRandomBytes(32), Crypto::Tools::generateRandomBytes(32)});
    storage->restore();
    QVERIFY(storage->isReady());
    QCOMPARE(ready.size(), 1);

    const ProfileDataKey fax(ProfileDataType::Fax, QStringLiteral("7"));
    QVERIFY(storage->setData(fax, "fax document"));
    QVERIFY(storage->contains(fax));
    QVERIFY(!storage->contains(ProfileDataKey(ProfileDataType::VoiceMail, QStringLiteral("7"))));
    storage->save();
    storage->reset();
    QVERIFY(!storage->isReady());
    storage->restore();
    QCOMPARE(storage->data(fax), QByteArray("fax document"));
    QVERIFY(storage->remove(fax));
    QVERIFY(!storage->contains(fax));

    // Clearing moves the folder aside; the shared cleaner records it and
    // forgets it once it is gone.
    QVERIFY(storage->setData(fax, "again"));
    storage->save();
    QVERIFY(QDir(folder).exists());
    storage->clear();
    QVERIFY(!QDir(folder).exists());
    SharedDirCleaner::self()->synchronize();
    QTRY_VERIFY(SharedDirCleanupConfiguration::paths().isEmpty());
    QCOMPARE(QDir(LocalDataPaths::path(LocalDataLocation::Profile)).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
             QStringList());
}

void TestProfileData::checkerSavesAndRestores()
{
    RecordingConfiguration configuration;
    FakeLoginBridge bridge;
    Settings::setDefaultProfileKey(QString());
    auto checker = std::make_unique<ProfileChecker>(&configuration);
    checker->setLoginBridge(&bridge);
    QVERIFY(configuration.calls.isEmpty());

    // The first login only restores.
    Settings::setDefaultProfileKey(QStringLiteral("alice/pbx1"));
    emit bridge.loggedIn();
    QCOMPARE(configuration.calls, QStringList{"restore alice/pbx1"});

    // The same profile again: nothing.
    emit bridge.loggedIn();
    QCOMPARE(configuration.calls.size(), 1);

    // Another profile: saved into the old one, restored from the new one,
    // and the new key stays the default.
    Settings::setDefaultProfileKey(QStringLiteral("bob/pbx2"));
    emit bridge.loggedIn();
    QCOMPARE(configuration.calls, (QStringList{"restore alice/pbx1", "save alice/pbx1", "restore bob/pbx2"}));
    QCOMPARE(Settings::defaultProfileKey(), QStringLiteral("bob/pbx2"));

    // Other objects are ignored; the end saves the followed profile.
    checker->setLoginBridge(new QObject(checker.get()));
    Settings::setDefaultProfileKey(QStringLiteral("carol/pbx3"));
    emit bridge.loggedIn();
    QCOMPARE(configuration.calls.size(), 3);
    checker.reset();
    QCOMPARE(configuration.calls.last(), QStringLiteral("save bob/pbx2"));
    QCOMPARE(Settings::defaultProfileKey(), QStringLiteral("carol/pbx3"));
}

void TestProfileData::cleanupList()
{
    SharedDirCleanupConfiguration::appendPath(QStringLiteral("/a"));
    SharedDirCleanupConfiguration::appendPath(QStringLiteral("/b"));
    SharedDirCleanupConfiguration::appendPath(QStringLiteral("/a"));
    SharedDirCleanupConfiguration::appendPath(QStringLiteral("/A"));
    QCOMPARE(SharedDirCleanupConfiguration::paths(), (QStringList{"/a", "/b", "/A"}));
    SharedDirCleanupConfiguration::removePath(QStringLiteral("/c"));
    SharedDirCleanupConfiguration::removePaths({QStringLiteral("/a"), QStringLiteral("/z")});
    QCOMPARE(SharedDirCleanupConfiguration::paths(), (QStringList{"/b", "/A"}));
    QCOMPARE(Settings(QStringLiteral("alice/pbx1")).value(QStringLiteral("DataManagement/Cleanup/Dirs/paths")).toStringList(),
             (QStringList{"/b", "/A"}));
    // Another profile has its own list.
    Settings::setDefaultProfileKey(QStringLiteral("bob/pbx2"));
    QVERIFY(SharedDirCleanupConfiguration::paths().isEmpty());
}

void TestProfileData::cleanMovesAsideAndDeletes()
{
    const QString folder = makeFolder(appData() + QStringLiteral("/alice_pbx1/Storage"));
    QVERIFY(SharedDirCleaner::self()->clean(QDir(folder)));
    QVERIFY(!QDir(folder).exists());
    SharedDirCleaner::self()->synchronize();
    QTRY_VERIFY(SharedDirCleanupConfiguration::paths().isEmpty());
    const QStringList left = QDir(appData() + QStringLiteral("/alice_pbx1")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    QVERIFY2(left.isEmpty(), qPrintable(left.join(',')));

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("does not exist"));
    QVERIFY(!SharedDirCleaner::self()->clean(QDir(folder)));
}

void TestProfileData::cleanRefusesOutsideFolders()
{
    const QString outside = makeFolder(m_outside.filePath(QStringLiteral("keep")));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("SharedDirCleaner::clean: not a folder inside"));
    QVERIFY(!SharedDirCleaner::self()->clean(QDir(outside)));
    QVERIFY(QFile::exists(outside + QStringLiteral("/file")));

    // The application data folder itself is not cleaned either.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("SharedDirCleaner::clean: not a folder inside"));
    QVERIFY(!SharedDirCleaner::self()->clean(QDir(appData())));
    QVERIFY(QDir(appData()).exists());
}

void TestProfileData::recoverRestartsOnlyOwnFolders()
{
    const QString interrupted = makeFolder(appData() + QLatin1Char('/') + cleanerName());
    const QString hyphenated =
        makeFolder(appData() + QStringLiteral("/_") + QUuid::createUuid().toString(QUuid::WithoutBraces));
    const QString gone = appData() + QLatin1Char('/') + cleanerName();
    const QString foreignOutside = makeFolder(m_outside.filePath(cleanerName()));
    const QString ordinaryInside = makeFolder(appData() + QStringLiteral("/alice_pbx1/Database"));
    const QString linkInside = appData() + QLatin1Char('/') + cleanerName();
    const QString linkTarget = makeFolder(m_outside.filePath(QStringLiteral("target")));
    QVERIFY(QFile::link(linkTarget, linkInside));

    SharedDirCleanupConfiguration::setPaths(
        {interrupted, gone, foreignOutside, ordinaryInside, linkInside, hyphenated});
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("does not exist"));
    for (int i = 0; i < 3; ++i)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("not a folder of the cleaner, left alone"));
    SharedDirCleaner::self()->recover();
    SharedDirCleaner::self()->synchronize();

    QVERIFY(!QDir(interrupted).exists());
    QVERIFY(!QDir(hyphenated).exists());
    QVERIFY(QFile::exists(foreignOutside + QStringLiteral("/file")));
    QVERIFY(QFile::exists(ordinaryInside + QStringLiteral("/file")));
    QVERIFY(QFile::exists(linkTarget + QStringLiteral("/file")));
    QTRY_VERIFY(SharedDirCleanupConfiguration::paths().isEmpty());
}

void TestProfileData::searchIds_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("id");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("column");
    QTest::addColumn<bool>("valid");

    QTest::newRow("match") << "m1&0&3&0" << "m1" << 0 << 3 << 0 << true;
    QTest::newRow("two parts") << "a&b" << "" << 0 << 0 << -1 << false;
    QTest::newRow("ampersand in id") << "a&b&1&2&3" << "" << 0 << 0 << -1 << false;
    QTest::newRow("no numbers") << "m&x&y&z" << "m" << 0 << 0 << 0 << false;
    QTest::newRow("no length") << "m&5&0&1" << "m" << 5 << 0 << 1 << false;
    QTest::newRow("no column") << "m&5&2&-1" << "m" << 5 << 2 << -1 << false;
}

void TestProfileData::searchIds()
{
    QFETCH(QString, text);
    QFETCH(QString, id);
    QFETCH(int, position);
    QFETCH(int, length);
    QFETCH(int, column);
    QFETCH(bool, valid);

    const SearchId parsed = StringConverter<SearchId>::fromString(text);
    QCOMPARE(parsed.id, id);
    QCOMPARE(parsed.position, position);
    QCOMPARE(parsed.length, length);
    QCOMPARE(parsed.column, column);
    QCOMPARE(parsed.isValid(), valid);
    if (valid)
        QCOMPARE(StringConverter<SearchId>::toString(parsed), text);

    registerSearchTypes();
    const QVariant list = QVariant::fromValue(SearchIds{parsed, parsed});
    QCOMPARE(QMetaType::type("SearchIds"), qMetaTypeId<SearchIds>());
    QVERIFY(list.canConvert<QVariantList>());
    QCOMPARE(list.value<QSequentialIterable>().size(), 2);
}

VESTO_TEST_GUILESS_MAIN(TestProfileData)
#include "tst_profiledata.moc"
