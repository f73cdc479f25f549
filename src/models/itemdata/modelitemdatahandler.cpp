#include "models/itemdata/modelitemdatahandler.h"

#include "models/modelindexfinder.h"

#include <QAbstractItemModel>

ModelItemDataHandlerPrivate::~ModelItemDataHandlerPrivate() = default;

bool ModelItemDataHandlerPrivate::acceptIndex(const QModelIndex &index) const
{
    return model && index.model() == model
        && model->hasIndex(index.row(), index.column(), index.parent());
}

ModelItemDataHandler::ModelItemDataHandler(QObject *parent)
    : ModelItemDataHandler(new ModelItemDataHandlerPrivate, parent)
{
}

ModelItemDataHandler::ModelItemDataHandler(ModelItemDataHandlerPrivate *d, QObject *parent)
    : QObject(parent)
    , d(d)
{
    d->q = this;
}

ModelItemDataHandler::~ModelItemDataHandler() = default;

QAbstractItemModel *ModelItemDataHandler::model() const
{
    return d->model;
}

void ModelItemDataHandler::setModel(QAbstractItemModel *model)
{
    if (model == d->model)
        return;
    d->model = model;
    emit modelChanged(QPrivateSignal());
}

VariantMappingHandler::VariantMappingHandler(QObject *parent)
    : QObject(parent)
{
}

VariantMappingHandler::~VariantMappingHandler() = default;

ModelMappingItemDataHandlerPrivate::~ModelMappingItemDataHandlerPrivate() = default;

bool ModelMappingItemDataHandlerPrivate::acceptIndex(const QModelIndex &index) const
{
    if (!ModelItemDataHandlerPrivate::acceptIndex(index))
        return false;
    return columnConstraint.empty()
        || columnConstraint.contains(IndexRange(index.column(), index.column()));
}

ModelMappingItemDataHandler::ModelMappingItemDataHandler(QObject *parent)
    : ModelMappingItemDataHandler(new VariantMappingHandlerV2<QString>, parent)
{
}

ModelMappingItemDataHandler::ModelMappingItemDataHandler(VariantMappingHandler *handle, QObject *parent)
    : ModelMappingItemDataHandler(
        [handle] {
            auto *d = new ModelMappingItemDataHandlerPrivate;
            d->handle.reset(handle);
            return d;
        }(),
        parent)
{
}

ModelMappingItemDataHandler::ModelMappingItemDataHandler(ModelMappingItemDataHandlerPrivate *d,
                                                         QObject *parent)
    : ModelItemDataHandler(d, parent)
{
    if (d->handle)
        connect(d->handle.get(), &VariantMappingHandler::valueChanged, this,
                [this](const QVariant &key) { valueChanged(key); });
}

ModelMappingItemDataHandler::~ModelMappingItemDataHandler() = default;

ModelMappingItemDataHandlerPrivate *ModelMappingItemDataHandler::dm() const
{
    return static_cast<ModelMappingItemDataHandlerPrivate *>(d_ptr());
}

std::optional<int> ModelMappingItemDataHandler::keyColumn() const
{
    return dm()->keyColumn;
}

void ModelMappingItemDataHandler::setKeyColumn(std::optional<int> column)
{
    dm()->keyColumn = column;
}

ItemModelConstraint ModelMappingItemDataHandler::columnConstraint() const
{
    return dm()->columnConstraint;
}

void ModelMappingItemDataHandler::setColumnConstraint(const ItemModelConstraint &constraint)
{
    dm()->columnConstraint = constraint;
}

VariantMappingHandler *ModelMappingItemDataHandler::handle() const
{
    return dm()->handle.get();
}

QVariant ModelMappingItemDataHandler::rowKey(const QModelIndex &index) const
{
    const int column = dm()->keyColumn.value_or(0);
    const QModelIndex keyIndex = index.column() == column ? index : index.sibling(index.row(), column);
    return keyIndex.data(Qt::UserRole);
}

QVariant ModelMappingItemDataHandler::data(const QModelIndex &index) const
{
    if (!dm()->acceptIndex(index) || !handle())
        return {};
    return handle()->value(rowKey(index));
}

bool ModelMappingItemDataHandler::setData(const QModelIndex &index, const QVariant &value)
{
    if (!dm()->acceptIndex(index) || !handle())
        return false;
    handle()->setValue(rowKey(index), value);
    return true;
}

void ModelMappingItemDataHandler::valueChanged(const QVariant &key)
{
    if (!model())
        return;
    const QModelIndex found =
        ModelGlobalIndexFinder(model()).index(key, dm()->keyColumn.value_or(0), Qt::DisplayRole);
    if (found.row() >= 0 && found.column() >= 0 && found.model())
        emitDataChanged(found);
}
