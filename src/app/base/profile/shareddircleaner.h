#pragma once

#include "core/dircleanerrecovery.h"

#include <QDir>
#include <QObject>
#include <QStringList>

class DirCleaner;

// The folders whose deletion has started and not yet been reported done,
// in the settings of the current default profile
// ("DataManagement/Cleanup/Dirs/paths"). GUI thread.
class SharedDirCleanupConfiguration
{
public:
    static QStringList paths();
    static void setPaths(const QStringList &paths);
    static void appendPath(const QString &path);
    static void removePath(const QString &path);
    static void removePaths(const QStringList &paths);
};

// Records deletions in the profile's settings and restarts interrupted
// ones. Only folders this cleaner made itself (a name of "_" and a UUID)
// below the application data folder are ever deleted again: a path from
// the settings that is anything else is dropped from the list untouched.
class SharedDirCleanerRecovery : public DirCleanerRecovery
{
public:
    void recover() const override;
    void aboutToBeCleaned(const QString &path) override;
    void cleaned(const QString &path) override;

    // Whether path is a folder the cleaner may delete: a real folder (not a
    // link) named "_" and a UUID, inside the application data folder.
    static bool isCleanable(const QString &path);
};

// The process-wide deleter of whole folders: moves a folder aside under a
// unique name in its parent and deletes it in the background, recording it
// so that a deletion cut short is restarted at the next restore of the
// profile. Only folders below the application data folder are accepted.
// GUI thread; the deletion runs on the global thread pool.
class SharedDirCleaner : public QObject
{
    Q_OBJECT

public:
    static SharedDirCleaner *self();

    // True when the folder was moved aside and its deletion started.
    bool clean(const QDir &dir);
    void recover();
    // Waits for every running deletion (blocks the calling thread).
    void synchronize();
    // The cleaner underneath, for the encrypted stores. Not owned by the
    // caller.
    DirCleaner *dirCleaner() const { return m_cleaner; }

    ~SharedDirCleaner() override;

private:
    explicit SharedDirCleaner(QObject *parent = nullptr);
    friend class SharedDirCleanerHolder;

    DirCleaner *m_cleaner; // Owned (child).
};
