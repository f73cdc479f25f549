#pragma once

#include "storage/database/databasemanager.h"
#include "storage/sql/tablecatalogue.h"

#include <QList>

// Records, per tracked table ("buddyGroup" and "buddy"), when it last
// changed: triggers on those tables rewrite the table's row of
// "modification" after every insert, update and delete.
class DatabaseModificationTracker : public DatabaseManager
{
    Q_OBJECT

public:
    explicit DatabaseModificationTracker(SQLite::Database *database, QObject *parent = nullptr);

    // The last change of any of the tables, in seconds since 1970 UTC; 0 when
    // none has changed or the read fails. Any thread.
    qint64 lastUpdateTimestemp(const QList<TableType> &tables) const;
    qint64 lastUpdateTimestemp() const;

protected:
    void prepare() override;
};
