#pragma once

#include "models/flat/flatproxymodel.h"

#include <QList>
#include <QPersistentModelIndex>

#include <memory>

// The role under which a row of an extra-row proxy describes itself.
constexpr int ExtraRowRole = Qt::UserRole + 2;

class ExtraRowProxyModelPrivate;

// Unfolds chosen columns of a flat source into rows: one proxy row per
// visible column whose cell has a display text; the first of them is the
// source row's first row. Every proxy row shows its source row's data.
// GUI thread.
class ExtraRowProxyModel : public FlatProxyModel
{
    Q_OBJECT

public:
    struct RowItem
    {
        bool first = false;
        int column = 0;
        QPersistentModelIndex index;
    };

    explicit ExtraRowProxyModel(QObject *parent = nullptr);
    ~ExtraRowProxyModel() override;

    QList<int> visibleColumns() const;
    // Set before the source: the rows are built on the next insertion or reset.
    void setVisibleColumns(const QList<int> &columns);

    void setSourceModel(QAbstractItemModel *model) override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    virtual QModelIndex mapFromSourceModel(const QModelIndex &sourceIndex) const;
    virtual QModelIndex mapToSourceModel(const QModelIndex &proxyIndex) const;

protected:
    void sourceRowsAboutToBeInserted(const QModelIndex &, int, int, const QAbstractItemModel *) override {}
    void sourceRowsInserted(const QModelIndex &parent, int first, int last,
                            const QAbstractItemModel *source) override;
    void sourceRowsAboutToBeRemoved(const QModelIndex &parent, int first, int last,
                                    const QAbstractItemModel *source) override;
    void sourceRowsRemoved(const QModelIndex &, int, int, const QAbstractItemModel *) override {}
    void sourceDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight,
                           const QVector<int> &roles, const QAbstractItemModel *source) override;
    void sourceModelAboutToBeReset(const QAbstractItemModel *source) override;
    void sourceModelReset(const QAbstractItemModel *source) override;

private:
    friend class ExtraRowProxyModelPrivate;
    std::unique_ptr<ExtraRowProxyModelPrivate> d;
};
