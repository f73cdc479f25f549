#pragma once

#include <QString>

class DirCleaner;

// Told before and after each removal, so that removals interrupted by the
// end of the program can be repeated at the next start (recover()).
class DirCleanerRecovery
{
public:
    virtual ~DirCleanerRecovery();

    virtual void recover() const = 0;
    virtual void aboutToBeCleaned(const QString &path) = 0;
    virtual void cleaned(const QString &path) = 0;

    // The cleaner that uses this recovery (set by DirCleaner::setRecovery).
    DirCleaner *dirCleaner() const { return m_dirCleaner; }

private:
    friend class DirCleaner;
    DirCleaner *m_dirCleaner = nullptr;
};
