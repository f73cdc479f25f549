#pragma once

#include "core/asyncoperationlaunch.h"

#include <QDir>
#include <QObject>
#include <QString>

#include <chrono>
#include <memory>
#include <utility>

class DirCleanerRecovery;
class DirCleanerPrivate;

// Removes directories with all their contents, normally in the global thread
// pool, never the same directory twice at once, and without losing a removal
// when the program ends: the destructor waits for every removal in progress.
// Lives in the GUI thread.
class DirCleaner : public QObject
{
    Q_OBJECT

public:
    explicit DirCleaner(QObject *parent = nullptr);
    DirCleaner(DirCleanerRecovery *recovery, QObject *parent = nullptr);
    ~DirCleaner() override;

    // Takes ownership; the previous recovery is deleted.
    void setRecovery(DirCleanerRecovery *recovery);
    DirCleanerRecovery *recovery() const;

    // True when the removal was done, started or is already in progress.
    bool clean(const QDir &dir, AsyncOperationLaunch launch, std::chrono::milliseconds delay);
    // Renames the directory first, so that its name is free at once, then
    // removes it under the new name.
    std::pair<bool, QDir> renameAndClean(const QDir &dir, const QString &newName, AsyncOperationLaunch launch,
                                         std::chrono::milliseconds delay);

    // Finishes every removal in progress (blocks the calling thread).
    void synchronize();
    // Finishes the removal in progress for the directory, if any.
    void synchronize(const QDir &dir);

private:
    std::unique_ptr<DirCleanerPrivate> d;
};
