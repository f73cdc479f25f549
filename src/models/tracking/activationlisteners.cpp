#include "models/tracking/activationlisteners.h"

#include "models/events/itemmodellistener.h"
#include "models/events/modelevent.h"
#include "models/events/modeleventlistener.h"
#include "models/tracking/rowindextools.h"

#include <QAbstractItemModel>
#include <QSignalBlocker>

using RowIndexTools::holds;

// ItemModelActivationListener

ItemModelActivationListenerPrivate::~ItemModelActivationListenerPrivate() = default;

ItemModelActivationListener::ItemModelActivationListener(QObject *parent)
    : ItemModelActivationListener(new ItemModelActivationListenerPrivate, parent)
{
}

ItemModelActivationListener::ItemModelActivationListener(ItemModelActivationListenerPrivate *d,
                                                         QObject *parent)
    : QObject(parent)
    , d(d)
{
    d->q = this;
    initialize();
}

ItemModelActivationListener::~ItemModelActivationListener() = default;

void ItemModelActivationListener::initialize()
{
    d->listener = new ItemModelListener(this);
    d->listener->setLinkedHandler(new ItemModelActivationHandler(this));
    connect(d->listener, &ItemModelListener::eventTriggered, this,
            [this](ItemModelEventType type, const QModelIndexList &indexes, const GridRect &) {
                eventTriggered(type, indexes);
            });
}

bool ItemModelActivationListener::isEnabled() const
{
    return d->listener->isEnabled();
}

void ItemModelActivationListener::setEnabled(bool enabled)
{
    d->listener->setEnabled(enabled);
}

QAbstractItemModel *ItemModelActivationListener::model() const
{
    return d->listener->model();
}

void ItemModelActivationListener::setModel(QAbstractItemModel *model)
{
    d->listener->setModel(model);
}

ItemModelActivationFlags ItemModelActivationListener::flags() const
{
    return d->flags;
}

void ItemModelActivationListener::setFlags(ItemModelActivationFlags flags)
{
    if (flags == d->flags)
        return;
    d->flags = flags;
    const bool followResets = !flags.testFlag(ItemModelActivationFlag::IgnoreReset);
    QSet<ItemModelEventType> types;
    if (flags.testFlag(ItemModelActivationFlag::Activation)) {
        types << ItemModelEventType::DataChange << ItemModelEventType::RowsInsert;
        if (followResets)
            types << ItemModelEventType::Reset;
    }
    if (flags.testFlag(ItemModelActivationFlag::Deactivation)) {
        types << ItemModelEventType::DataChange << ItemModelEventType::RowsAboutToRemove;
        if (followResets)
            types << ItemModelEventType::AboutToReset;
    }
    d->listener->setListenTypes(types);
}

void ItemModelActivationListener::setFlag(ItemModelActivationFlag flag, bool on)
{
    ItemModelActivationFlags flags = d->flags;
    flags.setFlag(flag, on);
    setFlags(flags);
}

QModelIndexList ItemModelActivationListener::activatedIndexList() const
{
    QModelIndexList list;
    const QAbstractItemModel *m = model();
    if (!m)
        return list;
    const int rows = m->rowCount();
    for (int row = 0; row < rows; ++row) {
        const QModelIndex index = m->index(row, 0);
        if (acceptIndex(index))
            list.append(index);
    }
    return list;
}

void ItemModelActivationListener::eventTriggered(ItemModelEventType type, const QModelIndexList &indexList)
{
    if (indexList.isEmpty())
        return;
    switch (type) {
    case ItemModelEventType::DataChange: {
        QModelIndexList activated;
        QModelIndexList deactivated;
        for (const QModelIndex &index : indexList)
            (acceptIndex(index) ? activated : deactivated).append(index);
        if (!deactivated.isEmpty() && d->flags.testFlag(ItemModelActivationFlag::Deactivation))
            emit activationChanged(deactivated, false);
        if (!activated.isEmpty() && d->flags.testFlag(ItemModelActivationFlag::Activation))
            emit activationChanged(activated, true);
        break;
    }
    case ItemModelEventType::RowsInsert:
    case ItemModelEventType::Reset:
        emit activationChanged(indexList, true);
        break;
    case ItemModelEventType::RowsAboutToRemove:
    case ItemModelEventType::AboutToReset:
        emit activationChanged(indexList, false);
        break;
    default:
        break;
    }
}

ItemModelActivationHandler::ItemModelActivationHandler(const ItemModelActivationListener *listener)
    : m_listener(listener)
{
}

bool ItemModelActivationHandler::acceptEventItem(ItemModelEventType type, const QModelIndex &index,
                                                 const IndexRange &columns,
                                                 const QVector<int> &roles) const
{
    if (!ItemModelEventHandlerV2::acceptEventItem(type, index, columns, roles))
        return false;
    if (type == ItemModelEventType::DataChange)
        return true;
    return m_listener->acceptIndex(index);
}

// ModelItemActivationListener

ModelItemActivationListener::ModelItemActivationListener(QObject *parent)
    : QObject(parent)
{
}

ModelItemActivationListener::ModelItemActivationListener(ItemModelActivationListener *source,
                                                         QObject *parent)
    : QObject(parent)
{
    setSourceListener(source);
}

ModelItemActivationListener::~ModelItemActivationListener() = default;

void ModelItemActivationListener::updateSource()
{
    if (!m_sourceListener)
        return;
    if (m_currentIndex.isValid())
        m_sourceListener->setModel(const_cast<QAbstractItemModel *>(m_currentIndex.model()));
    m_sourceListener->setEnabled(m_currentIndex.isValid() && m_enabled);
}

bool ModelItemActivationListener::sourceAnswer() const
{
    return m_currentIndex.isValid() && m_sourceListener
        && m_sourceListener->acceptIndex(m_currentIndex);
}

void ModelItemActivationListener::store(bool activated)
{
    if (activated == m_activated)
        return;
    m_activated = activated;
    emit activationChanged(activated);
}

void ModelItemActivationListener::invalidate()
{
    updateSource();
    if (m_enabled)
        store(sourceAnswer());
}

void ModelItemActivationListener::setCurrentIndex(const QModelIndex &index)
{
    const QModelIndex first = RowIndexTools::firstColumn(index);
    if (QPersistentModelIndex(first) == m_currentIndex)
        return;
    m_currentIndex = first;
    invalidate();
}

void ModelItemActivationListener::setSourceListener(ItemModelActivationListener *source)
{
    if (source == m_sourceListener)
        return;
    for (const QMetaObject::Connection &connection : qAsConst(m_sourceConnections))
        disconnect(connection);
    m_sourceConnections.clear();
    m_sourceListener = source;
    if (source) {
        m_sourceConnections << connect(source, &QObject::destroyed, this, [this] {
            for (const QMetaObject::Connection &connection : qAsConst(m_sourceConnections))
                disconnect(connection);
            m_sourceConnections.clear();
            m_sourceListener = nullptr;
            const QSignalBlocker blocker(this);
            invalidate();
        });
        m_sourceConnections << connect(source, &ItemModelActivationListener::activationChanged, this,
                                       [this](const QModelIndexList &list, bool activated) {
                                           if (holds(list, m_currentIndex))
                                               store(activated);
                                       });
    }
    invalidate();
}

void ModelItemActivationListener::setEnabled(bool enabled)
{
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    updateSource();
    if (!m_activationDependsOnEnabled && !enabled)
        return;
    store(enabled ? sourceAnswer() : false);
}

void ModelItemActivationListener::setActivationDependsOnEnabled(bool on)
{
    if (on == m_activationDependsOnEnabled)
        return;
    m_activationDependsOnEnabled = on;
    if (on && !m_enabled)
        store(false);
}

// ModelActiveIndexListener

ModelActiveIndexListenerPrivate::~ModelActiveIndexListenerPrivate() = default;

ModelActiveIndexListener::ModelActiveIndexListener(ItemModelActivationListener *listener,
                                                   QObject *parent)
    : QObject(parent)
    , d(new ModelActiveIndexListenerPrivate)
{
    d->q = this;
    d->activationListener = listener;
    follow();
}

ModelActiveIndexListener::ModelActiveIndexListener(ModelActiveIndexListenerPrivate *d, QObject *parent)
    : QObject(parent)
    , d(d)
{
    d->q = this;
    follow();
}

ModelActiveIndexListener::~ModelActiveIndexListener() = default;

void ModelActiveIndexListener::follow()
{
    if (!d->activationListener)
        return;
    connect(d->activationListener, &ItemModelActivationListener::activationChanged, this,
            [this](const QModelIndexList &list, bool activated) {
                if (activated) {
                    setActiveIndex(list.isEmpty() ? QModelIndex() : list.first());
                } else if (d->activeIndex.isValid() && holds(list, d->activeIndex)) {
                    setActiveIndex(QModelIndex());
                }
            });
}

QModelIndex ModelActiveIndexListener::activeIndex() const
{
    return d->activeIndex;
}

QAbstractItemModel *ModelActiveIndexListener::model() const
{
    return d->activationListener ? d->activationListener->model() : nullptr;
}

QModelIndex ModelActiveIndexListener::getActiveIndex() const
{
    const QAbstractItemModel *m = model();
    if (!m)
        return {};
    const int rows = m->rowCount();
    for (int row = 0; row < rows; ++row) {
        const QModelIndex index = m->index(row, 0);
        if (d->activationListener->acceptIndex(index))
            return index;
    }
    return {};
}

void ModelActiveIndexListener::setActiveIndex(const QModelIndex &index)
{
    if (QPersistentModelIndex(index) == d->activeIndex)
        return;
    d->activeIndex = index;
    emit activeIndexChanged(index);
}

void ModelActiveIndexListener::setActiveIndex()
{
    setActiveIndex(getActiveIndex());
}

void ModelActiveIndexListener::setModel(QAbstractItemModel *model)
{
    if (!d->activationListener || model == d->activationListener->model())
        return;
    d->activationListener->setModel(model);
    setActiveIndex();
}

// ModelActivationTracker

ModelActivationTracker::ModelActivationTracker(QObject *parent)
    : ActivationObjectV2(parent)
    , m_listener(new ModelEventListener(this))
{
    m_listener->setListenTypes(
        {ModelEventType::RowsInsert, ModelEventType::RowsAboutToRemove, ModelEventType::Reset});
    connect(m_listener, &ModelEventListener::eventTriggered, this, &ModelActivationTracker::modelEvent);
    connect(m_listener, &ModelEventListener::modelChanged, this, [this] {
        if (m_enabled)
            setActivated(getActivated());
    });
}

ModelActivationTracker::~ModelActivationTracker() = default;

QAbstractItemModel *ModelActivationTracker::model() const
{
    return m_listener->model();
}

void ModelActivationTracker::setModel(QAbstractItemModel *model)
{
    m_listener->setModel(model);
}

bool ModelActivationTracker::getActivatedIn(const IndexRange &rows) const
{
    const QAbstractItemModel *m = model();
    if (!m)
        return false;
    for (int row = rows.first; row <= rows.last; ++row) {
        const QModelIndex index = m->index(row, column);
        if (index.isValid() && acceptIndex(index))
            return true;
    }
    return false;
}

bool ModelActivationTracker::getActivatedIn(const IndexRanges &ranges) const
{
    for (const IndexRange &range : ranges)
        if (getActivatedIn(range))
            return true;
    return false;
}

bool ModelActivationTracker::getActivated() const
{
    const QAbstractItemModel *m = model();
    return m && getActivatedIn(IndexRange(0, m->rowCount() - 1));
}

void ModelActivationTracker::modelEvent(const ModelSharedEvent &event)
{
    if (!event)
        return;
    switch (event->type) {
    case ModelEventType::Reset:
        setActivated(getActivated());
        break;
    case ModelEventType::RowsInsert:
        if (!isActivated())
            setActivated(getActivatedIn(static_cast<const ModelRangeEvent *>(event.get())->range));
        break;
    case ModelEventType::RowsAboutToRemove: {
        if (!isActivated() || !model())
            break;
        const IndexRange removed = static_cast<const ModelRangeEvent *>(event.get())->range;
        const int n = model()->rowCount();
        const int half = n < 1 ? 0 : n / 2;
        // Only when the removed rows held an active one, or are many, are
        // the rows that stay scanned.
        if (removed.count() <= half && !getActivatedIn(removed))
            break;
        setActivated(getActivatedIn(IndexRanges(IndexRange(0, n - 1).subtracted(removed))));
        break;
    }
    default:
        break;
    }
}

void ModelActivationTracker::setEnabled(bool enabled)
{
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    m_listener->setEnabled(enabled);
    if (m_activationDependsOnEnabled || enabled)
        setActivated(enabled ? getActivated() : false);
    emit enabledChanged(enabled);
}

void ModelActivationTracker::setActivationDependsOnEnabled(bool on)
{
    if (on == m_activationDependsOnEnabled)
        return;
    m_activationDependsOnEnabled = on;
    if (on && !m_enabled)
        setActivated(false);
}
