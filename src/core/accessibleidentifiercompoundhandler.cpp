#include "core/accessibleidentifiercompoundhandler.h"

AccessibleIdentifierCompoundHandler::AccessibleIdentifierCompoundHandler(QObject *parent)
    : AccessibleIdentifierCommonHandler(parent)
{
}

AccessibleIdentifierCompoundHandler::~AccessibleIdentifierCompoundHandler()
{
    for (AccessibleIdentifierHandler *handler : qAsConst(m_handlers))
        disconnectHandler(handler);
}

QStringSet AccessibleIdentifierCompoundHandler::getIdentifiers() const
{
    QStringSet result;
    for (const AccessibleIdentifierHandler *handler : m_handlers) {
        if (handler->isEnabled())
            result.unite(handler->identifiers());
    }
    return result;
}

void AccessibleIdentifierCompoundHandler::addHandler(AccessibleIdentifierHandler *handler)
{
    if (!handler || m_handlers.contains(handler))
        return;
    m_handlers.append(handler);
    QList<QMetaObject::Connection> &connections = m_connections[handler];
    connections << connect(handler, &QObject::destroyed, this,
                           [this](QObject *object) { handlerDestroyed(object); });
    connections << connect(handler, &AccessibleIdentifierHandler::enabledChanged, this, [this, handler] {
        if (!handler->identifiers().isEmpty())
            setIdentifiers(getIdentifiers());
    });
    connections << connect(handler, &AccessibleIdentifierHandler::identifiersChanged, this, [this, handler] {
        if (handler->isEnabled())
            setIdentifiers(getIdentifiers());
    });
    if (handler->isEnabled())
        setIdentifiers(getIdentifiers());
}

void AccessibleIdentifierCompoundHandler::removeHandler(AccessibleIdentifierHandler *handler)
{
    if (!handler || !m_handlers.removeOne(handler))
        return;
    disconnectHandler(handler);
    if (handler->isEnabled())
        setIdentifiers(getIdentifiers());
}

void AccessibleIdentifierCompoundHandler::removeHandlers()
{
    const QList<AccessibleIdentifierHandler *> former = m_handlers;
    m_handlers.clear();
    for (AccessibleIdentifierHandler *handler : former)
        disconnectHandler(handler);
    setIdentifiers(QStringSet());
}

void AccessibleIdentifierCompoundHandler::disconnectHandler(AccessibleIdentifierHandler *handler)
{
    const QList<QMetaObject::Connection> connections = m_connections.take(handler);
    for (const QMetaObject::Connection &connection : connections)
        disconnect(connection);
}

void AccessibleIdentifierCompoundHandler::handlerDestroyed(QObject *object)
{
    // The member is already being destroyed: it is only compared by address,
    // never called. Recomputing without it signals only when its identifiers
    // counted.
    for (AccessibleIdentifierHandler *handler : qAsConst(m_handlers)) {
        if (static_cast<QObject *>(handler) == object) {
            m_handlers.removeOne(handler);
            disconnectHandler(handler);
            setIdentifiers(getIdentifiers());
            return;
        }
    }
}
