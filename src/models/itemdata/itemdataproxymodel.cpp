#include "models/itemdata/itemdataproxymodel.h"

#include "models/itemdata/modelitemdatahandler.h"

uint qHash(const ItemDataProxyModel::ModelItemDataIndex &key, uint seed)
{
    const auto combine = [](uint &s, uint value) { s ^= value + 0x9e3779b9U + (s << 6) + (s >> 2); };
    combine(seed, uint(key.column));
    combine(seed, uint(key.role));
    return seed;
}

ItemDataProxyModel::ItemDataProxyModel(QObject *parent)
    : FlatProxyModel(parent)
{
}

ItemDataProxyModel::~ItemDataProxyModel()
{
    for (const Entry &entry : qAsConst(m_handlers))
        for (const QMetaObject::Connection &connection : entry.connections)
            disconnect(connection);
}

void ItemDataProxyModel::setDataHandler(int column, int role, ModelItemDataHandler *handler)
{
    const ModelItemDataIndex key{column, role};
    if (!handler || m_handlers.contains(key))
        return;
    for (const Entry &entry : qAsConst(m_handlers))
        if (entry.handler == handler)
            return;
    Entry entry;
    entry.handler = handler;
    m_handlers.insert(key, entry);
    handler->setModel(storedSource());
    Entry &stored = m_handlers[key];
    stored.connections << connect(handler, &QObject::destroyed, this,
                                  [this, key] { removeDataHandler(key); });
    stored.connections << connect(handler, &ModelItemDataHandler::dataChanged, this,
                                  [this, key](const QModelIndex &index) { sourceIndexChanged(key, index); });
    stored.connections << connect(handler, &ModelItemDataHandler::modelChanged, this,
                                  [this, key, handler] { sourceModelChanged(key, handler->model()); });
}

void ItemDataProxyModel::removeDataHandler(const ModelItemDataIndex &key)
{
    const Entry entry = m_handlers.take(key);
    for (const QMetaObject::Connection &connection : entry.connections)
        disconnect(connection);
}

ModelItemDataHandler *ItemDataProxyModel::findDataHandler(const QModelIndex &index, int role) const
{
    return m_handlers.value(ModelItemDataIndex{index.column(), role}).handler;
}

QVariant ItemDataProxyModel::data(const QModelIndex &index, int role) const
{
    const QModelIndex source = mapToSource(index);
    if (!source.isValid())
        return {};
    if (ModelItemDataHandler *handler = findDataHandler(source, role))
        return handler->data(source);
    return source.data(role);
}

bool ItemDataProxyModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    const QModelIndex source = mapToSource(index);
    if (!source.isValid())
        return false;
    if (ModelItemDataHandler *handler = findDataHandler(source, role))
        return handler->setData(source, value);
    return storedSource()->setData(source, value, role);
}

void ItemDataProxyModel::setSourceModel(QAbstractItemModel *model)
{
    FlatProxyModel::setSourceModel(model);
    const QList<Entry> entries = m_handlers.values();
    for (const Entry &entry : entries)
        entry.handler->setModel(storedSource());
}

void ItemDataProxyModel::sourceIndexChanged(const ModelItemDataIndex &key, const QModelIndex &index)
{
    const QModelIndex cell = index.column() == key.column ? index : index.sibling(index.row(), key.column);
    const QAbstractItemModel *source = storedSource();
    if (cell.model() != source || !source->hasIndex(cell.row(), cell.column(), cell.parent()))
        return;
    sourceDataChanged(cell, cell, {key.role}, source);
}

void ItemDataProxyModel::sourceModelChanged(const ModelItemDataIndex &key, const QAbstractItemModel *model)
{
    if (model != storedSource())
        removeDataHandler(key);
}
