#pragma once

#include "core/indexrange.h"
#include "core/indexranges.h"
#include "models/flat/flatproxymodel.h"

#include <QList>
#include <QString>

class QSortFilterProxyModel;

// One group: its key and the sort-proxy row of its representative.
struct LastDataGroupingModelMappingValue
{
    QString key;
    int row = -1;
    friend bool operator==(const LastDataGroupingModelMappingValue &a,
                           const LastDataGroupingModelMappingValue &b)
    {
        return a.row == b.row && a.key == b.key;
    }
};

// One row per group of source rows with equal grouping keys, shown through
// the group's last row in sort order. It sorts its source itself through an
// inner sort proxy; rows below are rows of that sort proxy. Groups follow
// source changes with exact row insertions and removals. GUI thread.
class LastDataGroupingModel : public FlatProxyModel
{
    Q_OBJECT

public:
    using Mapping = QList<LastDataGroupingModelMappingValue>;

    explicit LastDataGroupingModel(QObject *parent = nullptr);
    ~LastDataGroupingModel() override;

    QAbstractItemModel *sourceModel() const override;
    void setSourceModel(QAbstractItemModel *model) override;
    QSortFilterProxyModel *sourceProxyModel() const { return m_sortProxy; }

    int sortColumn() const;
    void setSortColumn(int column);
    int sortRole() const;
    void setSortRole(int role);

    int groupingKeyColumn() const { return m_groupingKeyColumn; }
    void setGroupingKeyColumn(int column);
    int groupingRole() const { return m_groupingRole; }
    void setGroupingRole(int role);
    void invalidateGrouping();

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex mapToSource(const QModelIndex &proxyIndex) const override;
    QModelIndex mapFromSource(const QModelIndex &sourceIndex) const override;
    int mapToSourceRow(int row, const QModelIndex &parent) const override;

    QModelIndex groupingIndex(int row) const;
    QString groupingKey(const QModelIndex &index) const;

    void removeItems(const IndexRange &positions);
    void removeItems(const IndexRanges &positions);

    Mapping createMapping(const IndexRange &rows) const;
    Mapping createMapping(const IndexRange &rows, unsigned long maxCount) const;
    Mapping createMapping() const;

protected:
    // Whether a candidate row may belong to the group of a representative;
    // both are key-column indexes. By default every key is one group.
    virtual bool allowGrouping(const QModelIndex &representative, const QModelIndex &candidate) const;

    void sourceDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight,
                           const QVector<int> &roles, const QAbstractItemModel *source) override;
    void sourceRowsAboutToBeInserted(const QModelIndex &, int, int, const QAbstractItemModel *) override {}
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
    void sourceLayoutAboutToBeChanged(const QList<QPersistentModelIndex> &parents,
                                      QAbstractItemModel::LayoutChangeHint hint,
                                      const QAbstractItemModel *source) override;
    void sourceLayoutChanged(const QList<QPersistentModelIndex> &parents,
                             QAbstractItemModel::LayoutChangeHint hint,
                             const QAbstractItemModel *source) override;
    void sourceModelAboutToBeReset(const QAbstractItemModel *source) override;
    void sourceModelReset(const QAbstractItemModel *source) override;

private:
    // The groups' positions whose representative lies in rows.
    IndexRange block(const IndexRange &rows) const;
    // Brings the groups to the fresh grouping of all rows: removals of what
    // went, then insertions of what came, each as runs of positions.
    void follow(const Mapping &fresh);
    void removeBlock(const IndexRange &positions);

    int m_groupingKeyColumn = 0;
    int m_groupingRole = Qt::UserRole;
    Mapping m_mapping; // ordered by row; the position is the proxy row
    QSortFilterProxyModel *m_sortProxy; // Child.
    bool m_layoutReset = false;
};
