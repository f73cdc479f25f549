#pragma once

#include "core/gridrect.h"
#include "models/events/itemmodelconstraint.h"
#include "models/events/itemmodeleventtype.h"

#include <QModelIndexList>
#include <QVector>

#include <utility>

class QAbstractItemModel;

// Whether an event counts, and the rows (column 0) it concerns.
using ItemModelEventResult = std::pair<bool, QModelIndexList>;

// Decides which rows of a change of a flat model count: by default every
// valid row of the changed rectangle.
class ItemModelEventHandler
{
public:
    virtual ~ItemModelEventHandler();

    virtual ItemModelEventResult acceptEvent(ItemModelEventType type,
                                             const QAbstractItemModel *model,
                                             const GridRect &rect,
                                             const QVector<int> &roles) const;
    virtual bool acceptEventItem(ItemModelEventType type, const QModelIndex &index,
                                 const IndexRange &columns, const QVector<int> &roles) const;

protected:
    ItemModelEventResult acceptRows(ItemModelEventType type, const QAbstractItemModel *model,
                                    const GridRect &rect, const QVector<int> &roles) const;
};

// Counts only changes of the columns its constraint contains; an empty
// constraint accepts every column.
class ItemModelEventHandlerV2 : public ItemModelEventHandler
{
public:
    explicit ItemModelEventHandlerV2(const ItemModelConstraint &columnConstraint = {});

    const ItemModelConstraint &columnConstraint() const { return m_columnConstraint; }

    ItemModelEventResult acceptEvent(ItemModelEventType type, const QAbstractItemModel *model,
                                     const GridRect &rect,
                                     const QVector<int> &roles) const override;

private:
    ItemModelConstraint m_columnConstraint;
};

// Asks a second handler it owns first, and falls back to its own rows.
class ItemModelLinkedEventHandler : public ItemModelEventHandler
{
public:
    ItemModelLinkedEventHandler();
    ~ItemModelLinkedEventHandler() override;
    ItemModelLinkedEventHandler(const ItemModelLinkedEventHandler &) = delete;
    ItemModelLinkedEventHandler &operator=(const ItemModelLinkedEventHandler &) = delete;

    ItemModelEventHandler *linkedHandler() const { return m_linkedHandler; }
    // Takes ownership and destroys the handler held before.
    void setLinkedHandler(ItemModelEventHandler *handler);

    ItemModelEventResult acceptEvent(ItemModelEventType type, const QAbstractItemModel *model,
                                     const GridRect &rect,
                                     const QVector<int> &roles) const override;
    virtual ItemModelEventResult acceptLinkedEvent(ItemModelEventType type,
                                                   const QAbstractItemModel *model,
                                                   const GridRect &rect,
                                                   const QVector<int> &roles) const;

private:
    ItemModelEventHandler *m_linkedHandler = nullptr; // Owned.
};
