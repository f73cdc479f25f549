#pragma once

#include "data/messagestore/messagedatabasemanager.h"
#include "data/messagestore/partydatabasemanager.h"
#include "storage/database/database.h"
#include "storage/database/invokeasync.h"

#include <QStringList>
#include <QTemporaryDir>

#include <memory>

namespace MessageStoreTest {

// An encrypted main database in a temporary folder with the party store and
// the message store attached, as the session sets them up.
class StoreFixture
{
public:
    StoreFixture()
    {
        static int counter = 0;
        m_connection = QStringLiteral("messagestore_fixture_%1").arg(++counter);
        m_path = m_dir.filePath(QStringLiteral("main.db"));
        attach();
    }

    ~StoreFixture()
    {
        drain();
        detach();
    }

    // Managers and connection made anew over the same file, as after a restart.
    void restart()
    {
        drain();
        detach();
        ++m_generation;
        attach();
    }

    void detach()
    {
        messages.reset();
        parties.reset();
        if (database)
            database->close();
        database.reset();
    }

    void attach()
    {
        database = std::make_unique<SQLite::Database>(
            QStringLiteral("%1_%2").arg(m_connection).arg(m_generation), m_path);
        database->setEncryptionKey(QByteArray::fromHex(
            "2b7e151628aed2a6abf7158809cf4f3c2b7e151628aed2a6abf7158809cf4f3c"));
        parties = std::make_unique<PartyDatabaseManager>(database.get());
        messages = std::make_unique<MessageDatabaseManager>(database.get());
    }

    bool open() { return database->open(); }

    // Lets every posted write finish.
    static void drain() { InvokeAsync<DatabaseCoreAsyncTag>::invokeObject().stop(); }

    QString path() const { return m_path; }

    // The first column of every row of a statement with no values.
    QStringList column(const QString &text) const
    {
        QStringList values;
        const auto result = database->getResult({text, {}});
        if (result) {
            for (const auto &row : result->rows)
                values.append(row.value(0).toString());
        }
        return values;
    }

    std::unique_ptr<SQLite::Database> database;
    std::unique_ptr<PartyDatabaseManager> parties;
    std::unique_ptr<MessageDatabaseManager> messages;

private:
    QTemporaryDir m_dir;
    QString m_connection;
    QString m_path;
    int m_generation = 0;
};

} // namespace MessageStoreTest
