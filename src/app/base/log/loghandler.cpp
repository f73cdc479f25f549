#include "app/base/log/loghandler.h"

#include "app/base/config/applicationconfiguration.h"
#include "app/base/log/logtools.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QMutex>
#include <QMutexLocker>

#include <atomic>

namespace {

// Set while this thread holds a handler's mutex: what it logs meanwhile is
// dropped, since the mutex is not recursive.
thread_local bool t_insideHandler = false;

class InsideHandler
{
public:
    InsideHandler() { t_insideHandler = true; }
    ~InsideHandler() { t_insideHandler = false; }
};

// The name with "<index>." put in front of its suffix.
QString numberedName(const QString &path, int index)
{
    if (index == 0)
        return path;
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    const int dot = path.lastIndexOf(QLatin1Char('.'));
    if (dot <= slash)
        return path + QLatin1Char('.') + QString::number(index);
    return path.left(dot + 1) + QString::number(index) + path.mid(dot);
}

} // namespace

class LogHandlerPrivate
{
public:
    void write(const QString &text, int level);
    void writeRaw(const QString &text);
    void open();
    void close();
    void backupLog();
    bool isEnabled() const { return state.isEnabled(); }

    LogStateProvider state;
    QFile file;
    mutable QMutex mutex;
    bool newLog = true;
    // Mirrors file.isOpen() for the writers' test without the mutex.
    std::atomic<bool> isOpen{false};
};

void LogHandlerPrivate::write(const QString &text, int level)
{
    if (!isOpen.load(std::memory_order_acquire) || t_insideHandler)
        return;
    QMutexLocker locker(&mutex);
    InsideHandler inside;
    if (!file.isOpen())
        return;
    const QString time = QDateTime::currentDateTime().toString(QStringLiteral("MMM dd hh:mm:ss.zzz"));
    writeRaw(QStringLiteral("%1 [%2] %3\n").arg(QString::number(level), time, text));
    if (file.size() >= LogHandler::MaxFileSize) {
        writeRaw(QStringLiteral("Log limits exceeded, continue with new file\n"));
        close();
        backupLog();
        open();
    }
}

void LogHandlerPrivate::writeRaw(const QString &text)
{
    file.write(text.toUtf8());
    file.flush();
}

void LogHandlerPrivate::open()
{
    if (file.fileName().isEmpty())
        return;
    if (file.isOpen()) {
        if (!newLog)
            return;
        close();
    }
    QIODevice::OpenMode mode = QIODevice::WriteOnly | QIODevice::Text;
    if (newLog || (file.exists() && file.size() >= LogHandler::MaxFileSize)) {
        backupLog();
        newLog = false;
        mode |= QIODevice::Truncate;
    } else {
        mode |= QIODevice::Append;
    }
    isOpen.store(file.open(mode), std::memory_order_release);
}

void LogHandlerPrivate::close()
{
    isOpen.store(false, std::memory_order_release);
    file.close();
}

void LogHandlerPrivate::backupLog()
{
    const QString path = file.fileName();
    if (path.isEmpty() || file.isOpen() || !QFile::exists(path))
        return;
    QStringList chain;
    for (int index = 0; index < LogHandler::MaxFileCount; ++index) {
        const QString name = numberedName(path, index);
        if (!QFile::exists(name))
            break;
        chain << name;
    }
    for (int index = chain.size() - 1; index >= 0; --index) {
        if (index + 1 >= LogHandler::MaxFileCount) {
            if (!QFile::remove(chain.at(index)))
                return;
            continue;
        }
        const QString target = numberedName(path, index + 1);
        if (QFile::exists(target) && !QFile::remove(target))
            return;
        if (!QFile::rename(chain.at(index), target))
            return;
    }
}

LogHandler::LogHandler()
    : d(new LogHandlerPrivate)
{
}

namespace {
// The process-wide handler while it exists; messages raised after it was
// destroyed at process exit are dropped.
std::atomic<LogHandler *> g_handler{nullptr};
} // namespace

LogHandler::~LogHandler()
{
    LogHandler *self = this;
    g_handler.compare_exchange_strong(self, nullptr);
    {
        QMutexLocker locker(&d->mutex);
        d->close();
    }
    delete d;
}

LogHandler &LogHandler::instance()
{
    static LogHandler handler;
    static const bool registered = [] {
        g_handler.store(&handler);
        return true;
    }();
    Q_UNUSED(registered)
    return handler;
}

int LogHandler::level(QtMsgType type)
{
    switch (type) {
    case QtDebugMsg:
        return 2;
    case QtWarningMsg:
        return 1;
    default:
        return 0;
    }
}

void LogHandler::write(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    Q_UNUSED(context)
    d->write(text, level(type));
}

QFileInfo LogHandler::fileInfo() const
{
    QMutexLocker locker(&d->mutex);
    return QFileInfo(d->file.fileName());
}

bool LogHandler::isEnabled() const
{
    return d->isEnabled();
}

void LogHandler::setContext(const LogCtx &ctx)
{
    QMutexLocker locker(&d->mutex);
    InsideHandler inside;
    if (d->file.isOpen()
        && QFileInfo(ctx.filePath).absoluteFilePath() != QFileInfo(d->file.fileName()).absoluteFilePath())
        d->writeRaw(QStringLiteral("Continue log in %1\n").arg(QFileInfo(ctx.filePath).fileName()));
    d->close();
    d->file.setFileName(ctx.filePath);
    d->state.setPredicate(ctx.enabled);
    d->newLog = ctx.newLog;
    if (d->isEnabled())
        d->open();
}

void LogHandler::applySettingsChanges()
{
    QMutexLocker locker(&d->mutex);
    InsideHandler inside;
    const bool enabled = d->isEnabled();
    if (enabled == d->file.isOpen())
        return;
    if (enabled)
        d->open();
    else
        d->close();
}

QStringList LogHandler::makeLogFileNames(const LogCtx &ctx)
{
    QStringList names;
    if (ctx.filePath.isEmpty())
        return names;
    for (int index = 0; index < MaxFileCount; ++index)
        names << numberedName(ctx.filePath, index);
    return names;
}

namespace {

void messageHandler(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (LogHandler *handler = g_handler.load())
        handler->write(type, context, text);
}

} // namespace

void initLogging()
{
    static std::atomic<bool> initialised{false};
    if (initialised.exchange(true))
        return;
    setApplicationLogCtx(); // makes the handler
    qInstallMessageHandler(messageHandler);
}

void setApplicationLogCtx()
{
    LogHandler::instance().setContext(LogCtxBuilder().setNewLog(false).setAlwaysEnabled().setDefaultFileName().build());
}

void setUserLogCtx(const LogProfileKey &key)
{
    LogHandler::instance().setContext(
        LogCtxBuilder()
            .setNewLog(true)
            .setFileName(key)
            .setEnabledSetting([] { return ApplicationConfiguration(Settings::ProfileScope).isLoggingEnabled(); })
            .build());
}

void updateLogState()
{
    LogHandler::instance().applySettingsChanges();
}

QString currentLogDirectory()
{
    return LogHandler::instance().fileInfo().absolutePath();
}

bool isCurrentLogEnabled()
{
    return LogHandler::instance().isEnabled();
}

QStringList applicationLogFileNames()
{
    return LogHandler::makeLogFileNames(LogCtxBuilder().setFilePath(LogTools::getFilePath()).build());
}

QStringList userLogFileNames(const LogProfileKey &key)
{
    return LogHandler::makeLogFileNames(LogCtxBuilder().setFilePath(LogTools::getFilePath(key)).build());
}

LogCtxBuilder &LogCtxBuilder::setAlwaysEnabled()
{
    m_ctx.enabled = [] { return true; };
    return *this;
}

LogCtxBuilder &LogCtxBuilder::setEnabledSetting(std::function<bool()> enabled)
{
    m_ctx.enabled = std::move(enabled);
    return *this;
}

LogCtxBuilder &LogCtxBuilder::setFileName(const LogProfileKey &key)
{
    m_ctx.filePath = LogTools::getFilePathWithEnsuredDirectory(key);
    return *this;
}

LogCtxBuilder &LogCtxBuilder::setDefaultFileName()
{
    m_ctx.filePath = LogTools::getFilePathWithEnsuredDirectory();
    return *this;
}

LogCtxBuilder &LogCtxBuilder::setFilePath(const QString &path)
{
    m_ctx.filePath = path;
    return *this;
}

LogCtxBuilder &LogCtxBuilder::setNewLog(bool newLog)
{
    m_ctx.newLog = newLog;
    return *this;
}
