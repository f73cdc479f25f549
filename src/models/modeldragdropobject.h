#pragma once

#include "models/modeldropobject.h"

#include <QByteArray>
#include <QList>
#include <QMimeData>
#include <QModelIndexList>

// The drag side of a model's drag and drop.
class ModelDragObject
{
public:
    virtual ~ModelDragObject();
    virtual Qt::DropActions supportedDragActions() const { return Qt::CopyAction; }
    // New drag data for the indexes, owned by the caller.
    virtual QMimeData *mimeData(const QModelIndexList &indexes) const = 0;
};

// Both sides of a model's drag and drop, owned by the model that uses it.
class ModelDragDropObject : public ModelDragObject, public ModelDropObject
{
public:
    ~ModelDragDropObject() override;
};

// The drag side for one kind of drag data. MimeData names the record type
// (MimeData::Record) and encodes a list of records
// (static QByteArray MimeData::encode(const QList<Record> &)).
template<typename MimeData>
class ModelCommonDragDropObject : public ModelDragDropObject
{
public:
    using Record = typename MimeData::Record;

    // Null for no indexes; else data holding encode(indexes) for the format.
    QMimeData *createMimeData(const QString &format, const QModelIndexList &indexes) const
    {
        if (indexes.isEmpty())
            return nullptr;
        auto *data = new QMimeData;
        data->setData(format, encode(indexes));
        return data;
    }

    QByteArray encode(const QModelIndexList &indexes) const
    {
        QList<Record> records;
        records.reserve(indexes.size());
        for (const QModelIndex &index : indexes)
            records.append(dragRecord(index));
        return MimeData::encode(records);
    }

protected:
    // The drag record of one index.
    virtual Record dragRecord(const QModelIndex &index) const = 0;
};
