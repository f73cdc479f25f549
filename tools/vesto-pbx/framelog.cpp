#include "framelog.h"

#include "csta/support/logmasking.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <iostream>

namespace {

std::string timestamp()
{
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const int millis = int(std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000);
    std::tm parts;
    gmtime_r(&seconds, &parts);
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", parts.tm_year + 1900, parts.tm_mon + 1,
                  parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec, millis);
    return text;
}

} // namespace

bool FrameLog::open(const std::string &path, bool echo)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_echo = echo;
    m_file.open(path, std::ios::app);
    return bool(m_file);
}

std::string FrameLog::maskedRequest(const std::string &document)
{
    return obfuscateXmlRequest(document);
}

std::string FrameLog::maskedAnswer(const std::string &document)
{
    return obfuscateXmlResponse(document);
}

void FrameLog::received(int client, int invokeId, const std::string &document)
{
    write("client " + std::to_string(client) + " <- " + std::to_string(invokeId) + " " + maskedRequest(document));
}

void FrameLog::sent(int client, int invokeId, const std::string &document)
{
    write("client " + std::to_string(client) + " -> " + std::to_string(invokeId) + " " + maskedAnswer(document));
}

void FrameLog::note(const std::string &text)
{
    write(text);
}

void FrameLog::write(const std::string &line)
{
    const std::string stamped = timestamp() + " " + line;
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_file) {
        m_file << stamped << '\n';
        m_file.flush();
    }
    if (m_echo)
        std::cerr << stamped << std::endl;
}
