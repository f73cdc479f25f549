#include "models/events/itemmodellistener.h"

#include "models/itemmodel.h"

#include <QAbstractItemModel>

ItemModelListenerPrivate::~ItemModelListenerPrivate() = default;

void ItemModelListenerPrivate::modelEvent(ItemModelEventType type, const GridRect &rect,
                                          const QVector<int> &roles)
{
    if (!enabled)
        return;
    const ItemModelEventResult result = q->acceptEvent(type, model, rect, roles);
    if (!result.first)
        return;
    // Rows about to be inserted or already removed cannot be named; a reset
    // is reported even for an empty model.
    const bool nameless = type == ItemModelEventType::RowsAboutToInsert
        || type == ItemModelEventType::RowsRemove || type == ItemModelEventType::AboutToReset
        || type == ItemModelEventType::Reset;
    if (result.second.isEmpty() && !nameless)
        return;
    emit q->eventTriggered(type, result.second, rect);
}

void ItemModelListenerPrivate::startListenModel(const QSet<ItemModelEventType> &types)
{
    if (!model)
        return;
    using M = QAbstractItemModel;
    const M *m = model;
    const auto rowsRect = [this](int first, int last) {
        return GridRect(first, 0, last, model->columnCount() - 1);
    };
    const auto wholeRect = [this] {
        return GridRect(0, 0, model->rowCount() - 1, model->columnCount() - 1);
    };
    for (ItemModelEventType type : types) {
        switch (type) {
        case ItemModelEventType::DataAboutToChange:
            if (auto *itemModel = qobject_cast<ItemModel *>(model))
                QObject::connect(itemModel, &ItemModel::dataAboutToBeChanged, q,
                                 [this](const QModelIndex &tl, const QModelIndex &br,
                                        const QVector<int> &roles) {
                                     modelEvent(ItemModelEventType::DataAboutToChange,
                                                GridRect(tl.row(), tl.column(), br.row(),
                                                         br.column()),
                                                roles);
                                 });
            break;
        case ItemModelEventType::DataChange:
            QObject::connect(m, &M::dataChanged, q,
                             [this](const QModelIndex &tl, const QModelIndex &br,
                                    const QVector<int> &roles) {
                                 modelEvent(ItemModelEventType::DataChange,
                                            GridRect(tl.row(), tl.column(), br.row(), br.column()),
                                            roles);
                             });
            break;
        case ItemModelEventType::RowsAboutToInsert:
            QObject::connect(m, &M::rowsAboutToBeInserted, q,
                             [this, rowsRect](const QModelIndex &, int f, int l) {
                                 modelEvent(ItemModelEventType::RowsAboutToInsert, rowsRect(f, l), {});
                             });
            break;
        case ItemModelEventType::RowsInsert:
            QObject::connect(m, &M::rowsInserted, q,
                             [this, rowsRect](const QModelIndex &, int f, int l) {
                                 modelEvent(ItemModelEventType::RowsInsert, rowsRect(f, l), {});
                             });
            break;
        case ItemModelEventType::RowsAboutToRemove:
            QObject::connect(m, &M::rowsAboutToBeRemoved, q,
                             [this, rowsRect](const QModelIndex &, int f, int l) {
                                 modelEvent(ItemModelEventType::RowsAboutToRemove, rowsRect(f, l), {});
                             });
            break;
        case ItemModelEventType::RowsRemove:
            QObject::connect(m, &M::rowsRemoved, q,
                             [this, rowsRect](const QModelIndex &, int f, int l) {
                                 modelEvent(ItemModelEventType::RowsRemove, rowsRect(f, l), {});
                             });
            break;
        case ItemModelEventType::AboutToReset:
            QObject::connect(m, &M::modelAboutToBeReset, q, [this, wholeRect] {
                modelEvent(ItemModelEventType::AboutToReset, wholeRect(), {});
            });
            break;
        case ItemModelEventType::Reset:
            QObject::connect(m, &M::modelReset, q, [this, wholeRect] {
                modelEvent(ItemModelEventType::Reset, wholeRect(), {});
            });
            break;
        }
    }
}

void ItemModelListenerPrivate::stopListenModel(const QSet<ItemModelEventType> &types)
{
    if (!model)
        return;
    using M = QAbstractItemModel;
    const M *m = model;
    for (ItemModelEventType type : types) {
        switch (type) {
        case ItemModelEventType::DataAboutToChange:
            if (auto *itemModel = qobject_cast<ItemModel *>(model))
                QObject::disconnect(itemModel, &ItemModel::dataAboutToBeChanged, q, nullptr);
            break;
        case ItemModelEventType::DataChange:
            QObject::disconnect(m, &M::dataChanged, q, nullptr);
            break;
        case ItemModelEventType::RowsAboutToInsert:
            QObject::disconnect(m, &M::rowsAboutToBeInserted, q, nullptr);
            break;
        case ItemModelEventType::RowsInsert:
            QObject::disconnect(m, &M::rowsInserted, q, nullptr);
            break;
        case ItemModelEventType::RowsAboutToRemove:
            QObject::disconnect(m, &M::rowsAboutToBeRemoved, q, nullptr);
            break;
        case ItemModelEventType::RowsRemove:
            QObject::disconnect(m, &M::rowsRemoved, q, nullptr);
            break;
        case ItemModelEventType::AboutToReset:
            QObject::disconnect(m, &M::modelAboutToBeReset, q, nullptr);
            break;
        case ItemModelEventType::Reset:
            QObject::disconnect(m, &M::modelReset, q, nullptr);
            break;
        }
    }
}

ItemModelListener::ItemModelListener(QObject *parent)
    : ItemModelListener(new ItemModelListenerPrivate, parent)
{
}

ItemModelListener::ItemModelListener(ItemModelListenerPrivate *d, QObject *parent)
    : QObject(parent)
    , d(d)
{
    d->q = this;
}

ItemModelListener::~ItemModelListener() = default;

bool ItemModelListener::isEnabled() const
{
    return d->enabled;
}

void ItemModelListener::setEnabled(bool enabled)
{
    d->enabled = enabled;
}

QSet<ItemModelEventType> ItemModelListener::listenTypes() const
{
    return d->listenTypes;
}

void ItemModelListener::setListenTypes(const QSet<ItemModelEventType> &types)
{
    if (types == d->listenTypes)
        return;
    const QSet<ItemModelEventType> old = d->listenTypes;
    d->listenTypes = types;
    if (!d->model)
        return;
    d->stopListenModel(QSet<ItemModelEventType>(old).subtract(types));
    d->startListenModel(QSet<ItemModelEventType>(types).subtract(old));
}

void ItemModelListener::setListenType(ItemModelEventType type, bool on)
{
    if (d->listenTypes.contains(type) == on)
        return;
    if (on) {
        d->listenTypes.insert(type);
        d->startListenModel({type});
    } else {
        d->listenTypes.remove(type);
        d->stopListenModel({type});
    }
}

QAbstractItemModel *ItemModelListener::model() const
{
    return d->model;
}

void ItemModelListener::setModel(QAbstractItemModel *model)
{
    if (model == d->model)
        return;
    if (d->model)
        QObject::disconnect(d->model, nullptr, this, nullptr);
    d->model = model;
    d->startListenModel(d->listenTypes);
}

ItemModelEventResult ItemModelListener::acceptLinkedEvent(ItemModelEventType type,
                                                          const QAbstractItemModel *model,
                                                          const GridRect &rect,
                                                          const QVector<int> &roles) const
{
    if (!linkedHandler())
        return {false, {}};
    return {true, linkedHandler()->acceptEvent(type, model, rect, roles).second};
}
