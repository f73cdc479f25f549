#include "models/check/checkmodel.h"

#include "models/events/modelevent.h"
#include "models/events/modeleventlistener.h"

#include <QSignalBlocker>

#include <algorithm>

// Handlers

CheckModelHandler::~CheckModelHandler() = default;

std::unique_ptr<CheckModelHandler> CheckModelHandler::create(CheckMode mode, Changed changed)
{
    std::unique_ptr<CheckModelHandler> handler;
    switch (mode) {
    case CheckMode::Single:
    case CheckMode::SingleStrong:
        handler.reset(new SingleCheckModelHandler);
        break;
    case CheckMode::Multi:
        handler.reset(new MultiCheckModelHandler);
        break;
    }
    if (handler)
        handler->changed = std::move(changed);
    return handler;
}

void CheckModelHandler::sourceChanged(const IndexRange &range, ItemModelEventType type,
                                      const QAbstractItemModel *)
{
    if (type == ItemModelEventType::RowsAboutToRemove)
        setChecked(range, false);
}

QList<int> SingleCheckModelHandler::checkedList() const
{
    if (m_checkedRow == -1)
        return {};
    return {m_checkedRow};
}

bool SingleCheckModelHandler::isChecked(const IndexRange &range, bool checked) const
{
    if (checked)
        return range.first == range.last && range.first == m_checkedRow;
    return !(range.first <= m_checkedRow && m_checkedRow <= range.last);
}

void SingleCheckModelHandler::setChecked(const IndexRange &range, bool checked)
{
    int row = m_checkedRow;
    if (checked) {
        row = range.first;
    } else {
        if (!(range.first <= m_checkedRow && m_checkedRow <= range.last))
            return;
        row = -1;
    }
    if (row == m_checkedRow)
        return;
    const int old = m_checkedRow;
    m_checkedRow = row;
    if (!changed)
        return;
    if (old >= 0)
        changed(IndexRange(old, old), false);
    if (row >= 0)
        changed(IndexRange(row, row), true);
}

void SingleCheckModelHandler::sourceChanged(const IndexRange &range, ItemModelEventType type,
                                            const QAbstractItemModel *)
{
    if (range.first > m_checkedRow)
        return;
    const int count = range.count();
    switch (type) {
    case ItemModelEventType::RowsInsert:
        m_checkedRow += count;
        break;
    case ItemModelEventType::RowsAboutToRemove:
        setChecked(range, false);
        break;
    case ItemModelEventType::RowsRemove:
        m_checkedRow = m_checkedRow > range.last ? m_checkedRow - count : -1;
        break;
    default:
        break;
    }
}

QList<int> MultiCheckModelHandler::checkedList() const
{
    QList<int> rows = m_checkedRows.values();
    std::sort(rows.begin(), rows.end());
    return rows;
}

bool MultiCheckModelHandler::isChecked(const IndexRange &range, bool checked) const
{
    if (range.isEmpty())
        return !checked;
    for (int row = range.first; row <= range.last; ++row)
        if (m_checkedRows.contains(row) != checked)
            return false;
    return true;
}

void MultiCheckModelHandler::setChecked(const IndexRange &range, bool checked)
{
    int runStart = -1;
    for (int row = range.first; row <= range.last; ++row) {
        if (m_checkedRows.contains(row) == checked) {
            if (runStart != -1 && changed)
                changed(IndexRange(runStart, row - 1), checked);
            runStart = -1;
            continue;
        }
        if (checked)
            m_checkedRows.insert(row);
        else
            m_checkedRows.remove(row);
        if (runStart == -1)
            runStart = row;
    }
    if (runStart != -1 && changed)
        changed(IndexRange(runStart, range.last), checked);
}

void MultiCheckModelHandler::sourceChanged(const IndexRange &range, ItemModelEventType type,
                                           const QAbstractItemModel *)
{
    if (m_checkedRows.isEmpty())
        return;
    const int count = range.count();
    switch (type) {
    case ItemModelEventType::RowsAboutToRemove:
        setChecked(range, false);
        break;
    case ItemModelEventType::RowsInsert: {
        QSet<int> moved;
        for (auto it = m_checkedRows.begin(); it != m_checkedRows.end();) {
            if (*it >= range.first) {
                moved.insert(*it + count);
                it = m_checkedRows.erase(it);
            } else {
                ++it;
            }
        }
        m_checkedRows.unite(moved);
        break;
    }
    case ItemModelEventType::RowsRemove: {
        QSet<int> moved;
        for (auto it = m_checkedRows.begin(); it != m_checkedRows.end();) {
            if (*it > range.last) {
                moved.insert(*it - count);
                it = m_checkedRows.erase(it);
            } else if (*it >= range.first) {
                it = m_checkedRows.erase(it);
            } else {
                ++it;
            }
        }
        m_checkedRows.unite(moved);
        break;
    }
    default:
        break;
    }
}

// CheckModel

CheckModel::CheckModel(int checkColumn, CheckMode mode, QObject *parent)
    : FlatProxyModel(parent)
    , m_checkColumn(checkColumn)
    , m_mode(mode)
    , m_handler(makeHandler(mode))
{
    // The model's own signals: every row the checks see is a proxy row.
    connect(this, &QAbstractItemModel::rowsInserted, this, &CheckModel::rowsDidInsert);
    connect(this, &QAbstractItemModel::rowsAboutToBeRemoved, this, &CheckModel::rowsWillRemove);
    connect(this, &QAbstractItemModel::rowsRemoved, this, &CheckModel::rowsDidRemove);
    connect(this, &QAbstractItemModel::modelReset, this, &CheckModel::modelDidReset);
}

CheckModel::CheckModel(int checkColumn, QObject *parent)
    : CheckModel(checkColumn, CheckMode::Multi, parent)
{
}

CheckModel::~CheckModel() = default;

std::unique_ptr<CheckModelHandler> CheckModel::makeHandler(CheckMode mode)
{
    return CheckModelHandler::create(mode, [this](const IndexRange &range, bool checked) {
        checkDidChange(range, checked);
    });
}

void CheckModel::setCheckMode(CheckMode mode)
{
    if (mode == m_mode)
        return;
    beginResetModel();
    m_mode = mode;
    m_handler = makeHandler(mode);
    endResetModel();
    emit chechModeChanged(mode);
}

IndexRange CheckModel::clamped(const IndexRange &range) const
{
    return IndexRange(std::max(range.first, 0), std::min(range.last, rowCount() - 1));
}

bool CheckModel::isChecked(const IndexRange &range, bool checked) const
{
    return m_handler && m_handler->isChecked(range, checked);
}

bool CheckModel::isAllChecked() const
{
    return isChecked(IndexRange(0, rowCount() - 1), true);
}

bool CheckModel::isAllUnchecked() const
{
    return isChecked(IndexRange(0, rowCount() - 1), false);
}

void CheckModel::setChecked(const IndexRange &range, bool checked)
{
    const IndexRange rows = clamped(range);
    if (rows.isEmpty() || !m_handler)
        return;
    m_handler->setChecked(rows, checked);
}

void CheckModel::setInteractiveChecked(const IndexRange &range, bool checked)
{
    if (m_mode == CheckMode::SingleStrong && !checked)
        return;
    setChecked(range, checked);
}

void CheckModel::checkAll()
{
    if (rowCount() > 0 && m_handler)
        m_handler->setChecked(IndexRange(0, rowCount() - 1), true);
}

void CheckModel::uncheckAll()
{
    if (rowCount() > 0 && m_handler)
        m_handler->setChecked(IndexRange(0, rowCount() - 1), false);
}

void CheckModel::resetCheck()
{
    uncheckAll();
}

bool CheckModel::isPartiallyChecked(const QModelIndex &) const
{
    return false;
}

QList<QModelIndex> CheckModel::checkedIndexList(int column) const
{
    QList<QModelIndex> indexes;
    if (!m_handler)
        return indexes;
    for (int row : m_handler->checkedList())
        indexes.append(index(row, column));
    return indexes;
}

void CheckModel::checkDataDidChange(const IndexRange &range)
{
    const QModelIndex topLeft = index(range.first, m_checkColumn);
    const QModelIndex bottomRight = range.first == range.last
        ? topLeft
        : topLeft.sibling(range.last, m_checkColumn);
    emit dataChanged(topLeft, bottomRight, {Qt::CheckStateRole});
}

void CheckModel::checkDidChange(const IndexRange &range, bool checked)
{
    checkDataDidChange(range);
    emit checkChanged(range, checked);
}

QVariant CheckModel::data(const QModelIndex &index, int role) const
{
    if (role == Qt::CheckStateRole && index.isValid() && index.model() == this
        && index.column() == m_checkColumn) {
        if (!m_handler || !m_handler->isChecked(IndexRange(index.row(), index.row()), true))
            return int(Qt::Unchecked);
        return int(isPartiallyChecked(index) ? Qt::PartiallyChecked : Qt::Checked);
    }
    return FlatProxyModel::data(index, role);
}

bool CheckModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role == Qt::CheckStateRole && index.isValid() && index.model() == this
        && index.column() == m_checkColumn) {
        bool ok = false;
        const int state = value.toInt(&ok);
        const bool check = ok && state == Qt::Checked;
        if (!check && m_mode == CheckMode::SingleStrong)
            return true;
        setChecked(IndexRange(index.row(), index.row()), check);
        return true;
    }
    return FlatProxyModel::setData(index, value, role);
}

Qt::ItemFlags CheckModel::flags(const QModelIndex &index) const
{
    if (!index.isValid() || index.model() != this)
        return Qt::NoItemFlags;
    return FlatProxyModel::flags(index) | Qt::ItemIsUserCheckable;
}

void CheckModel::rowsDidInsert(const QModelIndex &, int first, int last)
{
    if (m_handler)
        m_handler->sourceChanged(IndexRange(first, last), ItemModelEventType::RowsInsert, this);
}

void CheckModel::rowsWillRemove(const QModelIndex &, int first, int last)
{
    if (m_handler)
        m_handler->sourceChanged(IndexRange(first, last), ItemModelEventType::RowsAboutToRemove, this);
}

void CheckModel::rowsDidRemove(const QModelIndex &, int first, int last)
{
    if (m_handler)
        m_handler->sourceChanged(IndexRange(first, last), ItemModelEventType::RowsRemove, this);
}

void CheckModel::modelDidReset()
{
    const QSignalBlocker blocker(this);
    resetCheck();
}

// CheckModelTracker

CheckModelTracker::CheckModelTracker(QObject *parent)
    : ActivationObjectV2(parent)
    , m_listener(new ModelEventListener(this))
{
    m_listener->setListenTypes(
        {ModelEventType::RowsInsert, ModelEventType::RowsAboutToRemove, ModelEventType::Reset});
    connect(m_listener, &ModelEventListener::eventTriggered, this, &CheckModelTracker::modelEvent);
}

CheckModelTracker::~CheckModelTracker() = default;

bool CheckModelTracker::getActivated() const
{
    if (!m_model)
        return false;
    return getActivatedIn(IndexRange(0, m_model->rowCount() - 1));
}

void CheckModelTracker::reevaluate()
{
    setActivated(getActivated());
}

void CheckModelTracker::setModel(CheckModel *model)
{
    if (model == m_model)
        return;
    for (const QMetaObject::Connection &connection : qAsConst(m_modelConnections))
        disconnect(connection);
    m_modelConnections.clear();
    m_model = model;
    if (model) {
        m_modelConnections << connect(model, &QObject::destroyed, this, [this] {
            const QSignalBlocker blocker(this);
            setModel(nullptr);
        });
        m_modelConnections << connect(model, &CheckModel::checkChanged, this,
                                      [this](const IndexRange &range, bool checked) {
                                          if (m_enabled)
                                              modelCheckChanged(range, checked);
                                      });
    }
    m_listener->setModel(model);
    if (m_enabled)
        reevaluate();
}

void CheckModelTracker::setEnabled(bool enabled)
{
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    m_listener->setEnabled(enabled);
    if (enabled)
        reevaluate();
    else if (m_activationDependsOnEnabled)
        setActivated(false);
    emit enabledChanged(enabled);
}

void CheckModelTracker::setActivationDependsOnEnabled(bool on)
{
    if (on == m_activationDependsOnEnabled)
        return;
    m_activationDependsOnEnabled = on;
    if (on && !m_enabled)
        setActivated(false);
}

void CheckModelTracker::setExcludedRowRange(const IndexRange &range)
{
    const IndexRange normal(std::max(range.first, 0), std::min(range.last, 0x1FFFFFFF));
    if (normal == m_excludedRowRange)
        return;
    m_excludedRowRange = normal;
    reevaluate();
}

void CheckModelTracker::modelEvent(const ModelSharedEvent &event)
{
    if (event && event->type == ModelEventType::Reset)
        reevaluate();
}
