#pragma once

#include "core/accessibleidentifierhandler.h"

#include <QList>
#include <QMetaObject>

// Follows one source handler (not owned): its identifiers while it is
// enabled, the empty set otherwise. GUI thread.
class AccessibleIdentifierProxyHandler : public AccessibleIdentifierHandler
{
    Q_OBJECT

public:
    explicit AccessibleIdentifierProxyHandler(QObject *parent = nullptr);
    ~AccessibleIdentifierProxyHandler() override;

    QStringSet identifiers() const override;

    AccessibleIdentifierHandler *sourceHandler() const { return m_source; }
    // Always announces identifiersChanged once, even for an equal set.
    void setSourceHandler(AccessibleIdentifierHandler *handler);

private:
    void disconnectSource();

    AccessibleIdentifierHandler *m_source = nullptr;
    QList<QMetaObject::Connection> m_connections;
};
