#pragma once

#include "models/abstractproxymodel.h"

// A one-source proxy that passes rows and columns through unchanged. Its
// source is never null: the shared empty model stands in while none is set.
// It never owns its source. Flat: it serves table sources.
class ProxyModel : public AbstractProxyModel
{
    Q_OBJECT

public:
    explicit ProxyModel(QObject *parent = nullptr);
    ~ProxyModel() override;

    // The source, or null while the shared empty model stands in.
    virtual QAbstractItemModel *sourceModel() const;
    virtual void setSourceModel(QAbstractItemModel *model);
    virtual int mapToSourceRow(int row, const QModelIndex &parent) const;
    virtual int mapToSourceColumn(int column, const QModelIndex &parent) const;

    QModelIndex mapFromSource(const QModelIndex &sourceIndex) const override;
    QModelIndex mapToSource(const QModelIndex &proxyIndex) const override;
    // Flat: only the source root's children are shown.
    std::optional<QModelIndex> mapParentFromSource(const QModelIndex &sourceParent) const override;

    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    QModelIndex sibling(int row, int column, const QModelIndex &index) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    bool hasChildren(const QModelIndex &parent = QModelIndex()) const override;
    bool canFetchMore(const QModelIndex &parent) const override;
    void fetchMore(const QModelIndex &parent) override;

    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant &value,
                       int role = Qt::EditRole) override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

    QStringList mimeTypes() const override;
    Qt::DropActions supportedDragActions() const override;
    Qt::DropActions supportedDropActions() const override;
    QMimeData *mimeData(const QModelIndexList &indexes) const override;
    bool canDropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
                         const QModelIndex &parent) const override;
    bool dropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
                      const QModelIndex &parent) override;

signals:
    void sourceModelChanged();

protected:
    // The source pointer as stored: the shared empty model while none is set.
    QAbstractItemModel *storedSource() const { return m_source; }

    void sourceModelDestroyed(const QAbstractItemModel *source) override;

private:
    QAbstractItemModel *m_source; // Not owned; never null.
};
