#include "core/accessibleidentifierhandler.h"

AccessibleIdentifierHandler::AccessibleIdentifierHandler(QObject *parent)
    : QObject(parent)
{
    // The signal names the set by its alias; queued connections need it.
    static const int registered = qRegisterMetaType<QStringSet>("QStringSet");
    Q_UNUSED(registered)
}

AccessibleIdentifierHandler::~AccessibleIdentifierHandler() = default;

void AccessibleIdentifierHandler::setEnabled(bool enabled)
{
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    emit enabledChanged(enabled, QPrivateSignal());
}

void AccessibleIdentifierHandler::emitIdentifiersChanged(const QStringSet &identifiers)
{
    emit identifiersChanged(identifiers, QPrivateSignal());
}

AccessibleIdentifierCommonCoreHandler::AccessibleIdentifierCommonCoreHandler(QObject *parent)
    : AccessibleIdentifierHandler(parent)
{
}

QStringSet AccessibleIdentifierCommonCoreHandler::identifiers() const
{
    return m_identifiers;
}

void AccessibleIdentifierCommonCoreHandler::setIdentifiers(const QStringSet &identifiers)
{
    if (identifiers == m_identifiers)
        return;
    m_identifiers = identifiers;
    emitIdentifiersChanged(m_identifiers);
}

void AccessibleIdentifierCommonCoreHandler::addIdentifiers(const QStringSet &identifiers)
{
    const int before = m_identifiers.size();
    m_identifiers.unite(identifiers);
    if (m_identifiers.size() != before)
        emitIdentifiersChanged(m_identifiers);
}

void AccessibleIdentifierCommonCoreHandler::removeIdentifiers(const QStringSet &identifiers)
{
    const int before = m_identifiers.size();
    m_identifiers.subtract(identifiers);
    if (m_identifiers.size() != before)
        emitIdentifiersChanged(m_identifiers);
}

AccessibleIdentifierCommonHandler::AccessibleIdentifierCommonHandler(QObject *parent)
    : AccessibleIdentifierCommonCoreHandler(parent)
{
}

AccessibleIdentifierSimpleHandler::AccessibleIdentifierSimpleHandler(QObject *parent)
    : AccessibleIdentifierCommonCoreHandler(parent)
{
}
