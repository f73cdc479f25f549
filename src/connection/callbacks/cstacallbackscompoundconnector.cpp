#include "connection/callbacks/cstacallbackscompoundconnector.h"

void CSTACallbacksCompoundConnector::setConnectors(const std::vector<CSTACallbacksConnector *> &connectors)
{
    m_connectors.clear();
    for (CSTACallbacksConnector *connector : connectors)
        addConnector(connector);
}

bool CSTACallbacksCompoundConnector::addConnector(CSTACallbacksConnector *connector)
{
    if (!connector)
        return false;
    return m_connectors.get<Sequence>().push_back(connector).second;
}

bool CSTACallbacksCompoundConnector::removeConnector(CSTACallbacksConnector *connector)
{
    return m_connectors.get<Unique>().erase(connector) > 0;
}

bool CSTACallbacksCompoundConnector::contains(CSTACallbacksConnector *connector) const
{
    return m_connectors.get<Unique>().count(connector) > 0;
}

std::vector<CSTACallbacksConnector *> CSTACallbacksCompoundConnector::connectors() const
{
    const auto &sequence = m_connectors.get<Sequence>();
    return std::vector<CSTACallbacksConnector *>(sequence.begin(), sequence.end());
}

void CSTACallbacksCompoundConnector::connectCallbacks(_CSTACallbacks &callbacks)
{
    // A copy: a connector may not change the list, but the copy keeps the
    // walk safe even if one does.
    for (CSTACallbacksConnector *connector : connectors())
        connector->connectCallbacks(callbacks);
}
