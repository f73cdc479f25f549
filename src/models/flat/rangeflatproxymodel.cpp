#include "models/flat/rangeflatproxymodel.h"

#include <algorithm>

namespace {

constexpr int LastAllowedIndex = RangeFlatProxyModel::MaximumRangeSize - 1;

IndexRange bounded(const IndexRange &request)
{
    return IndexRange(std::max(request.first, 0), std::min(request.last, LastAllowedIndex));
}

IndexRange hull(const IndexRange &a, const IndexRange &b)
{
    if (a.isEmpty())
        return b;
    if (b.isEmpty())
        return a;
    return IndexRange(std::min(a.first, b.first), std::max(a.last, b.last));
}

} // namespace

RangeFlatProxyModel::RangeFlatProxyModel(QObject *parent)
    : ProxyModel(parent)
{
    // Connected first, so that the window is right before any view hears of
    // the reset.
    connect(this, &QAbstractItemModel::modelReset, this, [this] { sourceReset(); });
}

RangeFlatProxyModel::~RangeFlatProxyModel() = default;

void RangeFlatProxyModel::setMinimumRangeSize(int size)
{
    size = std::clamp(size, 0, MaximumRangeSize);
    if (size == m_minimumRangeSize)
        return;
    m_minimumRangeSize = size;
    if (m_maximumRangeSize < size)
        m_maximumRangeSize = size;
    setRange();
}

void RangeFlatProxyModel::setMaximumRangeSize(int size)
{
    size = std::clamp(size, 1, MaximumRangeSize);
    if (size == m_maximumRangeSize)
        return;
    m_maximumRangeSize = size;
    if (m_minimumRangeSize > size)
        m_minimumRangeSize = size;
    setRange();
}

void RangeFlatProxyModel::setRange(const IndexRange &request)
{
    m_rangeHint = IndexRange();
    const IndexRange r = bounded(request);
    if (r == m_range)
        return;
    applyRange(windowFor(r, availableCount(sourceModel())), false, false);
}

void RangeFlatProxyModel::setRangeHint(const IndexRange &hint)
{
    const IndexRange r = bounded(hint);
    if (r == m_rangeHint)
        return;
    m_rangeHint = r;
    if (r.isEmpty() || r == m_range)
        return;
    applyRange(windowFor(r, availableCount(sourceModel())), false, false);
}

void RangeFlatProxyModel::setRangeFromHint(const IndexRange &request, bool spontaneous, bool reset)
{
    applyRange(windowFor(request, availableCount(sourceModel())), spontaneous, reset);
}

void RangeFlatProxyModel::ensureRangeHint()
{
    if (!m_rangeHint.isEmpty())
        setRangeFromHint(m_rangeHint, true, false);
}

void RangeFlatProxyModel::setRange()
{
    const IndexRange request = m_rangeHint.isEmpty() ? m_range : m_rangeHint;
    applyRange(windowFor(request, availableCount(sourceModel())), true, false);
}

void RangeFlatProxyModel::setDefaultRange()
{
    setRange(defaultRange());
}

IndexRange RangeFlatProxyModel::defaultRange() const
{
    return IndexRange();
}

IndexRange RangeFlatProxyModel::getRange(const IndexRange &request, int count, bool alignToEnd) const
{
    if (count < 1)
        return IndexRange();
    // A request that reaches past the end asks for what there is.
    const IndexRange r(request.first, std::min(request.last, count - 1));
    int size = request.isEmpty() ? 0 : std::max(r.count(), 0);
    size = std::max(size, m_minimumRangeSize);
    size = std::min(size, m_maximumRangeSize);
    size = std::min(size, count);
    if (size < 1)
        return IndexRange();
    if (alignToEnd && alignedToEnd())
        return IndexRange(count - size, count - 1);
    const int first = std::max(0, std::min(count - size, r.first));
    return IndexRange(first, first + size - 1);
}

IndexRange RangeFlatProxyModel::windowFor(const IndexRange &request, int count) const
{
    return getRange(request, count, request.isEmpty());
}

void RangeFlatProxyModel::cutRange(const IndexRange &part)
{
    IndexRange &w = m_range;
    if (w.isEmpty() || part.isEmpty() || part.last < w.first || part.first > w.last)
        return;
    if (w.last <= part.last)
        w.last = std::max(part.first, w.first) - 1;
    else if (w.first >= part.first)
        w.first = part.last + 1;
    else
        w.last -= part.count();
}

void RangeFlatProxyModel::removeWindowPart(const IndexRange &part)
{
    beginRemoveItems(QModelIndex(), part.first - m_range.first, part.last - m_range.first);
    cutRange(part);
    endRemoveItems();
}

void RangeFlatProxyModel::removeRange(const IndexRange &range)
{
    removeRanges(IndexRanges{range});
}

void RangeFlatProxyModel::removeRanges(const IndexRanges &ranges)
{
    for (int i = ranges.size() - 1; i >= 0; --i) {
        const IndexRange &r = ranges.at(i);
        const IndexRange part(std::max(r.first, m_range.first), std::min(r.last, m_range.last));
        if (m_range.isEmpty() || part.isEmpty())
            continue;
        removeWindowPart(part);
    }
}

void RangeFlatProxyModel::applyRange(const IndexRange &window, bool spontaneous, bool reset)
{
    if (window == m_range || (window.isEmpty() && m_range.isEmpty()))
        return;
    if (reset) {
        m_range = window;
        emit rangeChanged(window, spontaneous);
        return;
    }
    const QList<IndexRange> removed = m_range.subtracted(window);
    for (int i = removed.size() - 1; i >= 0; --i)
        removeWindowPart(removed.at(i));
    const QList<IndexRange> added = window.subtracted(m_range);
    for (const IndexRange &part : added) {
        beginInsertItems(QModelIndex(), part.first - window.first, part.last - window.first);
        m_range = hull(m_range, part);
        endInsertItems();
    }
    m_range = window;
    emit rangeChanged(window, spontaneous);
}

void RangeFlatProxyModel::sourceReset()
{
    const IndexRange request = m_keepRangeOnReset
        ? m_range
        : (m_rangeHint.isEmpty() ? defaultRange() : m_rangeHint);
    const IndexRange window = windowFor(request, availableCount(sourceModel()));
    if (window == m_range || (window.isEmpty() && m_range.isEmpty())) {
        m_range = window;
        return;
    }
    m_range = window;
    emit rangeChanged(window, true);
}

void RangeFlatProxyModel::sourceModelDestroyed(const QAbstractItemModel *source)
{
    m_range = IndexRange();
    ProxyModel::sourceModelDestroyed(source);
}

void RangeFlatProxyModel::sourceLayoutAboutToBeChanged(const QList<QPersistentModelIndex> &,
                                                       QAbstractItemModel::LayoutChangeHint,
                                                       const QAbstractItemModel *)
{
    if (m_range.isEmpty())
        return;
    m_keepRangeOnReset = true;
    beginResetModel();
}

void RangeFlatProxyModel::sourceLayoutChanged(const QList<QPersistentModelIndex> &,
                                              QAbstractItemModel::LayoutChangeHint,
                                              const QAbstractItemModel *)
{
    if (!m_keepRangeOnReset)
        return;
    endResetModel();
    m_keepRangeOnReset = false;
}

// The window once count items are inserted at first: the items of the
// window that stay in it are kept, the rest is announced as one insertion.
void RangeFlatProxyModel::announceInsertion(const IndexRange &target, int first, int last)
{
    const int count = last - first + 1;
    // Old items, by their position after the insertion.
    const auto lowOld = [&](int q) { return q < first ? q : (q <= last ? first : q - count); };
    const auto highOld = [&](int q) { return q < first ? q : (q <= last ? first - 1 : q - count); };

    IndexRange keep(std::max(m_range.first, lowOld(target.first)),
                    std::min(m_range.last, highOld(target.last)));
    if (keep.isEmpty())
        keep = IndexRange();
    const QList<IndexRange> removed = m_range.subtracted(keep);
    for (int i = removed.size() - 1; i >= 0; --i)
        removeWindowPart(removed.at(i));

    IndexRange block;
    bool oneBlock = true;
    if (m_range.isEmpty()) {
        block = target;
    } else if (m_range.first < first && m_range.last >= first) {
        if (target.first == m_range.first && target.last == m_range.last + count)
            block = IndexRange(first, last);
        else
            oneBlock = false;
    } else {
        const int shift = m_range.first >= first ? count : 0;
        const IndexRange mapped(m_range.first + shift, m_range.last + shift);
        if (mapped.first == target.first)
            block = IndexRange(mapped.last + 1, target.last);
        else if (mapped.last == target.last)
            block = IndexRange(target.first, mapped.first - 1);
        else
            oneBlock = false;
    }
    if (!oneBlock) {
        // The kept items and the new ones do not form one block: show the
        // new window as a whole.
        if (!m_range.isEmpty())
            removeWindowPart(m_range);
        block = target;
    }
    m_insertionPending = true;
    m_pendingWindow = target;
    m_insertionAnnounced = !block.isEmpty();
    if (m_insertionAnnounced) {
        const int position = block.first - target.first;
        beginInsertItems(QModelIndex(), position, position + block.count() - 1);
    }
}

void RangeFlatProxyModel::sourceItemsAboutToBeInserted(const QModelIndex &, int first, int last)
{
    const int count = last - first + 1;
    const int available = availableCount(sourceModel()) + count;
    const bool hasHint = !m_rangeHint.isEmpty();
    const IndexRange w = m_range;

    if (w.isEmpty()) {
        if (std::max(m_rangeHint.count(), m_minimumRangeSize) < 1)
            return;
        announceInsertion(windowFor(m_rangeHint, available), first, last);
        return;
    }
    if (first < w.first)
        return;
    if (first == w.first && !(hasHint || !alignedToEnd() || w.count() < m_minimumRangeSize))
        return;
    if (first <= w.last) {
        IndexRange target;
        if (hasHint) {
            target = windowFor(m_rangeHint, available);
        } else {
            const IndexRange grown(w.first, w.last + count);
            if (grown.count() > m_maximumRangeSize)
                target = alignedToEnd()
                    ? IndexRange(grown.last - m_maximumRangeSize + 1, grown.last)
                    : IndexRange(w.first, w.first + m_maximumRangeSize - 1);
            else
                target = grown;
        }
        announceInsertion(target, first, last);
        return;
    }
    if (w.count() >= m_minimumRangeSize
        && !(first == w.last + 1 && (hasHint || alignedToEnd())))
        return;
    const IndexRange request = hasHint ? m_rangeHint : IndexRange(w.first, last);
    const IndexRange target = getRange(request, available, request.isEmpty());
    if (target == w)
        return;
    announceInsertion(target, first, last);
}

void RangeFlatProxyModel::sourceItemsInserted(const QModelIndex &, int first, int last)
{
    if (m_insertionPending) {
        m_insertionPending = false;
        m_range = m_pendingWindow;
        emit rangeChanged(m_range, true);
        if (m_insertionAnnounced)
            endInsertItems();
        m_insertionAnnounced = false;
        return;
    }
    if (m_range.isEmpty() || first > m_range.first)
        return;
    const int count = last - first + 1;
    m_range.first += count;
    m_range.last += count;
    if (!m_rangeHint.isEmpty())
        setRangeFromHint(m_rangeHint, true, false);
}

void RangeFlatProxyModel::sourceItemsAboutToBeRemoved(const QModelIndex &, int first, int last)
{
    if (m_range.isEmpty())
        return;
    const IndexRange overlap(std::max(first, m_range.first), std::min(last, m_range.last));
    if (overlap.isEmpty())
        return;
    beginRemoveItems(QModelIndex(), overlap.first - m_range.first, overlap.last - m_range.first);
}

void RangeFlatProxyModel::sourceItemsRemoved(const QModelIndex &, int first, int last)
{
    if (m_range.isEmpty())
        return;
    const int count = last - first + 1;
    const int oldFirst = m_range.first;
    const IndexRange overlap(std::max(first, m_range.first), std::min(last, m_range.last));
    if (!overlap.isEmpty()) {
        // The items that stay, in the source's new numbering: also a window
        // that starts exactly at the removed block moves down onto it.
        const auto after = [&](int p, int inside) {
            return p < first ? p : (p > last ? p - count : inside);
        };
        m_range = IndexRange(after(m_range.first, first), after(m_range.last, first - 1));
        emit rangeChanged(m_range, true);
        endRemoveItems();
        setRange();
        return;
    }
    if (first < oldFirst) {
        m_range.first -= count;
        m_range.last -= count;
        if (!m_rangeHint.isEmpty())
            setRangeFromHint(m_rangeHint, true, false);
    }
}

void RangeFlatProxyModel::sourceItemsAboutToBeMoved(const QModelIndex &, int first, int last,
                                                    const QModelIndex &, int destination)
{
    m_move = MoveKind::None;
    const IndexRange w = m_range;
    if (w.isEmpty())
        return;
    const IndexRange block(first, last);
    const bool blockInside = w.first <= first && last <= w.last;
    const bool blockOutside = last < w.first || first > w.last;
    if (blockInside && w.first <= destination && destination <= w.last + 1) {
        m_move = MoveKind::Inside;
        beginMoveItems(QModelIndex(), first - w.first, last - w.first, QModelIndex(),
                       destination - w.first);
        return;
    }
    if (blockOutside && !(w.first < destination && destination <= w.last)) {
        m_move = MoveKind::Outside;
        return;
    }
    // Items leave and join the window at once: shown as a reset that keeps
    // the window where it is.
    m_move = MoveKind::Reset;
    m_splitMove = true;
    m_keepRangeOnReset = true;
    beginResetModel();
}

void RangeFlatProxyModel::sourceItemsMoved(const QModelIndex &, int first, int last,
                                           const QModelIndex &, int destination)
{
    const MoveKind kind = m_move;
    m_move = MoveKind::None;
    const int count = last - first + 1;
    switch (kind) {
    case MoveKind::None:
        return;
    case MoveKind::Inside:
        endMoveItems();
        return;
    case MoveKind::Outside: {
        const auto moved = [&](int p) {
            if (destination < first && p >= destination && p < first)
                return p + count;
            if (destination > last && p > last && p < destination)
                return p - count;
            return p;
        };
        m_range = IndexRange(moved(m_range.first), moved(m_range.last));
        emit rangeChanged(m_range, true);
        return;
    }
    case MoveKind::Reset:
        m_splitMove = false;
        endResetModel();
        m_keepRangeOnReset = false;
        return;
    }
}

// Rows

RowRangeFlatProxyModelBase::RowRangeFlatProxyModelBase(QObject *parent)
    : RangeFlatProxyModel(parent)
{
}

RowRangeFlatProxyModelBase::~RowRangeFlatProxyModelBase() = default;

int RowRangeFlatProxyModelBase::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid())
        return 0;
    return range().count();
}

QModelIndex RowRangeFlatProxyModelBase::mapFromSource(const QModelIndex &sourceIndex) const
{
    const QAbstractItemModel *source = storedSource();
    if (!sourceIndex.isValid() || sourceIndex.model() != source || sourceIndex.parent().isValid()
        || !source->hasIndex(sourceIndex.row(), sourceIndex.column())
        || !range().contains(sourceIndex.row()))
        return {};
    return index(sourceIndex.row() - range().first, sourceIndex.column());
}

QModelIndex RowRangeFlatProxyModelBase::mapToSource(const QModelIndex &proxyIndex) const
{
    if (!proxyIndex.isValid() || proxyIndex.model() != this
        || !hasIndex(proxyIndex.row(), proxyIndex.column(), proxyIndex.parent()))
        return {};
    return storedSource()->index(range().first + proxyIndex.row(), proxyIndex.column());
}

int RowRangeFlatProxyModelBase::mapToSourceRow(int row, const QModelIndex &parent) const
{
    if (row < 0 || row >= rowCount(parent))
        return -1;
    return row + range().first;
}

int RowRangeFlatProxyModelBase::availableCount(const QAbstractItemModel *source) const
{
    return source ? source->rowCount() : 0;
}

void RowRangeFlatProxyModelBase::beginInsertItems(const QModelIndex &parent, int first, int last)
{
    beginInsertRows(parent, first, last);
}

void RowRangeFlatProxyModelBase::endInsertItems()
{
    endInsertRows();
}

void RowRangeFlatProxyModelBase::beginRemoveItems(const QModelIndex &parent, int first, int last)
{
    beginRemoveRows(parent, first, last);
}

void RowRangeFlatProxyModelBase::endRemoveItems()
{
    endRemoveRows();
}

void RowRangeFlatProxyModelBase::beginMoveItems(const QModelIndex &parent, int first, int last,
                                                const QModelIndex &destinationParent,
                                                int destination)
{
    beginMoveRows(parent, first, last, destinationParent, destination);
}

void RowRangeFlatProxyModelBase::endMoveItems()
{
    endMoveRows();
}

void RowRangeFlatProxyModelBase::sourceDataChanged(const QModelIndex &topLeft,
                                                   const QModelIndex &bottomRight,
                                                   const QVector<int> &roles,
                                                   const QAbstractItemModel *source)
{
    const IndexRange w = range();
    if (w.isEmpty() || !topLeft.isValid() || !bottomRight.isValid())
        return;
    const int top = std::max(topLeft.row(), w.first);
    const int bottom = std::min(bottomRight.row(), w.last);
    if (top > bottom)
        return;
    RangeFlatProxyModel::sourceDataChanged(topLeft.sibling(top, topLeft.column()),
                                           bottomRight.sibling(bottom, bottomRight.column()),
                                           roles, source);
}

void RowRangeFlatProxyModelBase::sourceRowsAboutToBeInserted(const QModelIndex &parent, int first,
                                                             int last, const QAbstractItemModel *)
{
    sourceItemsAboutToBeInserted(parent, first, last);
}

void RowRangeFlatProxyModelBase::sourceRowsInserted(const QModelIndex &parent, int first, int last,
                                                    const QAbstractItemModel *)
{
    sourceItemsInserted(parent, first, last);
}

void RowRangeFlatProxyModelBase::sourceRowsAboutToBeRemoved(const QModelIndex &parent, int first,
                                                            int last, const QAbstractItemModel *)
{
    sourceItemsAboutToBeRemoved(parent, first, last);
}

void RowRangeFlatProxyModelBase::sourceRowsRemoved(const QModelIndex &parent, int first, int last,
                                                   const QAbstractItemModel *)
{
    sourceItemsRemoved(parent, first, last);
}

void RowRangeFlatProxyModelBase::sourceRowsAboutToBeMoved(const QModelIndex &sourceParent,
                                                          int first, int last,
                                                          const QModelIndex &destinationParent,
                                                          int destination,
                                                          const QAbstractItemModel *)
{
    sourceItemsAboutToBeMoved(sourceParent, first, last, destinationParent, destination);
}

void RowRangeFlatProxyModelBase::sourceRowsMoved(const QModelIndex &sourceParent, int first,
                                                 int last, const QModelIndex &destinationParent,
                                                 int destination, const QAbstractItemModel *)
{
    sourceItemsMoved(sourceParent, first, last, destinationParent, destination);
}

RowRangeFlatProxyModel::RowRangeFlatProxyModel(QObject *parent)
    : CoreFlatProxyModel<RowRangeFlatProxyModelBase>(parent)
{
}

RowRangeFlatProxyModel::~RowRangeFlatProxyModel() = default;
