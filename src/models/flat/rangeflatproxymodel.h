#pragma once

#include "core/indexrange.h"
#include "core/indexranges.h"
#include "models/flat/coreflatproxymodel.h"
#include "models/proxymodel.h"

// A proxy that shows a sliding window of its source's top-level items (rows
// or columns) with a minimum and a maximum size, a requested window (the
// hint) that survives source changes, and alignment to the start or the end.
// The window is kept in source coordinates. GUI thread only.
class RangeFlatProxyModel : public ProxyModel
{
    Q_OBJECT

public:
    static constexpr int MaximumRangeSize = 536870912; // 2^29

    explicit RangeFlatProxyModel(QObject *parent = nullptr);
    ~RangeFlatProxyModel() override;

    int minimumRangeSize() const { return m_minimumRangeSize; }
    void setMinimumRangeSize(int size);
    int maximumRangeSize() const { return m_maximumRangeSize; }
    void setMaximumRangeSize(int size);

    IndexRange range() const { return m_range; }
    IndexRange rangeHint() const { return m_rangeHint; }

    // Shows the window computed for the request and forgets the hint.
    void setRange(const IndexRange &request);
    // Stores the request and, when it is not empty, shows its window; the
    // hint is re-applied after source changes.
    void setRangeHint(const IndexRange &hint);
    void setRangeFromHint(const IndexRange &request, bool spontaneous, bool reset);
    void ensureRangeHint();

    // The window for a request over count items.
    IndexRange getRange(const IndexRange &request, int count, bool alignToEnd) const;

    void removeRange(const IndexRange &range);
    void removeRanges(const IndexRanges &ranges);

public slots:
    void setDefaultRange();

signals:
    void rangeChanged(const IndexRange &range, bool spontaneous);

protected:
    virtual IndexRange defaultRange() const;
    virtual int availableCount(const QAbstractItemModel *source) const = 0;
    virtual void beginInsertItems(const QModelIndex &parent, int first, int last) = 0;
    virtual void endInsertItems() = 0;
    virtual void beginRemoveItems(const QModelIndex &parent, int first, int last) = 0;
    virtual void endRemoveItems() = 0;
    virtual void beginMoveItems(const QModelIndex &parent, int first, int last,
                                const QModelIndex &destinationParent, int destination) = 0;
    virtual void endMoveItems() = 0;

    // Re-evaluates the window from the hint, or from the current window.
    void setRange();

    void sourceModelDestroyed(const QAbstractItemModel *source) override;
    void sourceLayoutAboutToBeChanged(const QList<QPersistentModelIndex> &parents,
                                      QAbstractItemModel::LayoutChangeHint hint,
                                      const QAbstractItemModel *source) override;
    void sourceLayoutChanged(const QList<QPersistentModelIndex> &parents,
                             QAbstractItemModel::LayoutChangeHint hint,
                             const QAbstractItemModel *source) override;

    void sourceItemsAboutToBeInserted(const QModelIndex &parent, int first, int last);
    void sourceItemsInserted(const QModelIndex &parent, int first, int last);
    void sourceItemsAboutToBeRemoved(const QModelIndex &parent, int first, int last);
    void sourceItemsRemoved(const QModelIndex &parent, int first, int last);
    void sourceItemsAboutToBeMoved(const QModelIndex &sourceParent, int first, int last,
                                   const QModelIndex &destinationParent, int destination);
    void sourceItemsMoved(const QModelIndex &sourceParent, int first, int last,
                          const QModelIndex &destinationParent, int destination);

    // 1 aligns to the start, 2 to the end.
    int rangeAlignment = 1;

private:
    enum class MoveKind { None, Inside, Outside, Reset };

    bool alignedToEnd() const { return (rangeAlignment & 3) == 2; }
    IndexRange windowFor(const IndexRange &request, int count) const;
    void applyRange(const IndexRange &window, bool spontaneous, bool reset);
    void cutRange(const IndexRange &part);
    void removeWindowPart(const IndexRange &part);
    void announceInsertion(const IndexRange &target, int first, int last);
    void sourceReset();

    int m_minimumRangeSize = 0;
    int m_maximumRangeSize = MaximumRangeSize;
    IndexRange m_range;
    IndexRange m_rangeHint;
    bool m_splitMove = false; // the move is shown as a reset of this proxy
    bool m_keepRangeOnReset = false;
    bool m_insertionPending = false;
    bool m_insertionAnnounced = false;
    IndexRange m_pendingWindow; // the window once the pending insertion ends
    MoveKind m_move = MoveKind::None;
};

// The row form of the window: the proxy's rows are the source rows of the
// window; columns pass one to one.
class RowRangeFlatProxyModelBase : public RangeFlatProxyModel
{
    Q_OBJECT

public:
    explicit RowRangeFlatProxyModelBase(QObject *parent = nullptr);
    ~RowRangeFlatProxyModelBase() override;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex mapFromSource(const QModelIndex &sourceIndex) const override;
    QModelIndex mapToSource(const QModelIndex &proxyIndex) const override;
    int mapToSourceRow(int row, const QModelIndex &parent) const override;

protected:
    int availableCount(const QAbstractItemModel *source) const override;
    void beginInsertItems(const QModelIndex &parent, int first, int last) override;
    void endInsertItems() override;
    void beginRemoveItems(const QModelIndex &parent, int first, int last) override;
    void endRemoveItems() override;
    void beginMoveItems(const QModelIndex &parent, int first, int last,
                        const QModelIndex &destinationParent, int destination) override;
    void endMoveItems() override;

    void sourceDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight,
                           const QVector<int> &roles, const QAbstractItemModel *source) override;
    void sourceRowsAboutToBeInserted(const QModelIndex &parent, int first, int last,
                                     const QAbstractItemModel *source) override;
    void sourceRowsInserted(const QModelIndex &parent, int first, int last,
                            const QAbstractItemModel *source) override;
    void sourceRowsAboutToBeRemoved(const QModelIndex &parent, int first, int last,
                                    const QAbstractItemModel *source) override;
    void sourceRowsRemoved(const QModelIndex &parent, int first, int last,
                           const QAbstractItemModel *source) override;
    void sourceRowsAboutToBeMoved(const QModelIndex &sourceParent, int first, int last,
                                  const QModelIndex &destinationParent, int destination,
                                  const QAbstractItemModel *source) override;
    void sourceRowsMoved(const QModelIndex &sourceParent, int first, int last,
                         const QModelIndex &destinationParent, int destination,
                         const QAbstractItemModel *source) override;
};

class RowRangeFlatProxyModel : public CoreFlatProxyModel<RowRangeFlatProxyModelBase>
{
    Q_OBJECT

public:
    explicit RowRangeFlatProxyModel(QObject *parent = nullptr);
    ~RowRangeFlatProxyModel() override;
};
