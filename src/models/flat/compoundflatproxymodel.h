#pragma once

#include "models/abstractproxymodel.h"
#include "models/flat/coreflatproxymodel.h"
#include "models/flat/modelsizecache.h"

#include <QHash>
#include <QList>

#include <memory>
#include <vector>

// A size entry that knows the entry before it in a chain.
class ModelChainSizeInfo : public ModelSizeInfo
{
public:
    using ModelSizeInfo::ModelSizeInfo;
    virtual void setPrevious(const ModelChainSizeInfo *previous) = 0;
    virtual int rowIndex() const = 0;
};

// One source of a compound proxy: its cached counts and the row offset of
// its first row in the proxy. A changed row count invalidates the offsets
// of the links after it only.
class ModelChainCachedSizeInfo : public ModelCachedSizeCoreInfo<ModelChainSizeInfo>
{
public:
    using ModelCachedSizeCoreInfo<ModelChainSizeInfo>::ModelCachedSizeCoreInfo;

    void setPrevious(const ModelChainSizeInfo *previous) override;
    int rowIndex() const override;
    void invalidateRowCount() const override;
    void invalidate() const override;
    virtual void invalidateRowIndex() const;
    virtual int getRowIndex() const;

    const ModelChainSizeInfo *previous() const { return m_previous; }
    ModelChainCachedSizeInfo *next() const { return m_next; }
    void setNext(ModelChainCachedSizeInfo *next) { m_next = next; }

private:
    const ModelChainSizeInfo *m_previous = nullptr;
    mutable int m_cachedRowIndex = -1;
    ModelChainCachedSizeInfo *m_next = nullptr;
};

// Shows the root rows of several sources one after another as one list.
// Never owns its sources. GUI thread.
class CompoundFlatProxyModelBase : public AbstractProxyModel
{
    Q_OBJECT

public:
    enum class ColumnCountPolicy : int {
        MaxColumnCount = 0,
        MinColumnCount = 1,
        DefaultColumnCount = 2,
        FirstColumnCount = 3,
    };

    explicit CompoundFlatProxyModelBase(QObject *parent = nullptr);
    ~CompoundFlatProxyModelBase() override;

    void addSourceModel(QAbstractItemModel *model);
    void removeSourceModel(QAbstractItemModel *model);
    size_t sourceModelCount() const { return m_sources.size(); }
    QAbstractItemModel *sourceModelAt(size_t i) const;
    QList<QAbstractItemModel *> sourceModels() const;

    ColumnCountPolicy columnCountPolicy() const { return m_policy; }
    void setColumnCountPolicy(ColumnCountPolicy policy);
    int defaultColumnCount() const { return m_defaultColumnCount; }
    void setDefaultColumnCount(int count);
    int getColumnCount() const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex mapFromSource(const QModelIndex &sourceIndex) const override;
    QModelIndex mapToSource(const QModelIndex &proxyIndex) const override;

    QStringList mimeTypes() const override;
    Qt::DropActions supportedDragActions() const override;
    Qt::DropActions supportedDropActions() const override;
    QMimeData *mimeData(const QModelIndexList &indexes) const override;
    bool canDropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
                         const QModelIndex &parent) const override;
    bool dropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
                      const QModelIndex &parent) override;

protected:
    void setColumnCount(int count);

    void sourceModelDestroyed(const QAbstractItemModel *source) override;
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
    void sourceColumnsAboutToBeInserted(const QModelIndex &parent, int first, int last,
                                        const QAbstractItemModel *source) override;
    void sourceColumnsInserted(const QModelIndex &parent, int first, int last,
                               const QAbstractItemModel *source) override;
    void sourceColumnsAboutToBeRemoved(const QModelIndex &parent, int first, int last,
                                       const QAbstractItemModel *source) override;
    void sourceColumnsRemoved(const QModelIndex &parent, int first, int last,
                              const QAbstractItemModel *source) override;
    void sourceModelReset(const QAbstractItemModel *source) override;

private:
    struct DropTarget
    {
        QAbstractItemModel *model = nullptr;
        int row = -1;
        int column = -1;
        QModelIndex parent;
    };
    // The source a drop at row goes to (the last one for row -1) and the
    // drop's coordinates in it.
    bool dropTarget(int row, int column, const QModelIndex &parent, DropTarget *target) const;
    int rowOffset(const QAbstractItemModel *source) const;
    ModelChainCachedSizeInfo *info(const QAbstractItemModel *model) const;
    // The source whose rows hold row (the last one beyond all); row becomes
    // the row inside it.
    ModelChainCachedSizeInfo *sourceAtRow(int *row) const;
    void removeLink(ModelChainCachedSizeInfo *link);

    ColumnCountPolicy m_policy = ColumnCountPolicy::MaxColumnCount;
    int m_columnCount = 0;
    int m_defaultColumnCount = 0;
    std::vector<std::unique_ptr<ModelChainCachedSizeInfo>> m_sources; // in order
    QHash<const QAbstractItemModel *, ModelChainCachedSizeInfo *> m_byModel;
};

class CompoundFlatProxyModel : public CoreFlatProxyModel<CompoundFlatProxyModelBase>
{
    Q_OBJECT

public:
    explicit CompoundFlatProxyModel(QObject *parent = nullptr);
    ~CompoundFlatProxyModel() override;
};
