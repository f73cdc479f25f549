#include "models/tracking/currentindexhandlers.h"

#include "models/flat/rangeflatproxymodel.h"
#include "models/tracking/modelcounttracker.h"

#include <QAbstractItemModel>
#include <QSignalBlocker>

ModelCurrentIndexHandler::ModelCurrentIndexHandler(QObject *parent)
    : QObject(parent)
{
}

ModelCurrentIndexHandler::~ModelCurrentIndexHandler() = default;

void ModelCurrentIndexHandler::store(const QModelIndex &index)
{
    if (QPersistentModelIndex(index) == m_current)
        return;
    const QModelIndex previous = m_current;
    m_current = index;
    emit currentChanged(m_current, previous);
}

void ModelCurrentIndexHandler::setCurrentIndex(const QModelIndex &index)
{
    if (!m_model)
        return;
    if (!index.isValid()) {
        store(QModelIndex());
        return;
    }
    if (index.model() != m_model || !m_model->hasIndex(index.row(), index.column(), index.parent()))
        return;
    const int row = m_pinnedRow.value_or(index.row());
    const int column = m_pinnedColumn.value_or(index.column());
    if (row != index.row() || column != index.column())
        store(index.sibling(row, column));
    else
        store(index);
}

void ModelCurrentIndexHandler::setCurrentRow(int row)
{
    const std::optional<int> pin = row > 0 ? std::optional<int>(row) : std::nullopt;
    if (pin == m_pinnedRow)
        return;
    m_pinnedRow = pin;
    m_pinnedColumn.reset();
    if (pin && m_current.isValid() && m_current.row() != *pin && m_model)
        store(m_model->index(*pin, m_current.column(), m_current.parent()));
}

void ModelCurrentIndexHandler::setCurrentColumn(int column)
{
    const std::optional<int> pin = column > 0 ? std::optional<int>(column) : std::nullopt;
    if (pin == m_pinnedColumn)
        return;
    m_pinnedColumn = pin;
    m_pinnedRow.reset();
    if (pin && m_current.isValid() && m_current.column() != *pin && m_model)
        store(m_model->index(m_current.row(), *pin, m_current.parent()));
}

void ModelCurrentIndexHandler::setFirst()
{
    if (m_model && !m_current.isValid() && m_flags.testFlag(CurrentChangeFlag::SetOnReset))
        store(m_model->index(m_pinnedRow.value_or(0), m_pinnedColumn.value_or(0)));
}

void ModelCurrentIndexHandler::setModel(QAbstractItemModel *model)
{
    if (model == m_model)
        return;
    if (m_current.isValid() && m_flags.testFlag(CurrentChangeFlag::ClearOnReset))
        store(QModelIndex());
    for (const QMetaObject::Connection &connection : qAsConst(m_connections))
        disconnect(connection);
    m_connections.clear();
    m_model = model;
    if (model) {
        using M = QAbstractItemModel;
        m_connections << connect(model, &QObject::destroyed, this, [this] { setModel(nullptr); });
        m_connections << connect(model, &M::rowsInserted, this, &ModelCurrentIndexHandler::rowsInserted);
        m_connections << connect(model, &M::rowsAboutToBeRemoved, this,
                                 &ModelCurrentIndexHandler::rowsAboutToBeRemoved);
        m_connections << connect(model, &M::columnsInserted, this,
                                 &ModelCurrentIndexHandler::columnsInserted);
        m_connections << connect(model, &M::columnsAboutToBeRemoved, this,
                                 &ModelCurrentIndexHandler::columnsAboutToBeRemoved);
        m_connections << connect(model, &M::modelAboutToBeReset, this, [this] {
            if (m_current.isValid() && m_flags.testFlag(CurrentChangeFlag::ClearOnReset))
                store(QModelIndex());
        });
        m_connections << connect(model, &M::modelReset, this, [this] { setFirst(); });
    }
    setFirst();
}

void ModelCurrentIndexHandler::rowsInserted(const QModelIndex &parent, int first, int last)
{
    if (m_current.isValid() || !m_flags.testFlag(CurrentChangeFlag::SetOnRowsInserted))
        return;
    int row = first;
    if (m_pinnedRow) {
        if (*m_pinnedRow < first || *m_pinnedRow > last)
            return;
        row = *m_pinnedRow;
    }
    store(m_model->index(row, m_pinnedColumn.value_or(0), parent));
}

void ModelCurrentIndexHandler::columnsInserted(const QModelIndex &parent, int first, int last)
{
    if (m_current.isValid() || !m_flags.testFlag(CurrentChangeFlag::SetOnColumnsInserted))
        return;
    int column = first;
    if (m_pinnedColumn) {
        if (*m_pinnedColumn < first || *m_pinnedColumn > last)
            return;
        column = *m_pinnedColumn;
    }
    store(m_model->index(m_pinnedRow.value_or(0), column, parent));
}

void ModelCurrentIndexHandler::rowsAboutToBeRemoved(const QModelIndex &parent, int first, int last)
{
    if (!m_current.isValid() || m_current.parent() != parent || m_current.row() < first
        || m_current.row() > last)
        return;
    if (m_flags.testFlag(CurrentChangeFlag::ClearOnRowsRemoved) || m_pinnedRow) {
        store(QModelIndex());
        return;
    }
    if (first >= 1) {
        store(m_model->index(first - 1, m_current.column(), parent));
        return;
    }
    if (m_model->rowCount() - 1 <= last) {
        store(QModelIndex());
        return;
    }
    // The row below the block: after the removal it sits where the block began.
    store(m_model->index(last + 1, m_current.column(), parent));
}

void ModelCurrentIndexHandler::columnsAboutToBeRemoved(const QModelIndex &parent, int first, int last)
{
    if (!m_current.isValid() || m_current.parent() != parent || m_current.column() < first
        || m_current.column() > last)
        return;
    if (m_flags.testFlag(CurrentChangeFlag::ClearOnColumnsRemoved) || m_pinnedColumn) {
        store(QModelIndex());
        return;
    }
    if (first >= 1) {
        store(m_model->index(m_current.row(), first - 1, parent));
        return;
    }
    if (m_model->columnCount() - 1 <= last) {
        store(QModelIndex());
        return;
    }
    store(m_model->index(m_current.row(), last + 1, parent));
}

// Range handlers

ModelCurrentRangeHandlerPrivate::~ModelCurrentRangeHandlerPrivate() = default;

ModelCurrentRangeHandler::ModelCurrentRangeHandler(QObject *parent)
    : ModelCurrentRangeHandler(new ModelCurrentRangeHandlerPrivate, parent)
{
}

ModelCurrentRangeHandler::ModelCurrentRangeHandler(RangeFlatProxyModel *model, QObject *parent)
    : ModelCurrentRangeHandler(new ModelCurrentRangeHandlerPrivate, parent)
{
    setRangeModel(model);
}

ModelCurrentRangeHandler::ModelCurrentRangeHandler(ModelCurrentRangeHandlerPrivate *d, QObject *parent)
    : CurrentIndexRangeHandler(parent)
    , d(d)
{
    d->q = this;
    initialize();
}

ModelCurrentRangeHandler::~ModelCurrentRangeHandler() = default;

void ModelCurrentRangeHandler::initialize()
{
    d->countTracker = new ModelRowCountTracker(this);
    connect(d->countTracker, &AbstractCountTracker::countChanged, this,
            [this](std::size_t count, std::size_t previous) {
                emit countChanged(count, previous, internalSignal());
            });
}

RangeFlatProxyModel *ModelCurrentRangeHandler::rangeModel() const
{
    return d->rangeModel;
}

void ModelCurrentRangeHandler::setRangeModel(RangeFlatProxyModel *model)
{
    if (model == d->rangeModel)
        return;
    for (const QMetaObject::Connection &connection : qAsConst(d->connections))
        disconnect(connection);
    d->connections.clear();
    d->countTracker->setModel(nullptr);
    d->rangeModel = model;
    if (model) {
        d->connections << connect(model, &QObject::destroyed, this, [this] {
            const QSignalBlocker blocker(this);
            setRangeModel(nullptr);
        });
        d->connections << connect(model, &RangeFlatProxyModel::rangeChanged, this,
                                  [this](const IndexRange &range, bool spontaneous) {
                                      emit currentRangeChanged(range, spontaneous, internalSignal());
                                  });
        d->connections << connect(model, &ProxyModel::sourceModelChanged, this, [this] {
            d->countTracker->setModel(d->rangeModel ? d->rangeModel->sourceModel() : nullptr);
        });
        d->countTracker->setModel(model->sourceModel());
    }
    emit currentRangeChanged(currentRange(), true, internalSignal());
}

std::size_t ModelCurrentRangeHandler::count() const
{
    return d->countTracker->count();
}

IndexRange ModelCurrentRangeHandler::currentRange() const
{
    return d->rangeModel ? d->rangeModel->range() : IndexRange();
}

void ModelCurrentRangeHandler::setCurrentRange(const IndexRange &range)
{
    if (d->rangeModel)
        d->rangeModel->setRange(range);
}

void ModelCurrentRangeHintHandler::setCurrentRange(const IndexRange &range)
{
    if (RangeFlatProxyModel *model = rangeModel())
        model->setRangeHint(range);
}
