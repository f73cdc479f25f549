#pragma once

#include "models/modelitemidentity.h"

#include <QList>
#include <QPersistentModelIndex>
#include <QPointer>

class ModelItemIdentityPrivate
{
public:
    explicit ModelItemIdentityPrivate(ModelItemIdentity *q);
    virtual ~ModelItemIdentityPrivate();

    bool matches(const QVariant &value) const;
    // The first row of first..last whose cell matches; invalid when none.
    QModelIndex search(int first, int last) const;
    QModelIndex fullSearch() const;
    void updateIndex(const QModelIndex &index);
    void recheck();
    void connectModel();
    void disconnectModel();

    void onDestroyed();
    void onDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight,
                       const QVector<int> &roles);
    void onRowsInserted(const QModelIndex &parent, int first, int last);
    void onRowsAboutToBeRemoved(const QModelIndex &parent, int first, int last);
    void onRowsRemoved();
    void onModelAboutToBeReset();
    void onModelReset();

    ModelItemIdentity *q;
    int column = -1;
    int role = Qt::UserRole;
    ModelItemIdentity::IdentificationPolicy identificationPolicy =
        ModelItemIdentity::StaticIdentification;
    QVariant identifier;
    ModelItemIdentity::IdentifierComparator identifierComparator;
    QPointer<QAbstractItemModel> model; // Not owned.
    bool pending = false;
    QPersistentModelIndex index;
    QList<QMetaObject::Connection> connections;
};
