#pragma once

#include <QList>
#include <QModelIndex>
#include <QPersistentModelIndex>

// Makes any proxy flat: the proxy creates its own indexes, only the root has
// rows, and only changes of the source's top level pass to Base. Moves across
// levels become insertions or removals at the top level. GUI thread only.
template<typename Base>
class CoreFlatProxyModel : public Base
{
public:
    using Base::Base;

    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override
    {
        if (!this->hasIndex(row, column, parent))
            return {};
        return this->createIndex(row, column);
    }
    QModelIndex parent(const QModelIndex &) const override { return {}; }
    QModelIndex sibling(int row, int column, const QModelIndex &index) const override
    {
        return index.isValid() ? this->index(row, column) : QModelIndex();
    }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : Base::rowCount(parent);
    }
    int columnCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : Base::columnCount(parent);
    }
    bool hasChildren(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? false : Base::hasChildren(parent);
    }
    bool canFetchMore(const QModelIndex &parent) const override
    {
        return parent.isValid() ? false : Base::canFetchMore(parent);
    }
    void fetchMore(const QModelIndex &parent) override
    {
        if (!parent.isValid())
            Base::fetchMore(parent);
    }
    bool canDropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
                         const QModelIndex &parent) const override
    {
        return parent.isValid() ? false : Base::canDropMimeData(data, action, row, column, parent);
    }
    bool dropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
                      const QModelIndex &parent) override
    {
        return parent.isValid() ? false : Base::dropMimeData(data, action, row, column, parent);
    }

protected:
    void sourceDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight,
                           const QVector<int> &roles, const QAbstractItemModel *source) override
    {
        if (topLeft.isValid() && !topLeft.parent().isValid())
            Base::sourceDataChanged(topLeft, bottomRight, roles, source);
    }

    void sourceRowsAboutToBeInserted(const QModelIndex &parent, int first, int last,
                                     const QAbstractItemModel *source) override
    {
        if (!parent.isValid())
            Base::sourceRowsAboutToBeInserted(parent, first, last, source);
    }
    void sourceRowsInserted(const QModelIndex &parent, int first, int last,
                            const QAbstractItemModel *source) override
    {
        if (!parent.isValid())
            Base::sourceRowsInserted(parent, first, last, source);
    }
    void sourceRowsAboutToBeRemoved(const QModelIndex &parent, int first, int last,
                                    const QAbstractItemModel *source) override
    {
        if (!parent.isValid())
            Base::sourceRowsAboutToBeRemoved(parent, first, last, source);
    }
    void sourceRowsRemoved(const QModelIndex &parent, int first, int last,
                           const QAbstractItemModel *source) override
    {
        if (!parent.isValid())
            Base::sourceRowsRemoved(parent, first, last, source);
    }
    void sourceRowsAboutToBeMoved(const QModelIndex &sourceParent, int first, int last,
                                  const QModelIndex &destinationParent, int destination,
                                  const QAbstractItemModel *source) override
    {
        const bool fromRoot = !sourceParent.isValid();
        const bool toRoot = !destinationParent.isValid();
        if (fromRoot && toRoot)
            Base::sourceRowsAboutToBeMoved(sourceParent, first, last, destinationParent,
                                           destination, source);
        else if (toRoot)
            this->sourceRowsAboutToBeInserted(destinationParent, destination,
                                              destination + (last - first), source);
        else if (fromRoot)
            this->sourceRowsAboutToBeRemoved(sourceParent, first, last, source);
    }
    void sourceRowsMoved(const QModelIndex &sourceParent, int first, int last,
                         const QModelIndex &destinationParent, int destination,
                         const QAbstractItemModel *source) override
    {
        const bool fromRoot = !sourceParent.isValid();
        const bool toRoot = !destinationParent.isValid();
        if (fromRoot && toRoot)
            Base::sourceRowsMoved(sourceParent, first, last, destinationParent, destination, source);
        else if (toRoot)
            this->sourceRowsInserted(destinationParent, destination, destination + (last - first),
                                     source);
        else if (fromRoot)
            this->sourceRowsRemoved(sourceParent, first, last, source);
    }

    void sourceColumnsAboutToBeInserted(const QModelIndex &parent, int first, int last,
                                        const QAbstractItemModel *source) override
    {
        if (!parent.isValid())
            Base::sourceColumnsAboutToBeInserted(parent, first, last, source);
    }
    void sourceColumnsInserted(const QModelIndex &parent, int first, int last,
                               const QAbstractItemModel *source) override
    {
        if (!parent.isValid())
            Base::sourceColumnsInserted(parent, first, last, source);
    }
    void sourceColumnsAboutToBeRemoved(const QModelIndex &parent, int first, int last,
                                       const QAbstractItemModel *source) override
    {
        if (!parent.isValid())
            Base::sourceColumnsAboutToBeRemoved(parent, first, last, source);
    }
    void sourceColumnsRemoved(const QModelIndex &parent, int first, int last,
                              const QAbstractItemModel *source) override
    {
        if (!parent.isValid())
            Base::sourceColumnsRemoved(parent, first, last, source);
    }
    void sourceColumnsAboutToBeMoved(const QModelIndex &sourceParent, int first, int last,
                                     const QModelIndex &destinationParent, int destination,
                                     const QAbstractItemModel *source) override
    {
        const bool fromRoot = !sourceParent.isValid();
        const bool toRoot = !destinationParent.isValid();
        if (fromRoot && toRoot)
            Base::sourceColumnsAboutToBeMoved(sourceParent, first, last, destinationParent,
                                              destination, source);
        else if (toRoot)
            this->sourceColumnsAboutToBeInserted(destinationParent, destination,
                                                 destination + (last - first), source);
        else if (fromRoot)
            this->sourceColumnsAboutToBeRemoved(sourceParent, first, last, source);
    }
    void sourceColumnsMoved(const QModelIndex &sourceParent, int first, int last,
                            const QModelIndex &destinationParent, int destination,
                            const QAbstractItemModel *source) override
    {
        const bool fromRoot = !sourceParent.isValid();
        const bool toRoot = !destinationParent.isValid();
        if (fromRoot && toRoot)
            Base::sourceColumnsMoved(sourceParent, first, last, destinationParent, destination,
                                     source);
        else if (toRoot)
            this->sourceColumnsInserted(destinationParent, destination,
                                        destination + (last - first), source);
        else if (fromRoot)
            this->sourceColumnsRemoved(sourceParent, first, last, source);
    }

    void sourceLayoutAboutToBeChanged(const QList<QPersistentModelIndex> &parents,
                                      QAbstractItemModel::LayoutChangeHint hint,
                                      const QAbstractItemModel *source) override
    {
        bool pass = false;
        const QList<QPersistentModelIndex> topLevel = flatParents(parents, &pass);
        if (pass)
            Base::sourceLayoutAboutToBeChanged(topLevel, hint, source);
    }
    void sourceLayoutChanged(const QList<QPersistentModelIndex> &parents,
                             QAbstractItemModel::LayoutChangeHint hint,
                             const QAbstractItemModel *source) override
    {
        bool pass = false;
        const QList<QPersistentModelIndex> topLevel = flatParents(parents, &pass);
        if (pass)
            Base::sourceLayoutChanged(topLevel, hint, source);
    }

private:
    // An empty list concerns every level; a list naming the root concerns the
    // rows of this proxy; a list of nested parents only does not.
    static QList<QPersistentModelIndex> flatParents(const QList<QPersistentModelIndex> &parents,
                                                    bool *pass)
    {
        if (parents.isEmpty()) {
            *pass = true;
            return parents;
        }
        for (const QPersistentModelIndex &parent : parents) {
            if (!parent.isValid()) {
                *pass = true;
                return {QPersistentModelIndex()};
            }
        }
        *pass = false;
        return {};
    }
};
