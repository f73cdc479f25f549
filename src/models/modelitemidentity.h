#pragma once

#include "models/modelsharedevent.h"

#include <QModelIndex>
#include <QObject>
#include <QVariant>

#include <functional>
#include <memory>

class QAbstractItemModel;
class ModelItemIdentityPrivate;

// Follows one row, identified by the value that one column holds in one
// role, through inserts, removals, moves, resets and data changes, and
// reports when the row is lost, found again or changed. Under dynamic
// identification a lost row is found again when a matching row comes. The
// model is not owned; a destroyed model is forgotten silently.
class ModelItemIdentity : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QModelIndex index READ index NOTIFY indexChanged)

public:
    enum IdentificationPolicy {
        StaticIdentification = 0,
        DynamicIdentification = 1,
    };
    Q_ENUM(IdentificationPolicy)

    // The identifier first, the cell value second.
    using IdentifierComparator = std::function<bool(const QVariant &, const QVariant &)>;

    explicit ModelItemIdentity(QObject *parent = nullptr);
    ~ModelItemIdentity() override;

    int column() const;
    void setColumn(int column);
    int role() const;
    void setRole(int role);
    IdentificationPolicy identificationPolicy() const;
    void setIdentificationPolicy(IdentificationPolicy policy);
    QVariant identifier() const;
    void setIdentifier(const QVariant &identifier);
    IdentifierComparator identifierComparator() const;
    void setIdentifierComparator(IdentifierComparator comparator);
    QAbstractItemModel *model() const;
    void setModel(QAbstractItemModel *model);

    // The followed row's current index; invalid while the row is lost.
    QModelIndex index() const;
    // Follows the row of the index: its column and its data in role become
    // the column and the identifier.
    void setIndex(const QModelIndex &index);

signals:
    void indexChanged(const QModelIndex &index);
    void indexDataChanged(const QModelIndex &left, const QModelIndex &right,
                          const ModelDataRoles &roles);

protected:
    ModelItemIdentity(ModelItemIdentityPrivate *d, QObject *parent);

    std::unique_ptr<ModelItemIdentityPrivate> d;

private:
    friend class ModelItemIdentityPrivate;
};
