#include "csta/support/logger.h"

#include <cstring>
#include <ctime>
#include <mutex>
#include <pthread.h>

LogBase *GLogger = nullptr;

namespace {

// Held by a LogImpl for its whole life (one file logger at a time).
std::mutex &logMutex()
{
    static std::mutex mutex;
    return mutex;
}

// Serialises the lines of the file logger so lines written from several
// threads at once come out whole.
std::mutex &lineMutex()
{
    static std::mutex mutex;
    return mutex;
}

} // namespace

LogBase::~LogBase() = default;

MsgBuilder::MsgBuilder(__LogLevel level)
    : m_level(level)
    , m_stream(std::ios::in | std::ios::out)
{
}

MsgBuilder::~MsgBuilder()
{
    LogBase *logger = GLogger;
    if (!logger)
        return;
    try {
        std::string text = m_stream.str();
        if (text.size() > MaxMessageSize)
            text.resize(MaxMessageSize);
        // The logger takes the text as zero-terminated: a zero byte ends it.
        const std::size_t zero = text.find('\0');
        if (zero != std::string::npos)
            text.resize(zero);
        *logger << text;
    } catch (...) {
        // A diagnostic must never take the library down.
    }
}

LogImpl::LogImpl(const char *path)
    : m_level(LOG_INFO)
{
    logMutex().lock();
    if (path)
        m_stream.open(path, std::ios::out | std::ios::app);
}

LogImpl::~LogImpl()
{
    if (m_stream.is_open())
        m_stream.close();
    logMutex().unlock();
}

LogBase &LogImpl::operator<<(const std::string &text)
{
    logMsg(text);
    return *this;
}

void LogImpl::logMsg(std::string text)
{
    std::lock_guard<std::mutex> lock(lineMutex());
    if (!m_stream.good())
        return;
    m_stream << getTimeBuffer(1) << ' ' << getLogLevel(m_level) << " - " << text << '\n';
    m_stream.flush();
}

std::string getTimeBuffer(int form)
{
    char buffer[80];
    std::memset(buffer, 0, sizeof buffer);
    const std::time_t now = std::time(nullptr);
    std::tm local {};
    localtime_r(&now, &local);
    std::strftime(buffer, sizeof buffer, form ? "[%X]" : "%d-%m-%Y  %X", &local);
    return buffer;
}

std::string getLogLevel(__LogLevel level)
{
    switch (level) {
    case LOG_DEBUG:
        return "DEBUG";
    case LOG_INFO:
        return "INFO ";
    case LOG_WARNING:
        return "WARN ";
    case LOG_ERROR:
        return "ERROR";
    }
    return "INFO ";
}

std::uint64_t getCurrThreadId()
{
    return static_cast<std::uint64_t>(pthread_self());
}
