#include "models/events/modeleventlistener.h"

#include "models/events/modelevent.h"
#include "models/itemmodel.h"

#include <QAbstractItemModel>

class ModelEventListenerPrivate
{
public:
    explicit ModelEventListenerPrivate(ModelEventListener *q)
        : q(q)
    {
    }

    template<typename Event, typename... Args>
    void emitEvent(Args &&...args)
    {
        if (!enabled)
            return;
        q->modelEvent(std::make_shared<Event>(std::forward<Args>(args)...));
    }

    ModelRect dataRect(const QModelIndex &topLeft, const QModelIndex &bottomRight) const
    {
        const QAbstractItemModel *owner = topLeft.model();
        return ModelRect(owner, owner ? owner->parent(topLeft) : QModelIndex(),
                         GridRect(topLeft.row(), topLeft.column(), bottomRight.row(),
                                  bottomRight.column()));
    }

    void startListenModel(ModelEventType type);
    void stopListenModel(ModelEventType type);
    void startListenModel(const std::unordered_set<ModelEventType> &types)
    {
        for (ModelEventType type : types)
            startListenModel(type);
    }
    void stopListenModel(const std::unordered_set<ModelEventType> &types)
    {
        for (ModelEventType type : types)
            stopListenModel(type);
    }

    bool enabled = true;
    QAbstractItemModel *model = nullptr; // Not owned.
    std::unordered_set<ModelEventType> listenTypes;
    ModelEventListener *q;
};

void ModelEventListenerPrivate::startListenModel(ModelEventType type)
{
    if (!model)
        return;
    using M = QAbstractItemModel;
    const M *m = model;
    switch (type) {
    case ModelEventType::DataAboutToChange:
        if (auto *itemModel = qobject_cast<ItemModel *>(model))
            QObject::connect(itemModel, &ItemModel::dataAboutToBeChanged, q,
                             [this](const QModelIndex &tl, const QModelIndex &br,
                                    const QVector<int> &roles) {
                                 emitEvent<ModelDataAboutToChangeEvent>(dataRect(tl, br), roles);
                             });
        break;
    case ModelEventType::DataChange:
        QObject::connect(m, &M::dataChanged, q,
                         [this](const QModelIndex &tl, const QModelIndex &br,
                                const QVector<int> &roles) {
                             emitEvent<ModelDataChangeEvent>(dataRect(tl, br), roles);
                         });
        break;
#define VESTO_RANGE_SIGNAL(Signal, Event)                                                 \
    QObject::connect(m, &M::Signal, q, [this](const QModelIndex &parent, int f, int l) { \
        emitEvent<Event>(model, parent, IndexRange(f, l));                                \
    });                                                                                   \
    break;
#define VESTO_MOVE_SIGNAL(Signal, Event)                                                   \
    QObject::connect(m, &M::Signal, q,                                                     \
                     [this](const QModelIndex &parent, int f, int l,                       \
                            const QModelIndex &destinationParent, int destination) {       \
                         emitEvent<Event>(model, parent, IndexRange(f, l),                 \
                                          destinationParent, destination);                 \
                     });                                                                   \
    break;
    case ModelEventType::RowsAboutToInsert:
        VESTO_RANGE_SIGNAL(rowsAboutToBeInserted, ModelRowsAboutToInsertEvent)
    case ModelEventType::RowsInsert:
        VESTO_RANGE_SIGNAL(rowsInserted, ModelRowsInsertEvent)
    case ModelEventType::RowsAboutToRemove:
        VESTO_RANGE_SIGNAL(rowsAboutToBeRemoved, ModelRowsAboutToRemoveEvent)
    case ModelEventType::RowsRemove:
        VESTO_RANGE_SIGNAL(rowsRemoved, ModelRowsRemoveEvent)
    case ModelEventType::RowsAboutToMove:
        VESTO_MOVE_SIGNAL(rowsAboutToBeMoved, ModelRowsAboutToMoveEvent)
    case ModelEventType::RowsMove:
        VESTO_MOVE_SIGNAL(rowsMoved, ModelRowsMoveEvent)
    case ModelEventType::ColumnsAboutToInsert:
        VESTO_RANGE_SIGNAL(columnsAboutToBeInserted, ModelColumnsAboutToInsertEvent)
    case ModelEventType::ColumnsInsert:
        VESTO_RANGE_SIGNAL(columnsInserted, ModelColumnsInsertEvent)
    case ModelEventType::ColumnsAboutToRemove:
        VESTO_RANGE_SIGNAL(columnsAboutToBeRemoved, ModelColumnsAboutToRemoveEvent)
    case ModelEventType::ColumnsRemove:
        VESTO_RANGE_SIGNAL(columnsRemoved, ModelColumnsRemoveEvent)
    case ModelEventType::ColumnsAboutToMove:
        VESTO_MOVE_SIGNAL(columnsAboutToBeMoved, ModelColumnsAboutToMoveEvent)
    case ModelEventType::ColumnsMove:
        VESTO_MOVE_SIGNAL(columnsMoved, ModelColumnsMoveEvent)
#undef VESTO_RANGE_SIGNAL
#undef VESTO_MOVE_SIGNAL
    case ModelEventType::LayoutAboutToChange:
        QObject::connect(m, &M::layoutAboutToBeChanged, q,
                         [this](const QList<QPersistentModelIndex> &parents,
                                QAbstractItemModel::LayoutChangeHint hint) {
                             emitEvent<ModelLayoutAboutToChangeEvent>(model, parents, hint);
                         });
        break;
    case ModelEventType::LayoutChange:
        QObject::connect(m, &M::layoutChanged, q,
                         [this](const QList<QPersistentModelIndex> &parents,
                                QAbstractItemModel::LayoutChangeHint hint) {
                             emitEvent<ModelLayoutChangeEvent>(model, parents, hint);
                         });
        break;
    case ModelEventType::AboutToReset:
        QObject::connect(m, &M::modelAboutToBeReset, q,
                         [this] { emitEvent<ModelAboutToResetEvent>(model); });
        break;
    case ModelEventType::Reset:
        QObject::connect(m, &M::modelReset, q, [this] { emitEvent<ModelResetEvent>(model); });
        break;
    }
}

void ModelEventListenerPrivate::stopListenModel(ModelEventType type)
{
    if (!model)
        return;
    using M = QAbstractItemModel;
    const M *m = model;
    switch (type) {
    case ModelEventType::DataAboutToChange:
        if (auto *itemModel = qobject_cast<ItemModel *>(model))
            QObject::disconnect(itemModel, &ItemModel::dataAboutToBeChanged, q, nullptr);
        break;
    case ModelEventType::DataChange:
        QObject::disconnect(m, &M::dataChanged, q, nullptr);
        break;
    case ModelEventType::RowsAboutToInsert:
        QObject::disconnect(m, &M::rowsAboutToBeInserted, q, nullptr);
        break;
    case ModelEventType::RowsInsert:
        QObject::disconnect(m, &M::rowsInserted, q, nullptr);
        break;
    case ModelEventType::RowsAboutToRemove:
        QObject::disconnect(m, &M::rowsAboutToBeRemoved, q, nullptr);
        break;
    case ModelEventType::RowsRemove:
        QObject::disconnect(m, &M::rowsRemoved, q, nullptr);
        break;
    case ModelEventType::RowsAboutToMove:
        QObject::disconnect(m, &M::rowsAboutToBeMoved, q, nullptr);
        break;
    case ModelEventType::RowsMove:
        QObject::disconnect(m, &M::rowsMoved, q, nullptr);
        break;
    case ModelEventType::ColumnsAboutToInsert:
        QObject::disconnect(m, &M::columnsAboutToBeInserted, q, nullptr);
        break;
    case ModelEventType::ColumnsInsert:
        QObject::disconnect(m, &M::columnsInserted, q, nullptr);
        break;
    case ModelEventType::ColumnsAboutToRemove:
        QObject::disconnect(m, &M::columnsAboutToBeRemoved, q, nullptr);
        break;
    case ModelEventType::ColumnsRemove:
        QObject::disconnect(m, &M::columnsRemoved, q, nullptr);
        break;
    case ModelEventType::ColumnsAboutToMove:
        QObject::disconnect(m, &M::columnsAboutToBeMoved, q, nullptr);
        break;
    case ModelEventType::ColumnsMove:
        QObject::disconnect(m, &M::columnsMoved, q, nullptr);
        break;
    case ModelEventType::LayoutAboutToChange:
        QObject::disconnect(m, &M::layoutAboutToBeChanged, q, nullptr);
        break;
    case ModelEventType::LayoutChange:
        QObject::disconnect(m, &M::layoutChanged, q, nullptr);
        break;
    case ModelEventType::AboutToReset:
        QObject::disconnect(m, &M::modelAboutToBeReset, q, nullptr);
        break;
    case ModelEventType::Reset:
        QObject::disconnect(m, &M::modelReset, q, nullptr);
        break;
    }
}

ModelEventListener::ModelEventListener(QObject *parent)
    : QObject(parent)
    , d(new ModelEventListenerPrivate(this))
{
}

ModelEventListener::~ModelEventListener() = default;

bool ModelEventListener::isEnabled() const
{
    return d->enabled;
}

void ModelEventListener::setEnabled(bool enabled)
{
    d->enabled = enabled;
}

QAbstractItemModel *ModelEventListener::model() const
{
    return d->model;
}

void ModelEventListener::setModel(QAbstractItemModel *model)
{
    if (model == d->model)
        return;
    if (d->model)
        QObject::disconnect(d->model, nullptr, this, nullptr);
    d->model = model;
    if (model) {
        connect(model, &QObject::destroyed, this, [this] { d->model = nullptr; });
        d->startListenModel(d->listenTypes);
    }
    emit modelChanged();
}

std::unordered_set<ModelEventType> ModelEventListener::listenTypes() const
{
    return d->listenTypes;
}

void ModelEventListener::setListenTypes(const std::unordered_set<ModelEventType> &types)
{
    if (types == d->listenTypes)
        return;
    const std::unordered_set<ModelEventType> old = d->listenTypes;
    d->listenTypes = types;
    if (!d->model)
        return;
    for (ModelEventType type : old)
        if (!types.count(type))
            d->stopListenModel(type);
    for (ModelEventType type : types)
        if (!old.count(type))
            d->startListenModel(type);
}

void ModelEventListener::setListenType(ModelEventType type, bool on)
{
    const bool has = d->listenTypes.count(type) > 0;
    if (has == on)
        return;
    if (on) {
        d->listenTypes.insert(type);
        d->startListenModel(type);
    } else {
        d->listenTypes.erase(type);
        d->stopListenModel(type);
    }
}

void ModelEventListener::modelEvent(ModelSharedEvent &&event)
{
    const ModelSharedEvent held = std::move(event);
    emit eventTriggered(held);
}
