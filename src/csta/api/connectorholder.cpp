#include "csta/api/connectorholder.h"

#include "csta/connector/connector.h"

Connector *ConnectorHolder::m_connector = nullptr;
std::mutex ConnectorHolder::m_mutex;

Connector *ConnectorHolder::getConnector(const std::string &url, bool tls, const _CSTACallbacks *callbacks,
                                         bool windowedSending)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_connector && callbacks)
        m_connector = new Connector(url, tls, *callbacks, windowedSending, 0);
    return m_connector;
}

int ConnectorHolder::cleanupConnector(void *)
{
    Connector *old = nullptr;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        old = m_connector;
        m_connector = nullptr;
    }
    // Destroyed outside the lock: its destructor joins threads that may be
    // inside a held-form call looking the connector up.
    delete old;
    return 0;
}
