#pragma once

#include <QString>

#include <functional>

// Names a user log: the login name and the PBX host. Names a log only when
// both are given.
struct LogProfileKey
{
    QString loginName;
    QString host;

    bool isValid() const { return !loginName.isEmpty() && !host.isEmpty(); }
};

// Whether the current log is written: the predicate's answer at each call;
// false without a predicate.
class LogStateProvider
{
public:
    void setPredicate(std::function<bool()> predicate) { m_predicate = std::move(predicate); }
    bool isEnabled() const { return m_predicate ? m_predicate() : false; }

private:
    std::function<bool()> m_predicate;
};

// A log to write into: its enabled test, the absolute path of its file and
// whether the next opening starts a fresh file.
struct LogCtx
{
    std::function<bool()> enabled;
    QString filePath;
    bool newLog = false;
};

class LogCtxBuilder
{
public:
    LogCtxBuilder &setAlwaysEnabled();
    LogCtxBuilder &setEnabledSetting(std::function<bool()> enabled);
    // The user log of key in the "Logs" folder, which is created if missing.
    LogCtxBuilder &setFileName(const LogProfileKey &key);
    // The application log in the "Logs" folder, which is created if missing.
    LogCtxBuilder &setDefaultFileName();
    // Any file; for tests and tools.
    LogCtxBuilder &setFilePath(const QString &path);
    LogCtxBuilder &setNewLog(bool newLog);
    LogCtx build() const { return m_ctx; }

private:
    LogCtx m_ctx;
};
