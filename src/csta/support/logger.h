#pragma once

// The protocol library's one process-wide logger and the short-lived message
// builder through which every diagnostic of the library reaches it.
//
//   MsgBuilder(LOG_INFO) << "Parsed addr: " << host << ", port: " << port;
//
// The builder hands its text to the current logger (GLogger) when the
// statement ends. With no logger installed the text is dropped.

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>

enum __LogLevel { LOG_DEBUG = 0, LOG_INFO = 1, LOG_WARNING = 2, LOG_ERROR = 3 };

// Interface of every logger the library can write to. Takes one finished
// message: no time, no level, no line end.
class LogBase
{
public:
    virtual ~LogBase();
    virtual LogBase &operator<<(const std::string &text) = 0;
};

// The current logger; null when none is installed. Replaced only at start-up
// and shut-down of the library, while no library thread logs.
extern LogBase *GLogger;

// Collects one message; the destructor hands it to GLogger. Used on every
// thread of the library, one builder per statement.
class MsgBuilder
{
public:
    explicit MsgBuilder(__LogLevel level);
    ~MsgBuilder();

    MsgBuilder(const MsgBuilder &) = delete;
    MsgBuilder &operator=(const MsgBuilder &) = delete;

    template<typename T>
    MsgBuilder &operator<<(const T &value)
    {
        m_stream << value;
        return *this;
    }

    __LogLevel level() const { return m_level; }

    // Messages are cut to this many bytes before they reach the logger.
    static constexpr std::size_t MaxMessageSize = 30720;

private:
    __LogLevel m_level;
    std::stringstream m_stream;
};

// The library's own file logger. Holds the process-wide file-logger slot from
// construction to destruction, so file loggers of different threads exist one
// at a time (a second one waits for the first to go); a second one made on
// the same thread shares the slot rather than wait for itself. It may be
// destroyed on any thread.
class LogImpl : public LogBase
{
public:
    // A null path gives a logger without a file; a file that cannot be opened
    // drops every line without a report.
    explicit LogImpl(const char *path);
    ~LogImpl() override;

    LogImpl(const LogImpl &) = delete;
    LogImpl &operator=(const LogImpl &) = delete;

    LogBase &operator<<(const std::string &text) override;

private:
    void logMsg(std::string text);

    std::ofstream m_stream;
    __LogLevel m_level;
};

// Current local time: "[%X]" for a non-zero form, "%d-%m-%Y  %X" otherwise.
std::string getTimeBuffer(int form);
// Five characters: "DEBUG", "INFO ", "WARN ", "ERROR"; any other value "INFO ".
std::string getLogLevel(__LogLevel level);
std::uint64_t getCurrThreadId();
