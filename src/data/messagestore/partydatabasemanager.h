#pragma once

#include "models/party/partyid.h"
#include "storage/database/databasemanager.h"

// The table "party" of the main database: one row per party (id and type)
// that conversations refer to. Conversations go with their party row.
// Created before the message store's manager, so its table exists when the
// conversation table's foreign key is declared.
class PartyDatabaseManager : public DatabaseManager
{
    Q_OBJECT

public:
    explicit PartyDatabaseManager(SQLite::Database *database, QObject *parent = nullptr);
    ~PartyDatabaseManager() override;

    // Any thread, at once. A party already stored stays as it is.
    void addParty(const PartyId &party);
    bool partyExists(const PartyId &party);

protected:
    void prepare() override;
};
