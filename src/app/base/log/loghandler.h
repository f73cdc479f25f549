#pragma once

#include "app/base/log/logctx.h"

#include <QFileInfo>
#include <QStringList>
#include <QtGlobal>

class LogHandlerPrivate;

// The process's one log: every message of every thread is written as
// "<level> [<MMM dd hh:mm:ss.zzz>] <text>\n" into the current file, or
// dropped while it is disabled or closed. Files are rotated at 20 MiB into
// five numbered backups. Writes, rotation and context switches are
// serialised by one mutex; a message raised while that mutex is held by
// the same thread (a warning of the file layer or of the enabled test) is
// dropped instead of waiting on itself. Any thread.
class LogHandler
{
public:
    static constexpr qint64 MaxFileSize = 20971520;
    static constexpr int MaxFileCount = 6;

    static LogHandler &instance();

    void write(QtMsgType type, const QMessageLogContext &context, const QString &text);
    QFileInfo fileInfo() const;
    bool isEnabled() const;
    void setContext(const LogCtx &ctx);
    void applySettingsChanges();
    int maxFileCount() const { return MaxFileCount; }

    // The current file's name first, then its backups 1 to 5; empty for a
    // context without a path.
    static QStringList makeLogFileNames(const LogCtx &ctx);
    // Level numbers: 2 debug, 1 warning, 0 anything else.
    static int level(QtMsgType type);

    LogHandler();
    ~LogHandler();
    LogHandler(const LogHandler &) = delete;
    LogHandler &operator=(const LogHandler &) = delete;

private:
    LogHandlerPrivate *d;
};

// Installs the handler once per process with the application log current.
void initLogging();
// The application log, appended, always enabled.
void setApplicationLogCtx();
// The key's user log: a fresh file at its first opening, written while the
// current profile's logging setting is on.
void setUserLogCtx(const LogProfileKey &key);
// Re-reads the logging setting (connected to the settings bridge's general
// changes).
void updateLogState();
QString currentLogDirectory();
bool isCurrentLogEnabled();
QStringList applicationLogFileNames();
QStringList userLogFileNames(const LogProfileKey &key);
