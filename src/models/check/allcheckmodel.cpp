#include "models/check/allcheckmodel.h"

#include "models/events/modelevent.h"
#include "models/events/modeleventlistener.h"
#include "models/flat/compoundflatproxymodel.h"

namespace {

// The parts of range outside the excluded range; one part (the range
// itself) when nothing overlaps.
QList<IndexRange> countedParts(const IndexRange &range, const IndexRange &excluded)
{
    if (excluded.isEmpty() || excluded.last < range.first || excluded.first > range.last)
        return {range};
    return range.subtracted(excluded);
}

bool covered(const IndexRange &range, const IndexRange &excluded)
{
    return !excluded.isEmpty() && excluded.first <= range.first && excluded.last >= range.last;
}

IndexRange eventRange(const ModelSharedEvent &event)
{
    return static_cast<const ModelRangeEvent *>(event.get())->range;
}

} // namespace

// All

bool CheckModelAllTracker::isAllChecked(const IndexRange &range) const
{
    return model() && model()->isChecked(range, true);
}

bool CheckModelAllTracker::getActivatedIn(const IndexRange &rows) const
{
    for (const IndexRange &part : countedParts(rows, excludedRowRange()))
        if (!isAllChecked(part))
            return false;
    return true;
}

bool CheckModelAllTracker::getActivatedExcept(const IndexRange &range, bool byDefault) const
{
    if (!model())
        return byDefault;
    const QList<IndexRange> parts = IndexRange(0, model()->rowCount() - 1).subtracted(range);
    if (parts.isEmpty())
        return byDefault;
    for (const IndexRange &part : parts)
        if (!getActivatedIn(part))
            return false;
    return true;
}

void CheckModelAllTracker::modelCheckChanged(const IndexRange &range, bool checked)
{
    if (covered(range, excludedRowRange()))
        return;
    if (checked)
        forceActivated(getActivatedExcept(range, true));
    else
        forceActivated(false);
}

void CheckModelAllTracker::modelEvent(const ModelSharedEvent &event)
{
    if (!event)
        return;
    if (event->type == ModelEventType::RowsInsert) {
        const IndexRange range = eventRange(event);
        if (isActivated() && !covered(range, excludedRowRange()))
            forceActivated(getActivatedIn(range));
        return;
    }
    if (event->type == ModelEventType::RowsAboutToRemove) {
        const IndexRange range = eventRange(event);
        if (isActivated() || covered(range, excludedRowRange()) || getActivatedIn(range))
            return;
        forceActivated(getActivatedExcept(range, false));
        return;
    }
    CheckModelTracker::modelEvent(event);
}

// Any

bool CheckModelAnyTracker::isAnyChecked(const IndexRange &range) const
{
    return model() && !range.isEmpty() && !model()->isChecked(range, false);
}

bool CheckModelAnyTracker::getActivatedIn(const IndexRange &rows) const
{
    for (const IndexRange &part : countedParts(rows, excludedRowRange()))
        if (isAnyChecked(part))
            return true;
    return false;
}

bool CheckModelAnyTracker::getActivatedExcept(const IndexRange &range) const
{
    if (!model())
        return false;
    for (const IndexRange &part : IndexRange(0, model()->rowCount() - 1).subtracted(range))
        if (getActivatedIn(part))
            return true;
    return false;
}

void CheckModelAnyTracker::modelCheckChanged(const IndexRange &range, bool checked)
{
    if (covered(range, excludedRowRange()))
        return;
    forceActivated(checked ? true : getActivatedExcept(range));
}

void CheckModelAnyTracker::modelEvent(const ModelSharedEvent &event)
{
    if (!event)
        return;
    if (event->type == ModelEventType::RowsInsert) {
        const IndexRange range = eventRange(event);
        if (!isActivated() && !covered(range, excludedRowRange()))
            forceActivated(getActivatedIn(range));
        return;
    }
    if (event->type == ModelEventType::RowsAboutToRemove) {
        const IndexRange range = eventRange(event);
        if (!isActivated() || covered(range, excludedRowRange()) || !getActivatedIn(range))
            return;
        forceActivated(getActivatedExcept(range));
        return;
    }
    CheckModelTracker::modelEvent(event);
}

// Any with data

void CheckModelAnyDataTracker::setColumnConstraint(const ItemModelConstraint &constraint)
{
    m_columnConstraint = constraint;
    listener()->setListenType(ModelEventType::DataChange, !constraint.empty());
}

bool CheckModelAnyDataTracker::isAnyChecked(const IndexRange &range) const
{
    if (!model())
        return false;
    for (int row = range.first; row <= range.last; ++row)
        if (model()->isChecked(IndexRange(row, row), true) && acceptIndex(model()->index(row, 0)))
            return true;
    return false;
}

bool CheckModelAnyDataTracker::isAnyAccepted(const IndexRange &range) const
{
    if (!model())
        return false;
    for (int row = range.first; row <= range.last; ++row) {
        const QModelIndex index = model()->index(row, 0);
        if (index.isValid() && acceptIndex(index))
            return true;
    }
    return false;
}

bool CheckModelAnyDataTracker::getAcceptedIn(const IndexRange &range) const
{
    for (const IndexRange &part : countedParts(range, excludedRowRange()))
        if (isAnyAccepted(part))
            return true;
    return false;
}

void CheckModelAnyDataTracker::modelEvent(const ModelSharedEvent &event)
{
    if (!event || event->type != ModelEventType::DataChange) {
        CheckModelAnyTracker::modelEvent(event);
        return;
    }
    const GridRect rect = static_cast<const ModelDataChangeCoreEvent *>(event.get())->rect;
    const IndexRange rows(rect.top(), rect.bottom());
    if (covered(rows, excludedRowRange())
        || !m_columnConstraint.contains(IndexRange(rect.left(), rect.right())))
        return;
    bool value = getActivatedIn(rows);
    if (!value)
        value = isActivated() ? getActivatedExcept(rows) : false;
    forceActivated(value);
}

void CheckModelAnyDataTracker::modelCheckChanged(const IndexRange &range, bool checked)
{
    if (covered(range, excludedRowRange()) || isActivated() == checked)
        return;
    forceActivated(checked ? getAcceptedIn(range) : getActivatedExcept(range));
}

// Tristate

CheckModelTristateTracker::CheckModelTristateTracker(QObject *parent)
    : QObject(parent)
    , m_allTracker(new CheckModelAllTracker(this))
    , m_anyTracker(new CheckModelAnyTracker(this))
{
    // Reaching or leaving "all" is settled on the next pass of the event
    // loop, when both trackers agree.
    connect(m_allTracker, &AbstractActivationObject::activationChanged, this,
            [this] {
                setCheckState(m_allTracker->isActivated()
                                  ? Qt::Checked
                                  : (m_anyTracker->isActivated() ? Qt::PartiallyChecked : Qt::Unchecked));
            },
            Qt::QueuedConnection);
    connect(m_anyTracker, &AbstractActivationObject::activationChanged, this, [this](bool activated) {
        if (!m_allTracker->isActivated())
            setCheckState(activated ? Qt::PartiallyChecked : Qt::Unchecked);
    });
}

CheckModelTristateTracker::~CheckModelTristateTracker() = default;

CheckModel *CheckModelTristateTracker::model() const
{
    return m_allTracker->model();
}

void CheckModelTristateTracker::setModel(CheckModel *model)
{
    m_allTracker->setModel(model);
    m_anyTracker->setModel(model);
}

IndexRange CheckModelTristateTracker::excludedRowRange() const
{
    return m_allTracker->excludedRowRange();
}

void CheckModelTristateTracker::setExcludedRowRange(const IndexRange &range)
{
    m_allTracker->setExcludedRowRange(range);
    m_anyTracker->setExcludedRowRange(range);
}

void CheckModelTristateTracker::setCheckState(Qt::CheckState state)
{
    if (state == m_checkState)
        return;
    m_checkState = state;
    emit checkStateChanged(state);
}

// All row

CheckModelAllRowChangeControl::CheckModelAllRowChangeControl(int allRow, CheckModel *model,
                                                             QObject *parent)
    : QObject(parent)
    , m_allRow(allRow)
    , m_model(model)
{
    connect(model, &CheckModel::checkChanged, this, [this](const IndexRange &range, bool checked) {
        if (m_changing || !range.contains(m_allRow))
            return;
        m_changing = true;
        if (checked)
            m_model->checkAll();
        else if (range.first == m_allRow && range.last == m_allRow)
            m_model->uncheckAll();
        m_changing = false;
    });
}

void CheckModelAllRowChangeControl::setChecked(bool checked)
{
    if (m_changing)
        return;
    m_changing = true;
    m_model->setChecked(IndexRange(m_allRow, m_allRow), checked);
    m_changing = false;
}

AllCheckModel::AllCheckModel(int checkColumn, QObject *parent)
    : CheckModel(checkColumn, CheckMode::Multi, parent)
    , m_tristateTracker(new CheckModelTristateTracker(this))
    , m_control(new CheckModelAllRowChangeControl(m_allRow, this, this))
{
    m_tristateTracker->setExcludedRowRange(IndexRange(m_allRow, m_allRow));
    m_tristateTracker->setModel(this);
    connect(m_tristateTracker, &CheckModelTristateTracker::checkStateChanged, this,
            [this](Qt::CheckState state) {
                const bool on = state != Qt::Unchecked;
                if (isChecked(IndexRange(m_allRow, m_allRow), true) == on)
                    checkDataDidChange(IndexRange(m_allRow, m_allRow));
                else
                    m_control->setChecked(on);
            });
}

AllCheckModel::~AllCheckModel() = default;

Qt::CheckState AllCheckModel::checkAllState() const
{
    return m_tristateTracker->checkState();
}

void AllCheckModel::setSourceModel(QAbstractItemModel *model)
{
    if (!model || m_sourceSet)
        return;
    m_sourceSet = true;
    auto *compound = new CompoundFlatProxyModel(this);
    compound->addSourceModel(createCheckAllModel(this));
    compound->addSourceModel(model);
    CheckModel::setSourceModel(compound);
}

bool AllCheckModel::isPartiallyChecked(const QModelIndex &index) const
{
    return index.row() == m_allRow && m_tristateTracker->checkState() == Qt::PartiallyChecked;
}
