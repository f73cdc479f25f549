#pragma once

#include "models/extendeditemmodel.h"

#include <algorithm>
#include <vector>

// A keyed list model with a further non-unique hashed index on a group key
// (the members of a chat group, the messages of an owner).
template<typename Record, typename KeyExtractor, typename GroupKeyExtractor>
class GroupedItemModel
    : public ExtendedItemModel<
          Record, KeyExtractor,
          boost::multi_index::hashed_non_unique<
              GroupKeyExtractor,
              ExtendedItemModelKeyHash<std::decay_t<typename GroupKeyExtractor::result_type>>>>
{
    using Base = ExtendedItemModel<
        Record, KeyExtractor,
        boost::multi_index::hashed_non_unique<
            GroupKeyExtractor,
            ExtendedItemModelKeyHash<std::decay_t<typename GroupKeyExtractor::result_type>>>>;

public:
    using GroupKey = std::decay_t<typename GroupKeyExtractor::result_type>;
    using Key = typename Base::Key;

    explicit GroupedItemModel(QObject *parent = nullptr)
        : Base(parent)
    {
    }

    // The rows of the group's records, ascending, as indexes in the column.
    QList<QModelIndex> getGroupIndexes(const GroupKey &group, int column = 0) const
    {
        std::vector<int> rowList;
        const auto &groups = this->items().template get<2>();
        const auto range = groups.equal_range(group);
        for (auto it = range.first; it != range.second; ++it)
            rowList.push_back(int(this->items().template project<0>(it) - this->rows().begin()));
        std::sort(rowList.begin(), rowList.end());
        QList<QModelIndex> indexes;
        indexes.reserve(int(rowList.size()));
        for (int row : rowList)
            indexes.append(this->index(row, column));
        return indexes;
    }

    QList<Key> getGroupItemKeys(const GroupKey &group) const
    {
        QList<Key> keyList;
        const auto &groups = this->items().template get<2>();
        const auto range = groups.equal_range(group);
        for (auto it = range.first; it != range.second; ++it)
            keyList.append(KeyExtractor()(*it));
        return keyList;
    }
};
