#include "models/tracking/modelaccessibleidentifierhandler.h"

#include "models/events/itemmodeleventhandler.h"
#include "models/events/itemmodellistener.h"
#include "models/tracking/rowindextools.h"

#include <QAbstractItemModel>

ModelAccessibleIdentifierHandlerPrivate::~ModelAccessibleIdentifierHandlerPrivate() = default;

ModelAccessibleIdentifierHandler::ModelAccessibleIdentifierHandler(QObject *parent)
    : ModelAccessibleIdentifierHandler(new ModelAccessibleIdentifierHandlerPrivate, parent)
{
}

ModelAccessibleIdentifierHandler::ModelAccessibleIdentifierHandler(
    ModelAccessibleIdentifierHandlerPrivate *d, QObject *parent)
    : AccessibleIdentifierCommonHandler(parent)
    , d(d)
{
    d->q = this;
    initialize();
}

ModelAccessibleIdentifierHandler::~ModelAccessibleIdentifierHandler()
{
    disconnect(d->listener, &ItemModelListener::eventTriggered, this, nullptr);
}

void ModelAccessibleIdentifierHandler::initialize()
{
    d->listener = new ItemModelListener(this);
    d->listener->setLinkedHandler(new ItemModelEventHandlerV2(ItemModelConstraint::fromIndex(d->column)));
    d->listener->setListenTypes({ItemModelEventType::DataAboutToChange, ItemModelEventType::DataChange,
                                 ItemModelEventType::RowsInsert, ItemModelEventType::RowsAboutToRemove,
                                 ItemModelEventType::Reset});
    connect(d->listener, &ItemModelListener::eventTriggered, this,
            [this](ItemModelEventType type, const QModelIndexList &indexes) { modelEvent(type, indexes); });
}

QAbstractItemModel *ModelAccessibleIdentifierHandler::model() const
{
    return d->listener->model();
}

void ModelAccessibleIdentifierHandler::setModel(QAbstractItemModel *model)
{
    if (model == d->listener->model())
        return;
    d->listener->setModel(model);
    setIdentifiers(getIdentifiers());
}

int ModelAccessibleIdentifierHandler::column() const
{
    return d->column;
}

void ModelAccessibleIdentifierHandler::setColumn(int column)
{
    if (column == d->column)
        return;
    d->column = column;
    d->listener->setLinkedHandler(new ItemModelEventHandlerV2(ItemModelConstraint::fromIndex(column)));
    setIdentifiers(getIdentifiers());
}

int ModelAccessibleIdentifierHandler::role() const
{
    return d->role;
}

void ModelAccessibleIdentifierHandler::setRole(int role)
{
    if (role == d->role)
        return;
    d->role = role;
    setIdentifiers(getIdentifiers());
}

QString ModelAccessibleIdentifierHandler::getIdentifier(const QModelIndex &index) const
{
    if (!index.model())
        return {};
    const QModelIndex cell = index.column() == d->column ? index : index.sibling(index.row(), d->column);
    return cell.data(d->role).toString();
}

QStringSet ModelAccessibleIdentifierHandler::getIdentifiers(const QModelIndexList &indexes) const
{
    QStringSet set;
    for (const QModelIndex &index : indexes) {
        const QString identifier = getIdentifier(index);
        if (!identifier.isEmpty())
            set.insert(identifier);
    }
    return set;
}

QStringSet ModelAccessibleIdentifierHandler::getIdentifiers(const IndexRange &rows) const
{
    QStringSet set;
    const QAbstractItemModel *m = model();
    if (!m)
        return set;
    for (int row = rows.first; row <= rows.last; ++row) {
        const QString identifier = m->index(row, d->column).data(d->role).toString();
        if (!identifier.isEmpty())
            set.insert(identifier);
    }
    return set;
}

QStringSet ModelAccessibleIdentifierHandler::getIdentifiers(const IndexRanges &ranges) const
{
    QStringSet set;
    for (const IndexRange &range : ranges)
        set.unite(getIdentifiers(range));
    return set;
}

QStringSet ModelAccessibleIdentifierHandler::getIdentifiers() const
{
    const QAbstractItemModel *m = model();
    return m ? getIdentifiers(IndexRange(0, m->rowCount() - 1)) : QStringSet();
}

QStringSet ModelAccessibleIdentifierHandler::getIdentifiersExcept(const IndexRange &range) const
{
    const QAbstractItemModel *m = model();
    if (!m)
        return {};
    return getIdentifiers(IndexRanges(IndexRange(0, m->rowCount() - 1).subtracted(range)));
}

QStringSet ModelAccessibleIdentifierHandler::getIdentifiersExcept(const QModelIndexList &list) const
{
    if (list.isEmpty())
        return getIdentifiersExcept(IndexRange());
    return getIdentifiersExcept(IndexRange(list.first().row(), list.last().row()));
}

void ModelAccessibleIdentifierHandler::ensureIdentifiersExcept(QStringSet &set,
                                                                const QModelIndexList &list) const
{
    if (set.isEmpty())
        return;
    set.intersect(getIdentifiersExcept(list));
}

bool ModelAccessibleIdentifierHandler::removeIdentifiers(QStringSet &set, const QModelIndexList &list) const
{
    const QStringSet identifiers = getIdentifiers(list);
    if (identifiers.size() < list.size())
        return false;
    bool all = true;
    for (const QString &identifier : identifiers)
        all = set.remove(identifier) && all;
    return all;
}

void ModelAccessibleIdentifierHandler::modelEvent(ItemModelEventType type, const QModelIndexList &indexList)
{
    switch (type) {
    case ItemModelEventType::DataAboutToChange:
        d->pending.push(getIdentifiers(indexList));
        break;
    case ItemModelEventType::DataChange: {
        QStringSet set = identifiers();
        if (!d->pending.isEmpty())
            set.subtract(d->pending.pop());
        else
            ensureIdentifiersExcept(set, indexList);
        set.unite(getIdentifiers(indexList));
        setIdentifiers(set);
        break;
    }
    case ItemModelEventType::RowsInsert:
        addIdentifiers(getIdentifiers(indexList));
        break;
    case ItemModelEventType::RowsAboutToRemove: {
        QStringSet set = identifiers();
        if (!removeIdentifiers(set, indexList))
            ensureIdentifiersExcept(set, indexList);
        QStack<QStringSet> kept;
        for (QStringSet entry : qAsConst(d->pending)) {
            entry.intersect(set);
            if (!entry.isEmpty())
                kept.push(entry);
        }
        d->pending = kept;
        setIdentifiers(set);
        break;
    }
    case ItemModelEventType::Reset:
        d->pending.clear();
        setIdentifiers(getIdentifiers(indexList));
        break;
    default:
        break;
    }
}

// ModelItemListener

ModelItemListener::ModelItemListener(QObject *parent)
    : QObject(parent)
{
}

ModelItemListener::ModelItemListener(ItemModelListener *source, QObject *parent)
    : QObject(parent)
{
    setSourceListener(source);
}

ModelItemListener::~ModelItemListener() = default;

void ModelItemListener::setCurrentIndex()
{
    if (!m_sourceListener)
        return;
    if (m_currentIndex.isValid()) {
        m_sourceListener->setModel(const_cast<QAbstractItemModel *>(m_currentIndex.model()));
        m_sourceListener->setEnabled(m_enabled);
    } else {
        m_sourceListener->setEnabled(false);
    }
}

void ModelItemListener::setCurrentIndex(const QModelIndex &index)
{
    const QModelIndex first = RowIndexTools::firstColumn(index);
    if (QPersistentModelIndex(first) == m_currentIndex)
        return;
    m_currentIndex = first;
    setCurrentIndex();
}

void ModelItemListener::setEnabled(bool enabled)
{
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    setCurrentIndex();
}

void ModelItemListener::setSourceListener(ItemModelListener *source)
{
    if (source == m_sourceListener)
        return;
    for (const QMetaObject::Connection &connection : qAsConst(m_connections))
        disconnect(connection);
    m_connections.clear();
    m_sourceListener = source;
    if (!source)
        return;
    m_connections << connect(source, &QObject::destroyed, this, [this] {
        for (const QMetaObject::Connection &connection : qAsConst(m_connections))
            disconnect(connection);
        m_connections.clear();
        m_sourceListener = nullptr;
    });
    m_connections << connect(source, &ItemModelListener::eventTriggered, this,
                             [this](ItemModelEventType type, const QModelIndexList &indexes) {
                                 if (RowIndexTools::holds(indexes, m_currentIndex))
                                     emit eventTriggered(type, m_currentIndex);
                             });
    setCurrentIndex();
}
