#include "models/modelitemidentity.h"

#include "models/modelitemidentity_p.h"

#include <QAbstractItemModel>

ModelItemIdentityPrivate::ModelItemIdentityPrivate(ModelItemIdentity *q)
    : q(q)
{
}

ModelItemIdentityPrivate::~ModelItemIdentityPrivate()
{
    disconnectModel();
}

bool ModelItemIdentityPrivate::matches(const QVariant &value) const
{
    return identifierComparator ? identifierComparator(identifier, value) : identifier == value;
}

QModelIndex ModelItemIdentityPrivate::search(int first, int last) const
{
    if (!identifier.isValid() || !model || column < 0 || column >= model->columnCount())
        return {};
    first = std::max(first, 0);
    last = std::min(last, model->rowCount() - 1);
    for (int row = first; row <= last; ++row) {
        const QModelIndex cell = model->index(row, column);
        if (matches(cell.data(role)))
            return cell;
    }
    return {};
}

QModelIndex ModelItemIdentityPrivate::fullSearch() const
{
    return model ? search(0, model->rowCount() - 1) : QModelIndex();
}

void ModelItemIdentityPrivate::updateIndex(const QModelIndex &newIndex)
{
    if (index == newIndex)
        return;
    index = newIndex;
    emit q->indexChanged(newIndex);
}

void ModelItemIdentityPrivate::recheck()
{
    if (index.isValid() && index.column() == column && index.model() == model
        && matches(index.data(role)))
        return;
    updateIndex(fullSearch());
}

void ModelItemIdentityPrivate::connectModel()
{
    if (!model)
        return;
    using M = QAbstractItemModel;
    connections << QObject::connect(model, &QObject::destroyed, q, [this] { onDestroyed(); })
                << QObject::connect(model, &M::dataChanged, q,
                                    [this](const QModelIndex &tl, const QModelIndex &br,
                                           const QVector<int> &roles) { onDataChanged(tl, br, roles); })
                << QObject::connect(model, &M::rowsInserted, q,
                                    [this](const QModelIndex &p, int f, int l) { onRowsInserted(p, f, l); })
                << QObject::connect(model, &M::rowsAboutToBeRemoved, q,
                                    [this](const QModelIndex &p, int f, int l) {
                                        onRowsAboutToBeRemoved(p, f, l);
                                    })
                << QObject::connect(model, &M::rowsRemoved, q, [this] { onRowsRemoved(); })
                << QObject::connect(model, &M::modelAboutToBeReset, q, [this] { onModelAboutToBeReset(); })
                << QObject::connect(model, &M::modelReset, q, [this] { onModelReset(); });
}

void ModelItemIdentityPrivate::disconnectModel()
{
    for (const auto &connection : qAsConst(connections))
        QObject::disconnect(connection);
    connections.clear();
}

void ModelItemIdentityPrivate::onDestroyed()
{
    const bool wasBlocked = q->blockSignals(true);
    disconnectModel();
    model = nullptr;
    index = QPersistentModelIndex();
    pending = false;
    q->blockSignals(wasBlocked);
}

void ModelItemIdentityPrivate::onDataChanged(const QModelIndex &topLeft,
                                             const QModelIndex &bottomRight,
                                             const QVector<int> &roles)
{
    if (topLeft.parent().isValid())
        return;
    const bool columnChanged = topLeft.column() <= column && column <= bottomRight.column();
    if (index.isValid()) {
        const int row = index.row();
        if (row < topLeft.row() || row > bottomRight.row())
            return;
        if (!columnChanged || matches(index.data(role))) {
            emit q->indexDataChanged(model->index(row, topLeft.column()),
                                     model->index(row, bottomRight.column()), roles);
            return;
        }
        updateIndex(search(topLeft.row(), bottomRight.row()));
        return;
    }
    if (identificationPolicy == ModelItemIdentity::DynamicIdentification && columnChanged)
        updateIndex(search(topLeft.row(), bottomRight.row()));
}

void ModelItemIdentityPrivate::onRowsInserted(const QModelIndex &parent, int first, int last)
{
    if (parent.isValid())
        return;
    if (!index.isValid() && identificationPolicy == ModelItemIdentity::DynamicIdentification)
        updateIndex(search(first, last));
}

void ModelItemIdentityPrivate::onRowsAboutToBeRemoved(const QModelIndex &parent, int first, int last)
{
    if (parent.isValid() || pending)
        return;
    pending = index.isValid() && first <= index.row() && index.row() <= last;
}

void ModelItemIdentityPrivate::onRowsRemoved()
{
    if (!pending)
        return;
    pending = false;
    if (!index.isValid())
        emit q->indexChanged(QModelIndex());
}

void ModelItemIdentityPrivate::onModelAboutToBeReset()
{
    if (index.isValid())
        pending = true;
}

void ModelItemIdentityPrivate::onModelReset()
{
    if (identificationPolicy == ModelItemIdentity::DynamicIdentification && !index.isValid() && model) {
        const QModelIndex found = fullSearch();
        if (found.isValid()) {
            pending = false;
            updateIndex(found);
            return;
        }
    }
    if (pending) {
        pending = false;
        if (!index.isValid())
            emit q->indexChanged(QModelIndex());
    }
}

ModelItemIdentity::ModelItemIdentity(QObject *parent)
    : ModelItemIdentity(new ModelItemIdentityPrivate(this), parent)
{
}

ModelItemIdentity::ModelItemIdentity(ModelItemIdentityPrivate *d, QObject *parent)
    : QObject(parent)
    , d(d)
{
}

ModelItemIdentity::~ModelItemIdentity() = default;

int ModelItemIdentity::column() const
{
    return d->column;
}

void ModelItemIdentity::setColumn(int column)
{
    if (column == d->column)
        return;
    d->column = column;
    d->recheck();
}

int ModelItemIdentity::role() const
{
    return d->role;
}

void ModelItemIdentity::setRole(int role)
{
    if (role == d->role)
        return;
    d->role = role;
    d->recheck();
}

ModelItemIdentity::IdentificationPolicy ModelItemIdentity::identificationPolicy() const
{
    return d->identificationPolicy;
}

void ModelItemIdentity::setIdentificationPolicy(IdentificationPolicy policy)
{
    d->identificationPolicy = policy;
}

QVariant ModelItemIdentity::identifier() const
{
    return d->identifier;
}

void ModelItemIdentity::setIdentifier(const QVariant &identifier)
{
    if (identifier == d->identifier && identifier.userType() == d->identifier.userType())
        return;
    d->identifier = identifier;
    d->recheck();
}

ModelItemIdentity::IdentifierComparator ModelItemIdentity::identifierComparator() const
{
    return d->identifierComparator;
}

void ModelItemIdentity::setIdentifierComparator(IdentifierComparator comparator)
{
    // Functions cannot be compared: always a change.
    d->identifierComparator = std::move(comparator);
    d->recheck();
}

QAbstractItemModel *ModelItemIdentity::model() const
{
    return d->model.data();
}

void ModelItemIdentity::setModel(QAbstractItemModel *model)
{
    if (model == d->model)
        return;
    d->disconnectModel();
    d->model = model;
    d->pending = false;
    d->connectModel();
    d->recheck();
}

QModelIndex ModelItemIdentity::index() const
{
    return d->index;
}

void ModelItemIdentity::setIndex(const QModelIndex &index)
{
    d->column = index.column();
    d->identifier = index.model() ? index.data(d->role) : QVariant();
    d->updateIndex(index);
    setModel(const_cast<QAbstractItemModel *>(index.model()));
}
