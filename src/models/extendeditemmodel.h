#pragma once

#include "core/gridregion.h"
#include "core/indexranges.h"
#include "core/readyobjectchange.h"
#include "models/extendeditemmodelbase.h"
#include "models/itemmemberchanger.h"
#include "models/itemmodelindexfinder.h"
#include "models/modelchangedata.h"
#include "models/modelglobalindexfinderhandle.h"
#include "models/modelindexfinder.h"

#include <boost/multi_index/hashed_index.hpp>
#include <boost/multi_index/member.hpp>
#include <boost/multi_index/mem_fun.hpp>
#include <boost/multi_index/random_access_index.hpp>
#include <boost/multi_index_container.hpp>

#include <QHash>
#include <QList>
#include <QLoggingCategory>

#include <type_traits>
#include <unordered_set>
#include <vector>

// The hash of a key: qHash with seed 0 (the key type supplies qHash and ==).
template<typename Key>
struct ExtendedItemModelKeyHash
{
    std::size_t operator()(const Key &key) const { return qHash(key, 0); }
};

// The standard list model: one row per record, in insertion order, with a
// unique key per record found by hashing. Storage is one Boost multi-index
// container with a random-access view (the rows) and a unique hashed index on
// the key, then any further indexes. A concrete model supplies columnCount()
// and getItemData(); changes are announced exactly: one insertion per batch,
// one removal per run of neighbouring rows (last run first), and only the
// changed cells of a changed record. GUI thread only.
//
// A batch removal announces its runs one by one, but erases the records of
// runs that nobody looked at in between in one pass at its end: every way of
// reading records (data, look-ups, the container itself) first erases the
// runs already announced, and the row count is that of the announced rows, so
// that a reader always sees exactly the announced state, while a batch that
// nobody reads during its signals does not shift the rows behind each run
// again and again.
template<typename Record, typename KeyExtractor, typename... Indexes>
class ExtendedItemModel : public ExtendedItemModelBase
{
public:
    using RecordType = Record;
    using Key = std::decay_t<typename KeyExtractor::result_type>;
    using Container = boost::multi_index_container<
        Record,
        boost::multi_index::indexed_by<
            boost::multi_index::random_access<>,
            boost::multi_index::hashed_unique<KeyExtractor, ExtendedItemModelKeyHash<Key>>,
            Indexes...>>;
    using iterator = typename Container::template nth_index<0>::type::const_iterator;
    using Predicate = std::function<bool(const Record &)>;

    explicit ExtendedItemModel(QObject *parent = nullptr)
        : ExtendedItemModelBase(parent)
    {
        if (ModelGlobalIndexFinderHandle *registry = ModelGlobalIndexFinder::handle())
            registry->registerFinder(this, new ItemModelIndexFinder<ExtendedItemModel, Key>(this));
    }
    ~ExtendedItemModel() override
    {
        // Out of the registry before the records go.
        if (ModelGlobalIndexFinderHandle *registry = ModelGlobalIndexFinder::handle())
            registry->unregisterFinder(this);
    }

    // The record count at the root. Cells have no children: a table that
    // reported rows under every cell would send tree views into endless depth.
    int rowCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : count();
    }

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override
    {
        if (!isValidIndex(index))
            return {};
        return getItemData(rows()[std::size_t(index.row())], index.column(), role);
    }

    // What a cell of a record shows.
    virtual QVariant getItemData(const Record &record, int column, int role) const = 0;

    const Container &items() const { return store(); }
    const Record &itemAt(int row) const { return rows()[std::size_t(row)]; }
    // The rows as announced (counting needs no erasing).
    int count() const { return int(m_items.size()) - m_pendingCount; }

    iterator getItemIterator(const Key &key) const
    {
        const auto it = keys().find(key);
        if (it == keys().end())
            return rows().end();
        return store().template project<0>(it);
    }
    iterator end() const { return rows().end(); }
    bool contains(const Key &key) const { return keys().find(key) != keys().end(); }

    // The row of the record with the key, or -1.
    int getRow(const Key &key) const
    {
        const auto it = keys().find(key);
        if (it == keys().end())
            return -1;
        return int(store().template project<0>(it) - rows().begin());
    }

    QModelIndex getIndex(const Key &key, int column = 0) const
    {
        const int row = getRow(key);
        return row < 0 ? QModelIndex() : index(row, column);
    }

    template<typename KeyList>
    IndexRanges getItemRowRanges(const KeyList &keyList) const
    {
        std::vector<int> found;
        found.reserve(std::size_t(keyList.size()));
        for (const auto &key : keyList) {
            const int row = getRow(key);
            if (row >= 0)
                found.push_back(row);
        }
        return IndexRanges::fromUnsortedIndexes(found);
    }

    IndexRanges getItemRowRangesIf(const Predicate &predicate) const
    {
        std::vector<int> found;
        int row = 0;
        for (const Record &record : rows()) {
            if (predicate(record))
                found.push_back(row);
            ++row;
        }
        return IndexRanges::fromIndexes(found);
    }

    QList<QModelIndex> getIndexesIf(const Predicate &predicate, int column) const
    {
        QList<QModelIndex> found;
        int row = 0;
        for (const Record &record : rows()) {
            if (predicate(record))
                found.append(index(row, column));
            ++row;
        }
        return found;
    }

    // Replaces every record (a reset, no comparison); the first of several
    // records with one key wins. The ready state does not change.
    template<typename RecordList>
    void setItems(const RecordList &records)
    {
        ModelReset<ItemModel> reset(this);
        store().clear();
        auto &sequence = store().template get<0>();
        sequence.reserve(std::size_t(records.size()));
        for (const Record &record : records)
            sequence.push_back(record);
    }

    template<typename RecordList>
    void setItemsAndReady(const RecordList &records, bool ready)
    {
        ReadyObjectChange change(this, ready);
        setItems(records);
    }

    void addItem(const Record &record)
    {
        if (contains(KeyExtractor()(record)))
            return;
        const int before = count();
        {
            ModelInsertRows<ItemModel> insert(this, QModelIndex(), before, before);
            store().template get<0>().push_back(record);
        }
        readyAfterFirstAdd(before);
    }

    template<typename RecordList>
    void addItems(const RecordList &records)
    {
        Container collected;
        auto &collectedRows = collected.template get<0>();
        for (const Record &record : records) {
            if (!contains(KeyExtractor()(record)))
                collectedRows.push_back(record); // a repeated key keeps its first record
        }
        if (collected.empty())
            return;
        const int before = count();
        {
            ModelInsertRows<ItemModel> insert(this, QModelIndex(), before,
                                              before + int(collected.size()) - 1);
            if (before == 0) {
                store().swap(collected);
            } else {
                auto &sequence = store().template get<0>();
                sequence.reserve(sequence.size() + collected.size());
                for (const Record &record : collectedRows)
                    sequence.push_back(record);
            }
        }
        readyAfterFirstAdd(before);
    }

    void removeItem(const Key &key)
    {
        const int row = getRow(key);
        if (row < 0)
            return;
        ModelRemoveRows<ItemModel> remove(this, QModelIndex(), row, row);
        auto &sequence = store().template get<0>();
        sequence.erase(sequence.begin() + row);
    }

    template<typename KeyList>
    void removeItems(const KeyList &keyList)
    {
        removeItemsAt(getItemRowRanges(keyList));
    }

    // Removes the ranges from the last to the first, so that the rows of the
    // ranges not yet removed stay valid. Expects ascending, non-overlapping
    // ranges as the IndexRanges factories make them; rows that do not exist
    // are left out. Each range is announced with its own pair of signals; the
    // records go before anyone can read the model after the range's end
    // signal, and all of them before this returns.
    void removeItemsAt(const IndexRanges &ranges)
    {
        settle();
        for (auto it = ranges.crbegin(); it != ranges.crend(); ++it) {
            const int first = std::max(it->first, 0);
            const int last = std::min(it->last, count() - 1);
            if (first > last)
                continue;
            // Runs kept back must lie behind this one, so that the rows of this
            // one are stored where they are announced.
            if (!m_pendingRuns.empty() && last >= m_pendingRuns.back().first)
                settle();
            ModelRemoveRows<ItemModel> remove(this, QModelIndex(), first, last);
            // Readers of the begin signal erased the runs before this one; the
            // rows of this one are gone for every reader from here on.
            m_pendingRuns.push_back(IndexRange(first, last));
            m_pendingCount += last - first + 1;
        }
        settle();
    }

    // Replaces the stored record with the same key, announcing only the
    // cells that differ. A record whose key no record has is not added.
    virtual void changeItem(const Record &record)
    {
        const int row = getRow(KeyExtractor()(record));
        if (row < 0)
            return;
        auto &sequence = store().template get<0>();
        const auto position = sequence.begin() + row;
        if (*position == record)
            return;
        QList<int> columns = ItemColumnsDifference<Record>()(*position, record);
        const IndexRanges ranges = IndexRanges::fromUnsortedIndexes(columns);
        if (ranges.isEmpty()) {
            sequence.replace(position, record);
            return;
        }
        ModelChangeDataV1<ItemModel> change(this, GridRegion::fromIndex(row, ranges, Qt::Horizontal));
        sequence.replace(position, record);
    }

    // Changes one member of the record with the key through the changer.
    template<typename Changer, typename Value>
    void changeItemData(const Key &key, const Value &value, const Changer &changer)
    {
        const int row = getRow(key);
        if (row < 0)
            return;
        auto &sequence = store().template get<0>();
        const auto position = sequence.begin() + row;
        if (!changer.changes(*position, value))
            return;
        Record changed = *position;
        changer.apply(changed, value);
        if (!keyChangeAllowed(*position, changed))
            return;
        const IndexRanges columns = changer.columns(*position, value);
        if (columns.isEmpty()) {
            sequence.replace(position, changed);
            return;
        }
        ModelChangeDataV1<ItemModel> change(this,
                                            GridRegion::fromIndex(row, columns, Qt::Horizontal));
        sequence.replace(position, changed);
    }

    // Changes one member of every record that the changer would change, in
    // one change scope.
    template<typename Changer, typename Value>
    void changeItemsData(const Value &value, const Changer &changer)
    {
        const IndexRanges rowRanges = getItemRowRangesIf(
            [&](const Record &record) { return changer.changes(record, value); });
        if (rowRanges.isEmpty())
            return;
        auto &sequence = store().template get<0>();
        const IndexRanges columns = changer.columns(sequence[std::size_t(rowRanges.first().first)],
                                                    value);
        ModelChangeDataV1<ItemModel> change(
            columns.isEmpty() ? nullptr : this, GridRegion::fromRanges(rowRanges, columns));
        for (const IndexRange &range : rowRanges) {
            for (int row = range.first; row <= range.last; ++row) {
                const auto position = sequence.begin() + row;
                Record changed = *position;
                changer.apply(changed, value);
                if (keyChangeAllowed(*position, changed))
                    sequence.replace(position, changed);
            }
        }
    }

protected:
    const typename Container::template nth_index<0>::type &rows() const
    {
        return store().template get<0>();
    }
    const typename Container::template nth_index<1>::type &keys() const
    {
        return store().template get<1>();
    }

private:
    // Keys stay unique: a change that would give a record the key of another
    // record is refused.
    bool keyChangeAllowed(const Record &old, const Record &changed) const
    {
        const KeyExtractor key;
        if (key(old) == key(changed) || !contains(key(changed)))
            return true;
        qWarning("ExtendedItemModel::changeItemData: refused a change to a key that another "
                 "record has");
        return false;
    }

    // The records as announced: the runs of a batch removal that are still
    // stored are erased first. Every access to the records goes through here.
    Container &store() const
    {
        settle();
        return m_items;
    }

    // Erases the runs that a batch removal announced and still stores: one by
    // one when that shifts fewer rows, else in one pass over all rows.
    void settle() const
    {
        if (m_pendingRuns.empty())
            return;
        auto &sequence = m_items.template get<0>();
        const std::size_t size = sequence.size();
        std::size_t shifted = 0;
        for (const IndexRange &run : m_pendingRuns)
            shifted += size - std::size_t(run.last) - 1;
        const std::vector<IndexRange> runs = std::move(m_pendingRuns);
        const std::size_t pending = std::size_t(m_pendingCount);
        m_pendingRuns.clear();
        m_pendingCount = 0;
        if (runs.size() == 1 || shifted <= size) {
            // The runs are stored from the last to the first: erasing one
            // leaves the rows of the next ones in place.
            for (const IndexRange &run : runs)
                sequence.erase(sequence.begin() + run.first, sequence.begin() + run.last + 1);
            return;
        }
        std::unordered_set<const Record *> erased;
        erased.reserve(pending);
        for (const IndexRange &run : runs) {
            for (int row = run.first; row <= run.last; ++row)
                erased.insert(&sequence[std::size_t(row)]);
        }
        sequence.remove_if([&erased](const Record &record) { return erased.count(&record) != 0; });
    }

    // Mutable: readers erase what a batch removal has announced (see settle()).
    mutable Container m_items;
    // Runs of the current batch removal that are announced but still stored,
    // in stored rows, from the last to the first.
    mutable std::vector<IndexRange> m_pendingRuns;
    mutable int m_pendingCount = 0;
};
