#pragma once

#include "core/gridrect.h"
#include "core/indexrange.h"
#include "models/events/itemmodeleventtype.h"
#include "models/modeldatachange.h"
#include "models/modelsharedevent.h"

#include <QAbstractItemModel>
#include <QList>
#include <QPersistentModelIndex>
#include <QVector>

// One change of a model, as a listener reports it. Consumers read type and
// then treat the event as the class that belongs to that type.
class ModelEvent
{
public:
    ModelEvent(ModelEventType type, const QAbstractItemModel *model)
        : type(type)
        , model(model)
    {
    }
    virtual ~ModelEvent();
    // A new heap copy of the same class, owned by the caller.
    virtual ModelEvent *clone() const = 0;

    ModelEventType type;
    const QAbstractItemModel *model; // Not owned.
};

class ModelParentEvent : public ModelEvent
{
public:
    ModelParentEvent(ModelEventType type, const QAbstractItemModel *model, const QModelIndex &parent)
        : ModelEvent(type, model)
        , parent(parent)
    {
    }
    QModelIndex parent;
};

class ModelRangeEvent : public ModelParentEvent
{
public:
    ModelRangeEvent(ModelEventType type, const QAbstractItemModel *model, const QModelIndex &parent,
                    const IndexRange &range)
        : ModelParentEvent(type, model, parent)
        , range(range)
    {
    }
    IndexRange range;
};

class ModelMoveEvent : public ModelRangeEvent
{
public:
    ModelMoveEvent(ModelEventType type, const QAbstractItemModel *model, const QModelIndex &parent,
                   const IndexRange &range, const QModelIndex &destinationParent, int destination)
        : ModelRangeEvent(type, model, parent, range)
        , destinationParent(destinationParent)
        , destination(destination)
    {
    }
    QModelIndex destinationParent;
    int destination;
};

class ModelDataChangeCoreEvent : public ModelParentEvent
{
public:
    ModelDataChangeCoreEvent(ModelEventType type, const ModelRect &rect, const QVector<int> &roles)
        : ModelParentEvent(type, rect.model, rect.parent)
        , rect(rect.rect)
        , roles(roles)
    {
    }
    GridRect rect;
    QVector<int> roles; // empty means all roles
};

class ModelLayoutChangeCoreEvent : public ModelEvent
{
public:
    ModelLayoutChangeCoreEvent(ModelEventType type, const QAbstractItemModel *model,
                               const QList<QPersistentModelIndex> &parents,
                               QAbstractItemModel::LayoutChangeHint hint)
        : ModelEvent(type, model)
        , parents(parents)
        , hint(hint)
    {
    }
    QList<QPersistentModelIndex> parents; // empty means all
    QAbstractItemModel::LayoutChangeHint hint;
};

#define VESTO_MODEL_EVENT_CLASS(Name, Base, Type)                             \
    class Name : public Base                                                  \
    {                                                                         \
    public:                                                                   \
        static constexpr ModelEventType EventType = ModelEventType::Type;     \
        template<typename... Args>                                            \
        explicit Name(Args &&...args)                                         \
            : Base(ModelEventType::Type, std::forward<Args>(args)...)         \
        {                                                                     \
        }                                                                     \
        ModelEvent *clone() const override { return new Name(*this); }        \
    };

VESTO_MODEL_EVENT_CLASS(ModelDataAboutToChangeEvent, ModelDataChangeCoreEvent, DataAboutToChange)
VESTO_MODEL_EVENT_CLASS(ModelDataChangeEvent, ModelDataChangeCoreEvent, DataChange)
VESTO_MODEL_EVENT_CLASS(ModelRowsAboutToInsertEvent, ModelRangeEvent, RowsAboutToInsert)
VESTO_MODEL_EVENT_CLASS(ModelRowsInsertEvent, ModelRangeEvent, RowsInsert)
VESTO_MODEL_EVENT_CLASS(ModelRowsAboutToRemoveEvent, ModelRangeEvent, RowsAboutToRemove)
VESTO_MODEL_EVENT_CLASS(ModelRowsRemoveEvent, ModelRangeEvent, RowsRemove)
VESTO_MODEL_EVENT_CLASS(ModelRowsAboutToMoveEvent, ModelMoveEvent, RowsAboutToMove)
VESTO_MODEL_EVENT_CLASS(ModelRowsMoveEvent, ModelMoveEvent, RowsMove)
VESTO_MODEL_EVENT_CLASS(ModelColumnsAboutToInsertEvent, ModelRangeEvent, ColumnsAboutToInsert)
VESTO_MODEL_EVENT_CLASS(ModelColumnsInsertEvent, ModelRangeEvent, ColumnsInsert)
VESTO_MODEL_EVENT_CLASS(ModelColumnsAboutToRemoveEvent, ModelRangeEvent, ColumnsAboutToRemove)
VESTO_MODEL_EVENT_CLASS(ModelColumnsRemoveEvent, ModelRangeEvent, ColumnsRemove)
VESTO_MODEL_EVENT_CLASS(ModelColumnsAboutToMoveEvent, ModelMoveEvent, ColumnsAboutToMove)
VESTO_MODEL_EVENT_CLASS(ModelColumnsMoveEvent, ModelMoveEvent, ColumnsMove)
VESTO_MODEL_EVENT_CLASS(ModelLayoutAboutToChangeEvent, ModelLayoutChangeCoreEvent, LayoutAboutToChange)
VESTO_MODEL_EVENT_CLASS(ModelLayoutChangeEvent, ModelLayoutChangeCoreEvent, LayoutChange)
VESTO_MODEL_EVENT_CLASS(ModelAboutToResetEvent, ModelEvent, AboutToReset)
VESTO_MODEL_EVENT_CLASS(ModelResetEvent, ModelEvent, Reset)

#undef VESTO_MODEL_EVENT_CLASS
