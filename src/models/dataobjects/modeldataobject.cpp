#include "models/dataobjects/modeldataobject.h"

ModelDataObject::ModelDataObject(QObject *parent)
    : QObject(parent)
{
}

ModelDataObject::~ModelDataObject() = default;

void ModelDataObject::changeData(const QVariant &key, const IndexRanges &columnRanges)
{
    if (!key.isValid() || columnRanges.isEmpty())
        return;
    emit dataChanged(key, columnRanges, QPrivateSignal());
}

ModelCommonDataObject::ModelCommonDataObject(QAbstractItemModel *model, int keyColumn, QObject *parent)
    : ModelCommonDataObject(new ModelLastCachedIndexFinder(new ModelGlobalIndexFinder(model)), model,
                            keyColumn, parent)
{
}

ModelCommonDataObject::ModelCommonDataObject(ModelIndexFinder *finder, QAbstractItemModel *model,
                                             int keyColumn, QObject *parent)
    : ModelDataObject(parent)
    , m_keyColumn(keyColumn)
    , m_model(model)
    , m_finder(finder)
{
    if (!model)
        return;
    connect(model, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex &topLeft, const QModelIndex &bottomRight) {
                const QModelIndex parent = topLeft.parent();
                const IndexRanges ranges{IndexRange(topLeft.column(), bottomRight.column())};
                for (int row = topLeft.row(); row <= bottomRight.row(); ++row)
                    changeData(indexKey(m_model->index(row, m_keyColumn, parent)), ranges);
            });
}

ModelCommonDataObject::~ModelCommonDataObject() = default;

QModelIndex ModelCommonDataObject::index(const QVariant &key) const
{
    return m_finder ? m_finder->index(key, m_keyColumn, 0) : QModelIndex();
}

QVariant ModelCommonDataObject::indexKey(const QModelIndex &index) const
{
    return index.model() ? index.data(Qt::DisplayRole) : QVariant();
}

QModelIndex ModelCommonDataObject::cell(const QVariant &key, int column) const
{
    if (!key.isValid())
        return {};
    const QModelIndex found = index(key);
    if (found.row() < 0 || found.column() < 0 || !found.model())
        return {};
    if (found.column() == column)
        return found;
    return found.model()->sibling(found.row(), column, found);
}

QVariant ModelCommonDataObject::data(const QVariant &key, int column, int role) const
{
    const QModelIndex found = cell(key, column);
    return found.model() ? found.data(role) : QVariant();
}

Qt::ItemFlags ModelCommonDataObject::flags(const QVariant &key, int column) const
{
    const QModelIndex found = cell(key, column);
    return found.model() ? found.flags() : Qt::ItemFlags();
}

ModelDataObjectPool::~ModelDataObjectPool() = default;

ModelDataObjectProxyPool::ModelDataObjectProxyPool(ModelDataObjectPool *source, bool ownsSource)
    : m_source(source)
    , m_ownsSource(ownsSource)
{
}

ModelDataObjectProxyPool::~ModelDataObjectProxyPool()
{
    if (m_ownsSource)
        delete m_source;
}

ModelDataObject *ModelDataObjectProxyPool::objectAt(const QVariant &key) const
{
    return m_source ? m_source->objectAt(key) : nullptr;
}

QList<ModelDataObject *> ModelDataObjectProxyPool::objects() const
{
    return m_source ? m_source->objects() : QList<ModelDataObject *>();
}

void ModelDataObjectProxyPool::setSourcePool(ModelDataObjectPool *pool)
{
    if (pool == m_source)
        return;
    ModelDataObjectPool *previous = m_source;
    m_source = pool;
    if (m_ownsSource)
        delete previous;
}

ModelCompoundDataObject::ModelCompoundDataObject(ModelDataObjectPool *pool, QObject *parent)
    : ModelDataObject(parent)
    , ModelDataObjectProxyPool(pool, true)
{
    const QList<ModelDataObject *> members = objects();
    for (ModelDataObject *object : members)
        connect(object, &ModelDataObject::dataChanged, this, &ModelDataObject::changeData,
                Qt::UniqueConnection);
}

ModelCompoundDataObject::~ModelCompoundDataObject() = default;

QVariant ModelCompoundDataObject::data(const QVariant &key, int column, int role) const
{
    const ModelDataObject *object = objectAt(key);
    return object ? object->data(key, column, role) : QVariant();
}

Qt::ItemFlags ModelCompoundDataObject::flags(const QVariant &key, int column) const
{
    const ModelDataObject *object = objectAt(key);
    return object ? object->flags(key, column) : Qt::ItemFlags();
}

ModelDataProxyObject::ModelDataProxyObject(QObject *parent)
    : ModelDataObject(parent)
{
}

ModelDataProxyObject::~ModelDataProxyObject() = default;

void ModelDataProxyObject::setSourceObject(ModelDataObject *object)
{
    if (object == m_source)
        return;
    for (const QMetaObject::Connection &connection : qAsConst(m_connections))
        disconnect(connection);
    m_connections.clear();
    m_source = object;
    if (!object)
        return;
    m_connections << connect(object, &QObject::destroyed, this, [this] { setSourceObject(nullptr); });
    m_connections << connect(object, &ModelDataObject::dataChanged, this,
                             [this](const QVariant &key, const IndexRanges &ranges) {
                                 changeData(key, ranges);
                             });
}

QVariant ModelDataProxyObject::data(const QVariant &key, int column, int role) const
{
    return m_source ? m_source->data(key, column, role) : QVariant();
}

Qt::ItemFlags ModelDataProxyObject::flags(const QVariant &key, int column) const
{
    return m_source ? m_source->flags(key, column) : Qt::ItemFlags();
}

QVariant ModelMappedBasicDataObject::data(const QVariant &key, int column, int role) const
{
    return ModelDataProxyObject::data(key, mapToColumn(column), role);
}

Qt::ItemFlags ModelMappedBasicDataObject::flags(const QVariant &key, int column) const
{
    return ModelDataProxyObject::flags(key, mapToColumn(column));
}

void ModelMappedBasicDataObject::changeData(const QVariant &key, const IndexRanges &sourceRanges)
{
    QList<int> columns;
    for (const IndexRange &range : sourceRanges)
        for (int sourceColumn = range.first; sourceColumn <= range.last; ++sourceColumn) {
            const int column = mapFromColumn(sourceColumn);
            if (column != -1)
                columns.append(column);
        }
    if (columns.isEmpty())
        return;
    ModelDataObject::changeData(key, IndexRanges::fromUnsortedIndexes(columns));
}

ModelMappedDataObject::ModelMappedDataObject(const QHash<int, int> &mapping, QObject *parent)
    : ModelMappedBasicDataObject(parent)
    , m_mapping(mapping)
{
}

ModelMappedDataObject::ModelMappedDataObject(const QHash<int, int> &mapping, ModelDataObject *source,
                                             QObject *parent)
    : ModelMappedBasicDataObject(parent)
    , m_mapping(mapping)
{
    setSourceObject(source);
}

int ModelMappedDataObject::mapToColumn(int column) const
{
    return m_mapping.value(column, -1);
}

int ModelMappedDataObject::mapFromColumn(int sourceColumn) const
{
    for (auto it = m_mapping.cbegin(); it != m_mapping.cend(); ++it)
        if (it.value() == sourceColumn)
            return it.key();
    return -1;
}
