#pragma once

#include "data/messagestore/draft.h"
#include "models/extendeditemmodel.h"

#include <boost/multi_index/member.hpp>

template<>
struct ItemColumnsDifference<Draft>
{
    QList<int> operator()(const Draft &old, const Draft &now) const;
};

// The drafts of the draft manager, one row per draft in the manager's order,
// keyed by chat id. The data hub keeps it equal to the manager's list.
// GUI thread.
class DraftModel
    : public ExtendedItemModel<Draft, boost::multi_index::member<Draft, QString, &Draft::id>>
{
    Q_OBJECT

public:
    enum Column {
        IdColumn = 0,
        TypeColumn = 1,
        TextColumn = 2,
        TimestampColumn = 3,
        ChatNameColumn = 4,
        UuidColumn = 5,
        MessageIdColumn = 6,
        ColumnCount = 7,
    };

    explicit DraftModel(QObject *parent = nullptr);
    ~DraftModel() override;

    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant getItemData(const Draft &draft, int column, int role) const override;
};
