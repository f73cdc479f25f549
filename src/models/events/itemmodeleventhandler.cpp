#include "models/events/itemmodeleventhandler.h"

#include <QAbstractItemModel>

ItemModelEventHandler::~ItemModelEventHandler() = default;

ItemModelEventResult ItemModelEventHandler::acceptEvent(ItemModelEventType type,
                                                        const QAbstractItemModel *model,
                                                        const GridRect &rect,
                                                        const QVector<int> &roles) const
{
    return acceptRows(type, model, rect, roles);
}

ItemModelEventResult ItemModelEventHandler::acceptRows(ItemModelEventType type,
                                                       const QAbstractItemModel *model,
                                                       const GridRect &rect,
                                                       const QVector<int> &roles) const
{
    if (!model)
        return {false, {}};
    // Rows about to be inserted or already removed do not exist now.
    if (type == ItemModelEventType::RowsAboutToInsert || type == ItemModelEventType::RowsRemove)
        return {true, {}};
    QModelIndexList indexes;
    const IndexRange columns(rect.left(), rect.right());
    for (int row = rect.top(); row <= rect.bottom(); ++row) {
        const QModelIndex index = model->index(row, 0, QModelIndex());
        if (acceptEventItem(type, index, columns, roles))
            indexes.append(index);
    }
    const bool accepted = !indexes.isEmpty() || type == ItemModelEventType::AboutToReset
        || type == ItemModelEventType::Reset;
    return {accepted, indexes};
}

bool ItemModelEventHandler::acceptEventItem(ItemModelEventType, const QModelIndex &index,
                                            const IndexRange &, const QVector<int> &) const
{
    return index.isValid();
}

ItemModelEventHandlerV2::ItemModelEventHandlerV2(const ItemModelConstraint &columnConstraint)
    : m_columnConstraint(columnConstraint)
{
}

ItemModelEventResult ItemModelEventHandlerV2::acceptEvent(ItemModelEventType type,
                                                          const QAbstractItemModel *model,
                                                          const GridRect &rect,
                                                          const QVector<int> &roles) const
{
    if (!m_columnConstraint.empty()
        && !m_columnConstraint.contains(IndexRange(rect.left(), rect.right())))
        return {false, {}};
    return acceptRows(type, model, rect, roles);
}

ItemModelLinkedEventHandler::ItemModelLinkedEventHandler() = default;

ItemModelLinkedEventHandler::~ItemModelLinkedEventHandler()
{
    delete m_linkedHandler;
}

void ItemModelLinkedEventHandler::setLinkedHandler(ItemModelEventHandler *handler)
{
    if (handler == m_linkedHandler)
        return;
    delete m_linkedHandler;
    m_linkedHandler = handler;
}

ItemModelEventResult ItemModelLinkedEventHandler::acceptEvent(ItemModelEventType type,
                                                              const QAbstractItemModel *model,
                                                              const GridRect &rect,
                                                              const QVector<int> &roles) const
{
    ItemModelEventResult linked = acceptLinkedEvent(type, model, rect, roles);
    if (linked.first)
        return linked;
    return acceptRows(type, model, rect, roles);
}

ItemModelEventResult ItemModelLinkedEventHandler::acceptLinkedEvent(ItemModelEventType type,
                                                                    const QAbstractItemModel *model,
                                                                    const GridRect &rect,
                                                                    const QVector<int> &roles) const
{
    if (!m_linkedHandler)
        return {false, {}};
    return m_linkedHandler->acceptEvent(type, model, rect, roles);
}
