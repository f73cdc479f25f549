#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

#include <memory>

namespace SQLite {
class Database;
}

// Owns the local database files of the logged-in profile: the current file
// "vesto.1.0.db" and the file of the previous layout "vesto.db", each behind
// its own connection. Opens the current file with the key it holds, keeps
// the schema version at 28 or above, and starts anew with an empty file when
// the current file cannot be opened with the key.
class DatabaseAccessManager : public QObject
{
    Q_OBJECT

public:
    static constexpr int schemaVersion = 28;

    explicit DatabaseAccessManager(QObject *parent = nullptr);
    ~DatabaseAccessManager() override;

    // Valid for the manager's life.
    SQLite::Database *database() const;
    SQLite::Database *oldDatabase() const;

    bool isOpen() const;
    QByteArray encryptionKey() const;
    void setEncryptionKey(const QByteArray &key);

    // Opens the current database of the current profile.
    bool open();
    // Opens the current database from path; the old database is not involved.
    bool open(const QString &path);
    // Closes everything and removes the current database file.
    void invalidate();
    // Stops the database worker thread, then closes both databases.
    void close();

signals:
    // The current database file has been removed: the local data is gone.
    void invalidated();

private:
    bool openCurrent();

    std::unique_ptr<SQLite::Database> m_database;
    std::unique_ptr<SQLite::Database> m_oldDatabase;
    QString m_path;
    QByteArray m_encryptionKey;
};
