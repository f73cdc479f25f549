#include "csta/support/logger.h"

#include <condition_variable>
#include <cstring>
#include <ctime>
#include <mutex>
#include <pthread.h>
#include <thread>

LogBase *GLogger = nullptr;

namespace {

// The one file logger at a time: a LogImpl holds this slot from construction
// to destruction. A logger made on another thread waits until the slot is
// free; one made on the thread that holds the slot shares it instead of
// waiting for itself for ever. The slot may be released from any thread.
class FileLoggerSlot
{
public:
    void acquire()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        const std::thread::id self = std::this_thread::get_id();
        m_free.wait(lock, [&] { return m_holders == 0 || m_owner == self; });
        m_owner = self;
        ++m_holders;
    }
    void release()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_holders > 0 && --m_holders == 0) {
            m_owner = std::thread::id();
            m_free.notify_all();
        }
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_free;
    int m_holders = 0;
    std::thread::id m_owner;
};

FileLoggerSlot &fileLoggerSlot()
{
    static FileLoggerSlot slot;
    return slot;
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
    fileLoggerSlot().acquire();
    if (path)
        m_stream.open(path, std::ios::out | std::ios::app);
}

LogImpl::~LogImpl()
{
    if (m_stream.is_open())
        m_stream.close();
    fileLoggerSlot().release();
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
