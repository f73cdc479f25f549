#pragma once

// The one Connector of the library's held plain functions (those without a
// connector argument). No instances: two static members. The object facade
// never uses it.

#include <mutex>
#include <string>

class Connector;
struct _CSTACallbacks;

class ConnectorHolder
{
public:
    ConnectorHolder() = delete;

    // Under the holder's mutex: when no connector is held and `callbacks` is
    // not null, creates one (address, TLS flag, a copy of the table, the
    // windowed-sending flag, default worker stack) and holds it. Returns the
    // held connector, or null when none is held and `callbacks` is null, so a
    // look-up with a null table never creates one. Any thread.
    static Connector *getConnector(const std::string &url, bool tls, const _CSTACallbacks *callbacks,
                                   bool windowedSending);
    // Destroys the held connector, if any (its threads are stopped and
    // joined), and forgets it. The argument is ignored. Returns 0.
    static int cleanupConnector(void *unused = nullptr);

private:
    static Connector *m_connector;
    static std::mutex m_mutex;
};
