#pragma once

#include "models/modelscopeguards.h"

#include <QAbstractItemModel>
#include <QHash>
#include <QList>
#include <QPersistentModelIndex>
#include <QVector>

#include <optional>

// The base of the framework's proxies. It keeps no single source: every
// signal of a source reaches the proxy as a call of one virtual that names
// the source as its last argument, so one proxy can follow several sources.
// It also keeps the proxy's persistent indexes right across a layout change
// of a source. GUI thread only.
class AbstractProxyModel : public QAbstractItemModel
{
    Q_OBJECT

public:
    struct LayoutChangeIndex
    {
        enum Kind : qint32 {
            Mapped = 0,        // the proxy index maps to a source index
            BeyondRows = 1,    // a row the proxy adds after the source rows
            BeyondColumns = 2, // a column beyond the source columns
        };
        qint32 kind = Mapped;
        QModelIndex index; // the proxy index before the change
        QPersistentModelIndex anchor; // into the source

        static LayoutChangeIndex fromIndex(const QModelIndex &index, const AbstractProxyModel *proxy,
                                           const QAbstractItemModel *source);
        QModelIndex actualIndex(const AbstractProxyModel *proxy) const;
    };

    struct LayoutChange
    {
        QList<QPersistentModelIndex> parents;
        QAbstractItemModel::LayoutChangeHint hint = QAbstractItemModel::NoLayoutChangeHint;
        QList<LayoutChangeIndex> indexes;
    };

    explicit AbstractProxyModel(QObject *parent = nullptr);
    ~AbstractProxyModel() override;

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QSize span(const QModelIndex &index) const override;

    virtual QModelIndex mapFromSource(const QModelIndex &sourceIndex) const = 0;
    virtual QModelIndex mapToSource(const QModelIndex &proxyIndex) const = 0;
    virtual bool mapDropCoordinatesToSource(int row, int column, const QModelIndex &parent,
                                            int *sourceRow, int *sourceColumn,
                                            QModelIndex *sourceParent,
                                            const QAbstractItemModel *source) const;

    int layoutChangeDepth() const { return m_layoutChanges.size(); }

    // The proxy parent under which the proxy shows the children of a source
    // item, or nothing when it does not show that level. Row and column
    // changes below a level not shown are left out of the proxy's own
    // announcements. By default the source root is the proxy root and any
    // other item is shown where mapFromSource puts it, if anywhere.
    virtual std::optional<QModelIndex> mapParentFromSource(const QModelIndex &sourceParent) const;

protected:
    VESTO_MODEL_SCOPE_GUARD_FRIENDS

    virtual void sourceModelDestroyed(const QAbstractItemModel *source) = 0;
    virtual void sourceDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight,
                                   const QVector<int> &roles, const QAbstractItemModel *source);
    virtual void sourceRowsAboutToBeInserted(const QModelIndex &parent, int first, int last,
                                             const QAbstractItemModel *source);
    virtual void sourceRowsInserted(const QModelIndex &parent, int first, int last,
                                    const QAbstractItemModel *source);
    virtual void sourceRowsAboutToBeRemoved(const QModelIndex &parent, int first, int last,
                                            const QAbstractItemModel *source);
    virtual void sourceRowsRemoved(const QModelIndex &parent, int first, int last,
                                   const QAbstractItemModel *source);
    virtual void sourceRowsAboutToBeMoved(const QModelIndex &sourceParent, int first, int last,
                                          const QModelIndex &destinationParent, int destinationRow,
                                          const QAbstractItemModel *source);
    virtual void sourceRowsMoved(const QModelIndex &sourceParent, int first, int last,
                                 const QModelIndex &destinationParent, int destinationRow,
                                 const QAbstractItemModel *source);
    virtual void sourceColumnsAboutToBeInserted(const QModelIndex &parent, int first, int last,
                                                const QAbstractItemModel *source);
    virtual void sourceColumnsInserted(const QModelIndex &parent, int first, int last,
                                       const QAbstractItemModel *source);
    virtual void sourceColumnsAboutToBeRemoved(const QModelIndex &parent, int first, int last,
                                               const QAbstractItemModel *source);
    virtual void sourceColumnsRemoved(const QModelIndex &parent, int first, int last,
                                      const QAbstractItemModel *source);
    virtual void sourceColumnsAboutToBeMoved(const QModelIndex &sourceParent, int first, int last,
                                             const QModelIndex &destinationParent,
                                             int destinationColumn,
                                             const QAbstractItemModel *source);
    virtual void sourceColumnsMoved(const QModelIndex &sourceParent, int first, int last,
                                    const QModelIndex &destinationParent, int destinationColumn,
                                    const QAbstractItemModel *source);
    virtual void sourceLayoutAboutToBeChanged(const QList<QPersistentModelIndex> &parents,
                                              QAbstractItemModel::LayoutChangeHint hint,
                                              const QAbstractItemModel *source);
    virtual void sourceLayoutChanged(const QList<QPersistentModelIndex> &parents,
                                     QAbstractItemModel::LayoutChangeHint hint,
                                     const QAbstractItemModel *source);
    virtual void sourceModelAboutToBeReset(const QAbstractItemModel *source);
    virtual void sourceModelReset(const QAbstractItemModel *source);

    void connectSourceModel(const QAbstractItemModel *source);
    void disconnectSourceModel(const QAbstractItemModel *source);

    void beginLayoutChange(const QList<QPersistentModelIndex> &parents,
                           QAbstractItemModel::LayoutChangeHint hint,
                           const QAbstractItemModel *source);
    void endLayoutChange();

private:
    struct StructureCalls;
    // A source move as the proxy sees it: a move, or an insertion or removal
    // where only one of the two parents is shown, or nothing.
    void beginSourceMove(const StructureCalls &calls, const QModelIndex &sourceParent, int first, int last,
                         const QModelIndex &destinationParent, int destination);
    void endSourceMove(const StructureCalls &calls, const QModelIndex &sourceParent,
                       const QModelIndex &destinationParent);

    QList<LayoutChange> m_layoutChanges; // newest first
    QHash<const QAbstractItemModel *, QList<QMetaObject::Connection>> m_sourceConnections;
};

Q_DECLARE_TYPEINFO(AbstractProxyModel::LayoutChangeIndex, Q_MOVABLE_TYPE);
