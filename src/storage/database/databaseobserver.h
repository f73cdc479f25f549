#pragma once

#include <QList>
#include <QString>

namespace SQLite {

class Database;

// Told when a database has opened, when its structure is ready and when it
// has closed. The callbacks run on the thread that opens or closes the
// database, with its mutex held. Registration is two-sided and either side
// may be destroyed first.
class DatabaseObserver
{
public:
    DatabaseObserver() = default;
    virtual ~DatabaseObserver();

    DatabaseObserver(const DatabaseObserver &) = delete;
    DatabaseObserver &operator=(const DatabaseObserver &) = delete;

    virtual void opened(Database *database, const QString &databaseName) = 0;
    virtual void structureReady(Database *database, const QString &databaseName) = 0;
    virtual void closed(Database *database) = 0;

    void addDatabase(Database *database);
    void removeDatabase(Database *database);
    QList<Database *> databases() const { return m_databases; }

private:
    QList<Database *> m_databases; // not owned
};

} // namespace SQLite
