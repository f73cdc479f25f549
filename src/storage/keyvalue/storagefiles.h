#pragma once

#include <QString>

class QFileDevice;

// The files of a key-value store are readable by their owner only: the
// store's folder is made with mode 0700 and every file it writes gets 0600.
namespace StorageFiles {

// Creates `folder` (and missing parents) when it does not exist yet; the
// folder itself is made owner-only. An empty path needs nothing.
bool makeFolder(const QString &folder);
// Gives an open file (or the temporary file of a QSaveFile) mode 0600.
bool restrictToOwner(QFileDevice &file);

} // namespace StorageFiles
