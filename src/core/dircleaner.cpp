#include "core/dircleaner.h"

#include "core/asyncoperationlauncher.h"
#include "core/dircleanerrecovery.h"
#include "core/dirwrapper.h"
#include "core/error.h"

#include <QHash>
#include <QPointer>

using CleanResult = AsyncOperationResult<bool, Error>;
using CleanLauncher = AsyncOperationLauncher<bool, Error>;
using CleanReply = AsyncOperationLaunchReply<bool, Error>;

class DirCleanerPrivate
{
public:
    void initialize(DirCleaner *owner)
    {
        launcher = new CleanLauncher(owner);
    }

    CleanLauncher *launcher = nullptr; // Child of the cleaner.
    // Absolute path to the removal in progress for it.
    QHash<QString, CleanReply> cleanups;
    std::unique_ptr<DirCleanerRecovery> recovery;
};

namespace {

// Runs in the global thread pool for an asynchronous launch.
CleanResult removeDirectory(const QString &path)
{
    return CleanResult(AsyncOperationState::Completed, std::nullopt, QDir(path).removeRecursively());
}

} // namespace

DirCleaner::DirCleaner(QObject *parent)
    : QObject(parent)
    , d(std::make_unique<DirCleanerPrivate>())
{
    d->initialize(this);
}

DirCleaner::DirCleaner(DirCleanerRecovery *recovery, QObject *parent)
    : DirCleaner(parent)
{
    setRecovery(recovery);
}

DirCleaner::~DirCleaner()
{
    synchronize();
    d->recovery.reset();
    // The launcher goes with the children.
}

void DirCleaner::setRecovery(DirCleanerRecovery *recovery)
{
    if (recovery == d->recovery.get())
        return;
    if (recovery)
        recovery->m_dirCleaner = this;
    d->recovery.reset(recovery);
}

DirCleanerRecovery *DirCleaner::recovery() const
{
    return d->recovery.get();
}

bool DirCleaner::clean(const QDir &dir, AsyncOperationLaunch launch, std::chrono::milliseconds delay)
{
    if (!dir.exists()) {
        qWarning("%s: directory(%s) does not exist", "clean", qPrintable(dir.path()));
        return false;
    }
    const QString key = dir.absolutePath();
    if (d->cleanups.contains(key))
        return true;
    if (d->recovery)
        d->recovery->aboutToBeCleaned(key);

    const CleanReply reply = d->launcher->launch(launch, delay, [key] { return removeDirectory(key); });
    if (reply.isNull()) {
        if (d->recovery)
            d->recovery->cleaned(key);
        return false;
    }
    if (isOperationInProgress(reply.state())) {
        d->cleanups.insert(key, reply);
        const QPointer<DirCleaner> guard(this);
        reply.connect([guard, key](const CleanResult &) {
            if (!guard)
                return;
            guard->d->cleanups.remove(key);
            if (guard->d->recovery)
                guard->d->recovery->cleaned(key);
        });
        return true;
    }
    if (d->recovery)
        d->recovery->cleaned(key);
    return true;
}

std::pair<bool, QDir> DirCleaner::renameAndClean(const QDir &dir, const QString &newName, AsyncOperationLaunch launch,
                                                 std::chrono::milliseconds delay)
{
    DirWrapper moved(dir);
    if (!moved.rename(newName)) {
        qWarning("%s: cannot rename directory(%s) to %s", "renameAndClean", qPrintable(dir.path()),
                 qPrintable(newName));
        return {false, QDir(QString())};
    }
    if (clean(moved.dir, launch, delay))
        return {true, moved.dir};
    return {false, QDir(QString())};
}

void DirCleaner::synchronize()
{
    // Each finished removal leaves the hash through its callback; one that
    // cannot be finished any more is dropped so the loop always ends.
    while (!d->cleanups.isEmpty()) {
        const auto first = d->cleanups.constBegin();
        const QString key = first.key();
        const CleanReply reply = first.value();
        if (auto *process = reply.process(); process && isOperationInProgress(reply.state()))
            process->synchronize();
        if (d->cleanups.contains(key) && d->cleanups.value(key) == reply)
            d->cleanups.remove(key);
    }
}

void DirCleaner::synchronize(const QDir &dir)
{
    const auto it = d->cleanups.constFind(dir.absolutePath());
    if (it == d->cleanups.constEnd())
        return;
    const CleanReply reply = it.value();
    if (auto *process = reply.process(); process && isOperationInProgress(reply.state()))
        process->synchronize();
}
