#pragma once

#include "models/dataobjects/modeldataobject.h"

#include <QPointer>
#include <QSignalBlocker>

// A proxy through which a list that keeps only keys takes its further
// columns from a data object. Base is a proxy model class. GUI thread.
template<typename Base>
class ModelDataProxyAdapter : public Base
{
public:
    using Base::Base;

    ModelDataObject *dataObject() const { return m_dataObject; }
    void setDataObject(ModelDataObject *object)
    {
        if (object == m_dataObject)
            return;
        this->beginResetModel();
        for (const QMetaObject::Connection &connection : qAsConst(m_connections))
            QObject::disconnect(connection);
        m_connections.clear();
        m_dataObject = object;
        if (object) {
            m_connections << QObject::connect(object, &QObject::destroyed, this, [this] {
                const QSignalBlocker blocker(this);
                setDataObject(nullptr);
            });
            m_connections << QObject::connect(object, &ModelDataObject::dataChanged, this,
                                              [this](const QVariant &key, const IndexRanges &ranges) {
                                                  if (key.isValid() && !ranges.isEmpty())
                                                      updateItemsData(key, ranges);
                                              });
        }
        this->endResetModel();
    }

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override
    {
        if (!getDataColumns().contains(index.column()))
            return Base::data(index, role);
        if (index.model() != this || !this->hasIndex(index.row(), index.column(), index.parent()))
            return {};
        const QVariant key = getDataKey(index);
        if (!key.isValid() || !m_dataObject)
            return {};
        return m_dataObject->data(key, index.column(), role);
    }

    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        if (!getDataColumns().contains(index.column()))
            return Base::flags(index);
        if (index.row() < 0 || index.column() < 0 || !index.model())
            return Qt::NoItemFlags;
        const QVariant key = getDataKey(index);
        if (!key.isValid() || !m_dataObject)
            return Qt::NoItemFlags;
        return m_dataObject->flags(key, index.column());
    }

protected:
    // The columns the data object serves: by default those after the base's.
    virtual IndexRange getDataColumns() const
    {
        return IndexRange(Base::columnCount(QModelIndex()), 536870911);
    }
    virtual QVariant getDataKey(const QModelIndex &index) const = 0;
    // Announces the changed columns of the rows with the key.
    virtual void updateItemsData(const QVariant &key, const IndexRanges &columnRanges) = 0;

private:
    ModelDataObject *m_dataObject = nullptr; // Not owned.
    QList<QMetaObject::Connection> m_connections;
};
