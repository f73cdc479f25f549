#include "core/accessibleidentifierproxyhandler.h"

AccessibleIdentifierProxyHandler::AccessibleIdentifierProxyHandler(QObject *parent)
    : AccessibleIdentifierHandler(parent)
{
}

AccessibleIdentifierProxyHandler::~AccessibleIdentifierProxyHandler()
{
    disconnectSource();
}

QStringSet AccessibleIdentifierProxyHandler::identifiers() const
{
    if (m_source && m_source->isEnabled())
        return m_source->identifiers();
    return QStringSet();
}

void AccessibleIdentifierProxyHandler::setSourceHandler(AccessibleIdentifierHandler *handler)
{
    if (handler == m_source)
        return;
    disconnectSource();
    m_source = handler;
    if (m_source) {
        m_connections << connect(m_source, &QObject::destroyed, this, [this] {
            // Forgotten without a signal.
            m_connections.clear();
            m_source = nullptr;
        });
        m_connections << connect(m_source, &AccessibleIdentifierHandler::identifiersChanged, this,
                                 [this](const QStringSet &identifiers) {
                                     if (m_source->isEnabled())
                                         emitIdentifiersChanged(identifiers);
                                 });
        m_connections << connect(m_source, &AccessibleIdentifierHandler::enabledChanged, this, [this] {
            if (!m_source->identifiers().isEmpty())
                emitIdentifiersChanged(identifiers());
        });
    }
    emitIdentifiersChanged(identifiers());
}

void AccessibleIdentifierProxyHandler::disconnectSource()
{
    for (const QMetaObject::Connection &connection : qAsConst(m_connections))
        disconnect(connection);
    m_connections.clear();
}
