#pragma once

#include "models/flat/flatproxymodel.h"

#include <QHash>
#include <QList>
#include <QMetaObject>

class ModelItemDataHandler;

// A one-to-one flat proxy in which chosen (column, role) pairs are answered
// by item-data handlers instead of the source. The handlers are not owned.
// GUI thread.
class ItemDataProxyModel : public FlatProxyModel
{
    Q_OBJECT

public:
    struct ModelItemDataIndex
    {
        int column = 0;
        int role = 0;
        friend bool operator==(const ModelItemDataIndex &a, const ModelItemDataIndex &b)
        {
            return a.column == b.column && a.role == b.role;
        }
    };

    explicit ItemDataProxyModel(QObject *parent = nullptr);
    ~ItemDataProxyModel() override;

    void setDataHandler(int column, int role, ModelItemDataHandler *handler);
    void removeDataHandler(const ModelItemDataIndex &key);
    ModelItemDataHandler *findDataHandler(const QModelIndex &index, int role) const;

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    void setSourceModel(QAbstractItemModel *model) override;

private:
    void sourceIndexChanged(const ModelItemDataIndex &key, const QModelIndex &index);
    void sourceModelChanged(const ModelItemDataIndex &key, const QAbstractItemModel *model);

    struct Entry
    {
        ModelItemDataHandler *handler = nullptr; // Not owned.
        QList<QMetaObject::Connection> connections;
    };
    QHash<ModelItemDataIndex, Entry> m_handlers;
};

uint qHash(const ItemDataProxyModel::ModelItemDataIndex &key, uint seed = 0);
