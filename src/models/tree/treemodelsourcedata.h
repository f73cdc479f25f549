#pragma once

#include "models/tree/treemodelitem.h"

#include <QObject>
#include <QPointer>

#include <memory>
#include <utility>

class ModelCachedBasicIndexFinder;
class TreeModelSourceDataPrivate;

// Ties member items to the rows of one secondary source model: it creates
// the items by key and passes the data changes of its model to the items of
// the changed rows. The items detach themselves when destroyed while this
// object exists. GUI thread.
class TreeModelSourceData : public QObject
{
    Q_OBJECT

public:
    // Finds rows through the process-wide finder registry.
    TreeModelSourceData(QAbstractItemModel *model, QObject *parent = nullptr);
    // Takes ownership of the finder.
    TreeModelSourceData(ModelCachedBasicIndexFinder *finder, QAbstractItemModel *model,
                        QObject *parent = nullptr);
    ~TreeModelSourceData() override;

    QAbstractItemModel *model() const;
    QPersistentModelIndex index(const QVariant &key) const;

    virtual TreeModelItem *createItem(const QVariant &key) = 0;

    void attachItem(const QPersistentModelIndex &index, TreeModelItem *item);
    void detachItem(TreeModelItem *item);
    // The same for an item that knows where its record is kept (slot, as
    // recordItem() stored it); an outdated slot is looked for.
    void detachItem(TreeModelItem *item, int slot);

    // The number of rows with attached items (the unresolved ones count as
    // one row).
    int recordCount() const;

protected:
    template<typename Item, typename... Args>
    TreeModelItem *createItemImpl(const QVariant &key, Args &&...args);

private:
    // attachItem(), keeping *slot at the place of the record while the item
    // is attached (the item owns the slot and detaches before it goes).
    void recordItem(const QPersistentModelIndex &index, TreeModelItem *item, int *slot);

    std::unique_ptr<TreeModelSourceDataPrivate> d;
};

// An item made by a source data object; it leaves its record when destroyed.
template<typename Item>
class TreeModelSourceItem : public Item
{
public:
    using Item::Item;
    ~TreeModelSourceItem() override
    {
        if (m_sourceData)
            m_sourceData->detachItem(this, m_recordSlot);
    }
    void setSourceData(TreeModelSourceData *sourceData) { m_sourceData = sourceData; }

private:
    friend class TreeModelSourceData;

    QPointer<TreeModelSourceData> m_sourceData;
    int m_recordSlot = -1; // where m_sourceData keeps the record, -1 unknown
};

template<typename Item, typename... Args>
TreeModelItem *TreeModelSourceData::createItemImpl(const QVariant &key, Args &&...args)
{
    const QPersistentModelIndex found = index(key);
    auto *item = new TreeModelSourceItem<Item>(found, nullptr, std::forward<Args>(args)...);
    item->setSourceData(this);
    recordItem(found, item, &item->m_recordSlot);
    return item;
}
