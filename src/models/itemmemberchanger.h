#pragma once

#include "core/indexranges.h"

#include <QFlags>

#include <algorithm>
#include <functional>
#include <utility>

// The columns whose shown data differ between an old and a new record, in
// any order. Each record type specialises it where the record is defined:
//     template<> struct ItemColumnsDifference<Call> {
//         QList<int> operator()(const Call &old, const Call &now) const; };
template<typename Record>
struct ItemColumnsDifference;

// Reaches a data member of a record.
template<typename Record, typename Member>
struct ItemMemberPointer
{
    Member Record::*pointer;

    Member &operator()(Record &record) const { return record.*pointer; }
    const Member &operator()(const Record &record) const { return record.*pointer; }
};

// Describes one kind of change of one member: whether applying a value would
// change the record, the application, and the changed column ranges.
template<typename Record, typename MemberExtractor, typename Member, typename Value>
class ItemMemberChangerBase
{
public:
    using ColumnsFunction = std::function<IndexRanges(const Member &, const Value &, const Record &)>;

    ItemMemberChangerBase(MemberExtractor extractor, ColumnsFunction columns)
        : m_extractor(std::move(extractor))
        , m_columns(std::move(columns))
    {
    }
    virtual ~ItemMemberChangerBase() = default;

    virtual bool changes(const Record &record, const Value &value) const = 0;
    virtual void apply(Record &record, const Value &value) const = 0;
    virtual IndexRanges columns(const Record &record, const Value &value) const
    {
        return m_columns ? m_columns(member(record), value, record) : IndexRanges();
    }

protected:
    const Member &member(const Record &record) const { return m_extractor(record); }
    Member &member(Record &record) const { return m_extractor(record); }

private:
    MemberExtractor m_extractor;
    ColumnsFunction m_columns;
};

// A changer whose columns are fixed, or computed from the old and the new
// record by a difference function.
template<typename Record, typename MemberExtractor, typename Member, typename Value>
class ItemMemberColumnsChanger
    : public ItemMemberChangerBase<Record, MemberExtractor, Member, Value>
{
    using Base = ItemMemberChangerBase<Record, MemberExtractor, Member, Value>;

public:
    using DifferenceFunction = std::function<IndexRanges(const Record &, const Record &)>;

    ItemMemberColumnsChanger(MemberExtractor extractor, const IndexRanges &columns)
        : Base(std::move(extractor),
               [columns](const Member &, const Value &, const Record &) { return columns; })
    {
    }
    ItemMemberColumnsChanger(MemberExtractor extractor, DifferenceFunction difference)
        : Base(std::move(extractor), {})
        , m_difference(std::move(difference))
    {
    }

    IndexRanges columns(const Record &record, const Value &value) const override
    {
        if (!m_difference)
            return Base::columns(record, value);
        Record changed = record;
        this->apply(changed, value);
        return m_difference(record, changed);
    }

private:
    DifferenceFunction m_difference;
};

// Assigns a value to a data member; no change when it already has the value.
template<typename Record, typename Member, typename Value = Member>
class ItemMemberChanger
    : public ItemMemberColumnsChanger<Record, ItemMemberPointer<Record, Member>, Member, Value>
{
    using Base = ItemMemberColumnsChanger<Record, ItemMemberPointer<Record, Member>, Member, Value>;

public:
    ItemMemberChanger(Member Record::*pointer, const IndexRanges &columns)
        : Base(ItemMemberPointer<Record, Member>{pointer}, columns)
    {
    }
    ItemMemberChanger(Member Record::*pointer, typename Base::DifferenceFunction difference)
        : Base(ItemMemberPointer<Record, Member>{pointer}, std::move(difference))
    {
    }

    bool changes(const Record &record, const Value &value) const override
    {
        return !(this->member(record) == value);
    }
    void apply(Record &record, const Value &value) const override { this->member(record) = value; }
};

// Appends a value to a list member; no change when the list holds it.
template<typename Record, typename List, typename Value = typename List::value_type>
class ItemMemberListInserter
    : public ItemMemberColumnsChanger<Record, ItemMemberPointer<Record, List>, List, Value>
{
    using Base = ItemMemberColumnsChanger<Record, ItemMemberPointer<Record, List>, List, Value>;

public:
    ItemMemberListInserter(List Record::*pointer, const IndexRanges &columns)
        : Base(ItemMemberPointer<Record, List>{pointer}, columns)
    {
    }
    ItemMemberListInserter(List Record::*pointer, typename Base::DifferenceFunction difference)
        : Base(ItemMemberPointer<Record, List>{pointer}, std::move(difference))
    {
    }

    bool changes(const Record &record, const Value &value) const override
    {
        const List &list = this->member(record);
        return std::find(list.begin(), list.end(), value) == list.end();
    }
    void apply(Record &record, const Value &value) const override
    {
        this->member(record).push_back(value);
    }
};

// Removes the first occurrence of a value from a list member; no change when
// the list does not hold it.
template<typename Record, typename List, typename Value = typename List::value_type>
class ItemMemberListRemover
    : public ItemMemberColumnsChanger<Record, ItemMemberPointer<Record, List>, List, Value>
{
    using Base = ItemMemberColumnsChanger<Record, ItemMemberPointer<Record, List>, List, Value>;

public:
    ItemMemberListRemover(List Record::*pointer, const IndexRanges &columns)
        : Base(ItemMemberPointer<Record, List>{pointer}, columns)
    {
    }
    ItemMemberListRemover(List Record::*pointer, typename Base::DifferenceFunction difference)
        : Base(ItemMemberPointer<Record, List>{pointer}, std::move(difference))
    {
    }

    bool changes(const Record &record, const Value &value) const override
    {
        const List &list = this->member(record);
        return std::find(list.begin(), list.end(), value) != list.end();
    }
    void apply(Record &record, const Value &value) const override
    {
        List &list = this->member(record);
        const auto it = std::find(list.begin(), list.end(), value);
        if (it != list.end())
            list.erase(it);
    }
};

// Sets or clears one flag of a flags member: the value is (flag, on).
template<typename Record, typename Flags>
class ItemMemberFlagsChanger
    : public ItemMemberColumnsChanger<Record, ItemMemberPointer<Record, Flags>, Flags,
                                      std::pair<typename Flags::enum_type, bool>>
{
    using Value = std::pair<typename Flags::enum_type, bool>;
    using Base = ItemMemberColumnsChanger<Record, ItemMemberPointer<Record, Flags>, Flags, Value>;

public:
    ItemMemberFlagsChanger(Flags Record::*pointer, const IndexRanges &columns)
        : Base(ItemMemberPointer<Record, Flags>{pointer}, columns)
    {
    }
    ItemMemberFlagsChanger(Flags Record::*pointer, typename Base::DifferenceFunction difference)
        : Base(ItemMemberPointer<Record, Flags>{pointer}, std::move(difference))
    {
    }

    bool changes(const Record &record, const Value &value) const override
    {
        return this->member(record).testFlag(value.first) != value.second;
    }
    void apply(Record &record, const Value &value) const override
    {
        this->member(record).setFlag(value.first, value.second);
    }
};
