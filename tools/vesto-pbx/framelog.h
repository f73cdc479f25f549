#pragma once

// The local PBX's log: every frame received and sent, and what the PBX did
// about bad input, one line each, with the secrets of protocol documents
// masked as the client masks them. Written to a file in the data folder and,
// when asked, to standard error. Any thread.

#include <fstream>
#include <mutex>
#include <string>

class FrameLog
{
public:
    bool open(const std::string &path, bool echo);

    void received(int client, int invokeId, const std::string &document);
    void sent(int client, int invokeId, const std::string &document);
    void note(const std::string &text);

    // The copies fit for the log (also used by the web interface's lines).
    static std::string maskedRequest(const std::string &document);
    static std::string maskedAnswer(const std::string &document);

private:
    void write(const std::string &line);

    std::mutex m_mutex;
    std::ofstream m_file;
    bool m_echo = false;
};
