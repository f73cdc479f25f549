#pragma once

#include <QAbstractItemModel>

// A model with no rows and no columns. One shared instance stands in for the
// source of a proxy that has none; it is never connected to anything.
class EmptyItemModel : public QAbstractItemModel
{
    Q_OBJECT

public:
    explicit EmptyItemModel(QObject *parent = nullptr);

    // The shared instance, created on first use, destroyed at program exit.
    static EmptyItemModel *instance();

    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    bool hasChildren(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
};
