#pragma once

#include "app/base/log/logctx.h"

#include <QString>

#include <optional>

// Names and places of the log files. The user log's name is made from the
// login name and the host with "/" and "\" escaped, so it always lies in
// the "Logs" folder; ordinary names are kept as they are. Any thread.
namespace LogTools {

// "vesto_<login>_<host>.xolog" for a valid key, else "vesto.xolog".
QString getFileName(const std::optional<LogProfileKey> &key = std::nullopt);
QString getFilePath(const std::optional<LogProfileKey> &key = std::nullopt);
QString getFilePathWithEnsuredDirectory(const std::optional<LogProfileKey> &key = std::nullopt);
// "vesto_logs.zip".
QString archiveFileName();
// Packs the application's and the key's user log files that exist into the
// archive in the "Logs" folder; its path, or empty when nothing was packed.
// Reads the files without the handler's lock (any thread).
QString archiveLogs(const LogProfileKey &key);

} // namespace LogTools
