#pragma once

#include "core/accessibleidentifierhandler.h"

#include <QHash>
#include <QList>
#include <QMetaObject>

// The union of the sets of its enabled members. Members are not owned; a
// destroyed member leaves the compound. GUI thread.
class AccessibleIdentifierCompoundHandler : public AccessibleIdentifierCommonHandler
{
    Q_OBJECT

public:
    explicit AccessibleIdentifierCompoundHandler(QObject *parent = nullptr);
    ~AccessibleIdentifierCompoundHandler() override;

    QStringSet getIdentifiers() const override;

    void addHandler(AccessibleIdentifierHandler *handler);
    void removeHandler(AccessibleIdentifierHandler *handler);
    void removeHandlers();
    QList<AccessibleIdentifierHandler *> handlers() const { return m_handlers; }

private:
    void disconnectHandler(AccessibleIdentifierHandler *handler);
    void handlerDestroyed(QObject *handler);

    QList<AccessibleIdentifierHandler *> m_handlers;
    QHash<AccessibleIdentifierHandler *, QList<QMetaObject::Connection>> m_connections;
};
