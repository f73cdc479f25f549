#pragma once

#include "models/tree/treemodelitem.h"

#include <QVariant>

#include <memory>
#include <type_traits>

// Where a group item finds its member ids: one column of its own source row,
// read under Qt::UserRole.
class TreeModelGroupSubitemData
{
public:
    explicit TreeModelGroupSubitemData(int column);
    virtual ~TreeModelGroupSubitemData();

    int column() const { return m_column; }
    TreeModelItem *item() const { return m_item; }
    void setItem(TreeModelItem *item) { m_item = item; }

    // The number of ids in the source.
    virtual int size() const = 0;
    // The ids in the source, one variant each.
    virtual QList<QVariant> data() const = 0;
    // The id of every current subitem, in order.
    virtual QList<QVariant> savedData() const;
    virtual QVariant itemId(TreeModelItem *item) const;

    // The group's source value of the id column (an unmapped source column).
    QVariant sourceData() const;

private:
    int m_column;
    TreeModelItem *m_item = nullptr; // Not owned: the group item.
};

// Ids held as a container (a list of party ids, of member ids) in a variant.
template<typename Container>
class TreeModelGroupSubitemGenericData : public TreeModelGroupSubitemData
{
public:
    using TreeModelGroupSubitemData::TreeModelGroupSubitemData;

    int size() const override { return int(sourceData().template value<Container>().size()); }
    QList<QVariant> data() const override
    {
        const Container ids = sourceData().template value<Container>();
        QList<QVariant> result;
        result.reserve(int(ids.size()));
        for (const auto &id : ids) {
            // Texts take the variant's own constructor, the cheaper way to the
            // same variant.
            if constexpr (std::is_same_v<std::decay_t<decltype(id)>, QString>)
                result.append(QVariant(id));
            else
                result.append(QVariant::fromValue(id));
        }
        return result;
    }
};

class TreeModelGroupItem;

// The state of a group item; concrete groups say how an id becomes a member.
class TreeModelGroupItemPrivate
{
public:
    // Takes ownership of the subitem data.
    explicit TreeModelGroupItemPrivate(TreeModelGroupSubitemData *subitemData);
    virtual ~TreeModelGroupItemPrivate();

    // A new unattached member for one id, or null.
    virtual TreeModelItem *createSubitem(const QVariant &id) = 0;

    void createSubitems();
    void createSubitems(const QList<QVariant> &ids);
    void deleteSubitems();

    std::unique_ptr<TreeModelGroupSubitemData> subitemData;
    TreeModelGroupItem *q = nullptr;
};

// A group whose members come from a list of ids in its source row and follow
// that list: members whose id leaves are removed, new ids are appended.
// Column 5 answers true, column 3 the number of ids in the source.
class TreeModelGroupItem : public TreeModelCommonItem
{
public:
    // Takes ownership of d and creates the members.
    TreeModelGroupItem(TreeModelGroupItemPrivate *d, const QPersistentModelIndex &sourceIndex,
                       TreeModelItem *superitem);
    ~TreeModelGroupItem() override;

    QVariant data(int column, int role) const override;
    void dataChanged(const IndexRange &sourceColumns, const QVector<int> &roles) override;

    TreeModelGroupItemPrivate *d_ptr() const { return d.get(); }

private:
    std::unique_ptr<TreeModelGroupItemPrivate> d;
};
