#include "models/tracking/modelcounttracker.h"

#include "models/modelitemidentity.h"

#include <QAbstractItemModel>
#include <QSignalBlocker>

ModelCountTracker::ModelCountTracker(ModelTrackBehavior behavior, QObject *parent)
    : BasicCountTrackerV2(parent)
    , m_behavior(behavior)
{
}

ModelCountTracker::~ModelCountTracker() = default;

std::size_t ModelCountTracker::getCount() const
{
    if (!m_model)
        return 0;
    switch (m_behavior) {
    case ModelTrackBehavior::Rows:
        return std::size_t(std::max(m_model->rowCount(), 0));
    case ModelTrackBehavior::Columns:
        return std::size_t(std::max(m_model->columnCount(), 0));
    case ModelTrackBehavior::Cells:
        return std::size_t(std::max(m_model->rowCount() * m_model->columnCount(), 0));
    }
    return 0;
}

void ModelCountTracker::connectModel()
{
    if (!m_model || !m_enabled)
        return;
    using M = QAbstractItemModel;
    const auto recount = [this] { setCount(getCount()); };
    m_connections << connect(m_model, &M::modelReset, this, recount);
    const bool rows = m_behavior == ModelTrackBehavior::Rows || m_behavior == ModelTrackBehavior::Cells;
    const bool columns = m_behavior == ModelTrackBehavior::Columns || m_behavior == ModelTrackBehavior::Cells;
    if (rows) {
        m_connections << connect(m_model, &M::rowsInserted, this, recount);
        m_connections << connect(m_model, &M::rowsRemoved, this, recount);
    }
    if (columns) {
        m_connections << connect(m_model, &M::columnsInserted, this, recount);
        m_connections << connect(m_model, &M::columnsRemoved, this, recount);
    }
}

void ModelCountTracker::disconnectModel()
{
    for (const QMetaObject::Connection &connection : qAsConst(m_connections))
        disconnect(connection);
    m_connections.clear();
}

void ModelCountTracker::setModel(QAbstractItemModel *model)
{
    if (model == m_model)
        return;
    disconnectModel();
    disconnect(m_destroyed);
    m_model = model;
    if (model) {
        m_destroyed = connect(model, &QObject::destroyed, this, [this] {
            const QSignalBlocker blocker(this);
            disconnectModel();
            m_model = nullptr;
            if (m_enabled)
                setCount(0);
        });
        connectModel();
    }
    if (m_enabled)
        setCount(getCount());
}

void ModelCountTracker::setEnabled(bool enabled)
{
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    if (enabled)
        connectModel();
    else
        disconnectModel();
    if (!enabled && !m_countDependsOnEnabled) {
        // The count stays as it was.
    } else {
        setCount(enabled && m_model ? getCount() : 0);
    }
    emit enabledChanged(enabled);
}

void ModelCountTracker::setCountDependsOnEnabled(bool on)
{
    if (on == m_countDependsOnEnabled)
        return;
    m_countDependsOnEnabled = on;
    if (on && !m_enabled)
        setCount(0);
}

void ModelCountTracker::setTrackBehavior(ModelTrackBehavior behavior)
{
    if (behavior == m_behavior)
        return;
    const bool following = m_enabled && m_model;
    if (following)
        disconnectModel();
    m_behavior = behavior;
    if (following)
        connectModel();
}

ModelRowCountTracker::ModelRowCountTracker(QObject *parent)
    : ModelCountTracker(ModelTrackBehavior::Rows, parent)
{
}

ModelColumnCountTracker::ModelColumnCountTracker(QObject *parent)
    : ModelCountTracker(ModelTrackBehavior::Columns, parent)
{
}

ModelMinimumCountTracker::ModelMinimumCountTracker(QObject *parent)
    : ModelMinimumCountTracker(ModelTrackBehavior::Cells, parent)
{
}

ModelMinimumCountTracker::ModelMinimumCountTracker(ModelTrackBehavior behavior, QObject *parent)
    : MinimumCountTrackerV2(new ModelCountTracker(behavior), parent)
    , m_tracker(static_cast<ModelCountTracker *>(MinimumCountTracker::countTracker()))
{
}

ModelMinimumCountTracker::~ModelMinimumCountTracker() = default;

void ModelMinimumCountTracker::setModel(QAbstractItemModel *model)
{
    if (model == m_tracker->model())
        return;
    disconnect(m_destroyed);
    m_tracker->setModel(model);
    if (model)
        m_destroyed = connect(model, &QObject::destroyed, this, [this] {
            const QSignalBlocker blocker(this);
            setReady(std::size_t(0));
        });
}

ModelItemAvailability::ModelItemAvailability(QObject *parent)
    : ObjectAvailabilityV2(parent)
{
}

ModelItemAvailability::~ModelItemAvailability() = default;

void ModelItemAvailability::setIdentity(ModelItemIdentity *identity)
{
    if (identity == m_identity)
        return;
    for (const QMetaObject::Connection &connection : qAsConst(m_connections))
        disconnect(connection);
    m_connections.clear();
    m_identity = identity;
    if (identity) {
        m_connections << connect(identity, &QObject::destroyed, this, [this] {
            const QSignalBlocker blocker(this);
            setIdentity(nullptr);
        });
        m_connections << connect(identity, &ModelItemIdentity::indexChanged, this,
                                 [this](const QModelIndex &index) { indexChanged(index); });
        m_connections << connect(identity, &ModelItemIdentity::indexDataChanged, this,
                                 [this](const QModelIndex &topLeft, const QModelIndex &bottomRight) {
                                     indexDataChanged(topLeft, bottomRight);
                                 });
    }
    setAvailable(getAvailable());
}

QModelIndex ModelItemAvailability::getIndex() const
{
    return m_identity ? m_identity->index() : QModelIndex();
}

bool ModelItemAvailability::getAvailable() const
{
    return acceptIndex(getIndex());
}

bool ModelItemAvailability::acceptIndex(const QModelIndex &index) const
{
    if (!index.isValid())
        return false;
    return ModelIndexProxyAcceptor::acceptIndex(index);
}

void ModelItemAvailability::indexChanged(const QModelIndex &index)
{
    setAvailable(index.isValid() ? getAvailable() : false);
}

void ModelItemAvailability::indexDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight)
{
    if (!m_columnConstraint.empty()
        && m_columnConstraint.contains(IndexRange(topLeft.column(), bottomRight.column())))
        setAvailable(getAvailable());
}

void ModelItemAvailability::invalidate()
{
    setAvailable(getAvailable());
}

ConditionWatcher::ConditionWatcher(QObject *parent)
    : QObject(parent)
{
}

ConditionWatcher::ConditionWatcher(bool result, QObject *parent)
    : QObject(parent)
    , m_result(result)
{
}

ConditionWatcher::~ConditionWatcher() = default;

void ConditionWatcher::setResult(bool result)
{
    if (result == m_result)
        return;
    m_result = result;
    if (result)
        emit succeeded();
    else
        emit failed();
    emit changed(result);
}

ModelConditionWatcher::ModelConditionWatcher(QAbstractItemModel *model, QObject *parent)
    : ConditionWatcher(parent)
    , m_tracker(new ModelRowCountTracker(this))
{
    m_tracker->setModel(model);
    connect(m_tracker, &AbstractCountTracker::countChanged, this, &ModelConditionWatcher::update);
    update();
}

ModelConditionWatcher::~ModelConditionWatcher() = default;

void ModelConditionWatcher::update()
{
    setResult(m_tracker->count() != 0);
}
