#pragma once

#include "storage/keyvalue/storagechange.h"

#include <QObject>

#include <memory>

class Storage;
class StorageChangeHandlerPrivate;

// The change journal of a key-value store: one line per change since the
// last snapshot, each the Base64 form (without "=") of the change's JSON
// encrypted as an authenticated stream, ended by a line feed. Reads the
// folder, the snapshot name and the keys from its store at every use.
class StorageChangeHandler : public QObject
{
    Q_OBJECT

public:
    explicit StorageChangeHandler(Storage *storage);
    ~StorageChangeHandler() override;

    // The journal's path: the snapshot name with "changes" before its last
    // ".", in the store's folder.
    QString filePath() const;

    bool append(const StorageChange &change);
    // Replays every readable line onto `index`; returns how many applied.
    // Lines that cannot be decoded, authenticated or parsed are skipped.
    int apply(StorageIndex *index) const;
    // Deletes the journal.
    void clear();

private:
    std::unique_ptr<StorageChangeHandlerPrivate> d;
};
