#include "models/flat/dateheadermodel.h"

#include "core/datetimeconversion.h"
#include "core/indexranges.h"

#include <QDateTime>

namespace {

qint64 dayOf(long seconds)
{
    const QDateTime local = QDateTime::fromSecsSinceEpoch(seconds, Qt::LocalTime);
    return QDateTime(local.date(), QTime(0, 0), Qt::LocalTime).toSecsSinceEpoch();
}

long secondsOf(const QVariant &value)
{
    bool ok = false;
    const long seconds = static_cast<long>(value.toLongLong(&ok));
    return ok ? seconds : 0;
}

} // namespace

class DateHeaderModelPrivate
{
public:
    struct TimeItem
    {
        qint64 time = 0;
        qint64 count = 0;
    };

    qint64 startOfDay(int sourceRow) const
    {
        const QModelIndex cell = q->storedSource()->index(sourceRow, dateColumn);
        return dayOf(cell.model() ? secondsOf(cell.data(Qt::UserRole)) : 0);
    }

    int itemOf(qint64 day, const QList<TimeItem> &list) const
    {
        for (int i = 0; i < list.size(); ++i)
            if (list.at(i).time == day)
                return i;
        return -1;
    }

    void addItems(int first, int last, bool announce)
    {
        if (first > last)
            return;
        QList<TimeItem> fresh;
        for (int row = first; row <= last; ++row) {
            const qint64 day = startOfDay(row);
            const int known = itemOf(day, items);
            if (known != -1) {
                ++items[known].count;
                continue;
            }
            const int added = itemOf(day, fresh);
            if (added != -1)
                ++fresh[added].count;
            else
                fresh.append(TimeItem{day, 1});
        }
        if (fresh.isEmpty())
            return;
        const int n = q->storedSource()->rowCount();
        const int k = items.size();
        if (announce)
            q->beginInsertRows(QModelIndex(), n + k, n + k + fresh.size() - 1);
        items += fresh;
        if (announce)
            q->endInsertRows();
    }

    int dateColumn;
    QList<TimeItem> items;
    QList<int> emptied; // items whose last row is going, removed once it went
    DateHeaderModel *q = nullptr;
};

DateHeaderModel::DateHeaderModel(int dateColumn, QObject *parent)
    : FlatProxyModel(parent)
    , d(new DateHeaderModelPrivate)
{
    d->dateColumn = dateColumn;
    d->q = this;
}

DateHeaderModel::~DateHeaderModel() = default;

void DateHeaderModel::setSourceModel(QAbstractItemModel *model)
{
    if (model == sourceModel())
        return;
    d->items.clear();
    d->emptied.clear();
    FlatProxyModel::setSourceModel(model);
    if (sourceModel())
        d->addItems(0, storedSource()->rowCount() - 1, true);
}

int DateHeaderModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid() || !sourceModel())
        return 0;
    return storedSource()->rowCount() + d->items.size();
}

QVariant DateHeaderModel::data(const QModelIndex &index, int role) const
{
    if (!sourceModel() || !index.isValid() || index.model() != this)
        return {};
    const int n = storedSource()->rowCount();
    if (index.row() < n)
        return storedSource()->index(index.row(), index.column()).data(role);
    const int item = index.row() - n;
    if (item >= d->items.size() || index.column() != d->dateColumn)
        return {};
    const qint64 time = d->items.at(item).time;
    if (role == Qt::DisplayRole)
        return DateTimeConversion::Custom::toString(QDateTime::fromSecsSinceEpoch(time).date(),
                                                    QDate::currentDate(), QLocale::LongFormat);
    return QVariant::fromValue(static_cast<long>(time));
}

void DateHeaderModel::sourceRowsInserted(const QModelIndex &parent, int first, int last,
                                         const QAbstractItemModel *source)
{
    FlatProxyModel::sourceRowsInserted(parent, first, last, source);
    if (!parent.isValid())
        d->addItems(first, last, true);
}

void DateHeaderModel::sourceRowsAboutToBeRemoved(const QModelIndex &parent, int first, int last,
                                                 const QAbstractItemModel *source)
{
    FlatProxyModel::sourceRowsAboutToBeRemoved(parent, first, last, source);
    if (parent.isValid() || d->items.isEmpty())
        return;
    for (int row = first; row <= last; ++row) {
        const int item = d->itemOf(d->startOfDay(row), d->items);
        if (item != -1 && --d->items[item].count == 0)
            d->emptied.append(item);
    }
}

void DateHeaderModel::sourceRowsRemoved(const QModelIndex &parent, int first, int last,
                                        const QAbstractItemModel *source)
{
    FlatProxyModel::sourceRowsRemoved(parent, first, last, source);
    if (d->emptied.isEmpty())
        return;
    // The headers of days left without rows go once the rows have gone, so
    // that the two removals never overlap.
    const IndexRanges runs = IndexRanges::fromUnsortedIndexes(d->emptied);
    d->emptied.clear();
    const int n = storedSource()->rowCount();
    for (int i = runs.size() - 1; i >= 0; --i) {
        const IndexRange &run = runs.at(i);
        beginRemoveRows(QModelIndex(), n + run.first, n + run.last);
        d->items.erase(d->items.begin() + run.first, d->items.begin() + run.last + 1);
        endRemoveRows();
    }
}

void DateHeaderModel::sourceModelAboutToBeReset(const QAbstractItemModel *source)
{
    FlatProxyModel::sourceModelAboutToBeReset(source);
    d->items.clear();
    d->emptied.clear();
}

void DateHeaderModel::sourceModelReset(const QAbstractItemModel *source)
{
    // Inside the reset the headers need no announcement of their own.
    if (sourceModel())
        d->addItems(0, storedSource()->rowCount() - 1, false);
    FlatProxyModel::sourceModelReset(source);
}

DateHeaderProxyModel::DateHeaderProxyModel(const ModelCommonObjectData &textData,
                                           const ModelCommonObjectData &dateData, QObject *parent)
    : SortFilterProxyModel(parent)
    , m_textObjectData(textData)
    , m_dateObjectData(dateData)
    , m_headerModel(new DateHeaderModel(dateData.column, this))
{
    SortFilterProxyModel::setSourceModel(m_headerModel);
}

DateHeaderProxyModel::~DateHeaderProxyModel() = default;

void DateHeaderProxyModel::setSourceModel(QAbstractItemModel *model)
{
    m_headerModel->setSourceModel(model);
}

bool DateHeaderProxyModel::lessThan(const QModelIndex &left, const QModelIndex &right) const
{
    if (sortOrder() != Qt::DescendingOrder)
        return SortFilterProxyModel::lessThan(left, right);
    const long leftTime = secondsOf(m_dateObjectData.data(left));
    const long rightTime = secondsOf(m_dateObjectData.data(right));
    const QString leftText = m_textObjectData.data(left).toString();
    const QString rightText = m_textObjectData.data(right).toString();
    if (dayOf(leftTime) == dayOf(rightTime) && (leftText.isEmpty() || rightText.isEmpty()))
        return !leftText.isEmpty();
    return leftTime < rightTime;
}
