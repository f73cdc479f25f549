#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QVector>

#include <memory>

class QAbstractItemModel;
class ModelRowMapper;

// The state of a row mapper; subclasses may pass a larger one.
class ModelRowMapperPrivate
{
public:
    struct MappingItem
    {
        QPersistentModelIndex sourceIndex; // invalid while no source row is known
        QVector<QPersistentModelIndex> targetIndexes; // in order of registration
    };

    // One forward scan over the source rows, shared by the look-ups of one
    // batch of new target rows.
    struct CycleHelper
    {
        QHash<unsigned int, int> keyRows;
        int lastRow = -1;
        void setNext(unsigned int key, int row)
        {
            lastRow = row;
            keyRows.insert(key, row);
        }
    };

    virtual ~ModelRowMapperPrivate();

    void resetMapping();
    QPersistentModelIndex mapTargetRow(unsigned int key, int targetRow);
    void sourceRowsInserted(const QModelIndex &parent, int first, int last);
    void targetRowsInserted(const QModelIndex &parent, int first, int last);
    void targetRowsAboutToBeRemoved(const QModelIndex &parent, int first, int last);
    void cleanupTargetRows();
    QModelIndex findSource(unsigned int key, CycleHelper &scan) const;

    ModelRowMapper *q = nullptr;
    QList<unsigned int> pendingKeys;
    QHash<unsigned int, MappingItem> mapping;
    QPointer<QAbstractItemModel> source; // Not owned.
    QPointer<QAbstractItemModel> target; // Not owned.
};

// Joins the rows of two table models by a key: every target row is matched
// with the first source row of the same key, and the match is kept while
// rows come and go and either model resets. Keys are 32-bit hashes, by
// default of the row's column-0 display text. GUI thread.
class ModelRowMapper : public QObject
{
    Q_OBJECT

public:
    explicit ModelRowMapper(QObject *parent = nullptr);
    ~ModelRowMapper() override;

    QAbstractItemModel *sourceModel() const;
    void setSourceModel(QAbstractItemModel *model);
    QAbstractItemModel *targetModel() const;
    void setTargetModel(QAbstractItemModel *model);

    virtual unsigned int searchKey(QAbstractItemModel *model, int row) const;

    // The source row of a target row, or -1.
    int sourceRow(int targetRow) const;
    // The target rows of source rows, key by key (not sorted).
    QList<int> targetRows(int sourceRow) const;
    QList<int> targetRows(int first, int last) const;

protected:
    // Takes ownership of d.
    ModelRowMapper(ModelRowMapperPrivate *d, QObject *parent);

private:
    friend class ModelRowMapperPrivate;
    std::unique_ptr<ModelRowMapperPrivate> d;
};
