#include "storage/database/databaseaccessmanager.h"

#include "storage/database/database.h"
#include "storage/database/invokeasync.h"
#include "storage/localdatapaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtDebug>

namespace {

const QString VESTO_DB_NAME = QStringLiteral("vesto.1.0.db");
const QString VESTO_DB_CONNECTION_NAME = QStringLiteral("vesto_db_connection");
const QString VESTO_OLD_DB_NAME = QStringLiteral("vesto.db");
const QString VESTO_OLD_DB_CONNECTION_NAME = QStringLiteral("vesto_old_db_connection");

QString databasePath(const QString &name)
{
    return LocalDataPaths::path(LocalDataLocation::ProfileDatabase, name);
}

} // namespace

DatabaseAccessManager::DatabaseAccessManager(QObject *parent)
    : QObject(parent),
      m_database(std::make_unique<SQLite::Database>(VESTO_DB_CONNECTION_NAME)),
      m_oldDatabase(std::make_unique<SQLite::Database>(VESTO_OLD_DB_CONNECTION_NAME))
{
}

DatabaseAccessManager::~DatabaseAccessManager()
{
    close();
    m_oldDatabase.reset();
    m_database.reset();
}

SQLite::Database *DatabaseAccessManager::database() const
{
    return m_database.get();
}

SQLite::Database *DatabaseAccessManager::oldDatabase() const
{
    return m_oldDatabase.get();
}

bool DatabaseAccessManager::isOpen() const
{
    return m_database->isOpen();
}

QByteArray DatabaseAccessManager::encryptionKey() const
{
    return m_encryptionKey;
}

void DatabaseAccessManager::setEncryptionKey(const QByteArray &key)
{
    if (m_encryptionKey == key)
        return;
    m_encryptionKey = key;
    m_database->setEncryptionKey(key);
    m_oldDatabase->setEncryptionKey(key);
}

bool DatabaseAccessManager::open()
{
    if (m_database->isOpen())
        return true;

    const QString path = databasePath(VESTO_DB_NAME);
    const QFileInfo info(path);
    if (path.isEmpty() || !QDir().mkpath(info.absolutePath()))
        return false;

    const QString oldPath = databasePath(VESTO_OLD_DB_NAME);
    const bool oldOpened = QFileInfo::exists(oldPath) && m_oldDatabase->open(oldPath);

    m_path = path;
    // Observers prepare their tables now, while the old file is open, so a
    // manager can copy data out of it in structureReady.
    const bool opened = openCurrent();

    if (oldOpened)
        m_oldDatabase->close();

    if (opened)
        return true;
    if (m_encryptionKey.isEmpty() || !m_database->fileUnreadable())
        return false;

    // A wrong key or a damaged file: the local data cannot be read, so the
    // file is replaced by a new one. A file that was only out of reach for
    // the moment (locked by another program, an I/O error) is kept.
    invalidate();
    m_path = path;
    return openCurrent();
}

bool DatabaseAccessManager::open(const QString &path)
{
    m_path = path;
    return openCurrent();
}

bool DatabaseAccessManager::openCurrent()
{
    if (m_database->isOpen())
        return true;
    if (!m_database->open(m_path))
        return false;
    // Raised only after the observers ran, so that they saw the version the
    // file had before and migrated their tables by it.
    if (m_database->version() < schemaVersion)
        m_database->setVersion(schemaVersion);
    return true;
}

void DatabaseAccessManager::invalidate()
{
    close();
    const QString path = m_path.isEmpty() ? databasePath(VESTO_DB_NAME) : m_path;
    qDebug("DatabaseAccessManager::invalidate: name(%s)", qPrintable(path));
    if (path.isEmpty())
        return;
    const bool existed = QFile::exists(path);
    const bool removed = existed && QFile::remove(path);
    // A journal left beside a removed file would be played back into the
    // new one; beside a file that stays, it may be what makes it whole.
    if (removed || !existed) {
        for (const char *suffix : {"-journal", "-wal", "-shm"})
            QFile::remove(path + QLatin1String(suffix));
    }
    if (removed)
        emit invalidated();
}

void DatabaseAccessManager::close()
{
    InvokeAsync<DatabaseCoreAsyncTag>::invokeObject().stop();
    m_database->close();
    m_oldDatabase->close();
}
