#pragma once

#include "core/readyqobject.h"
#include "storage/crypto/keyspair.h"

#include <QByteArray>
#include <QString>

#include <memory>

class DirCleaner;
class QIODevice;
class StorageChange;
class StoragePrivate;

// Byte values under text keys in one folder, every file an authenticated
// encrypted stream under the user's keys: one value file per key (named by
// 32 hexadecimal digits), an encrypted XML snapshot of the index and a
// journal of the changes since that snapshot, so an acknowledged change
// survives a crash. Files are replaced whole and readable by their owner
// only. Recently used small values are kept decrypted in a cache. Ready after restore(); not ready after reset() or clear(). GUI
// thread; locks nothing, one call at a time.
class Storage : public ReadyQObject
{
    Q_OBJECT

public:
    explicit Storage(QObject *parent = nullptr);
    Storage(const QString &folderPath, const QString &fileName, QObject *parent = nullptr);
    ~Storage() override;

    // Each setter of a changed value saves and resets a ready store first:
    // it must then be restored again.
    QString folderPath() const;
    void setFolderPath(const QString &path);
    QString fileName() const;
    void setFileName(const QString &name);
    Crypto::KeysPair keys() const;
    void setKeys(const Crypto::KeysPair &keys);

    // The largest value kept in the cache (0: no limit); later insertions only.
    uint cacheLimit() const;
    void setCacheLimit(uint bytes);
    // The cache's total; lowering it drops least recently used values at once.
    uint totalCacheLimit() const;
    void setTotalCacheLimit(uint bytes);

    // Removes folders after clear(). Not owned; without one the store uses
    // a cleaner of its own.
    void setDirCleaner(DirCleaner *cleaner);

    bool contains(const QString &key) const;
    QByteArray data(const QString &key);
    // An empty value removes the key.
    bool setData(const QString &key, const QByteArray &value);
    bool remove(const QString &key);
    // Writes the snapshot atomically and deletes the journal (ready and
    // modified only).
    void save();
    void reset();
    void restore();
    // Forgets everything and removes the folder in the background.
    void clear();
    void saveAndReset();

    // The snapshot's path, and the value file of a key (empty for a key
    // not in the index).
    QString filePath() const;
    QString filePath(const QString &key) const;

private:
    friend class StoragePrivate;
    std::unique_ptr<StoragePrivate> d;
};
