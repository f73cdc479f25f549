#pragma once

#include "core/temporaryfile.h"

#include <QString>

// Makes temporary files that stay on disk until their owner lets them go.
// Files are created exclusively and readable by the owner only.
class TemporaryFileBuilder
{
public:
    TemporaryFileBuilder();
    virtual ~TemporaryFileBuilder();

    // Null when the file cannot be made (logged).
    TemporaryFilePointer build() const;

    QString directory;                                  // default: QDir::tempPath()
    QString nameTemplate = QStringLiteral("XXXXXXXXX"); // the run of X is replaced
};
