#pragma once

#include <QModelIndex>
#include <QPersistentModelIndex>

#include <type_traits>

enum class ModelIndexType {
    Index = 0,           // a plain index: does not follow later changes
    PersistentIndex = 1, // follows its row; invalid once the row is removed
};

// One model index held plainly or persistently behind one interface.
class ModelIndexWrapper
{
public:
    virtual ~ModelIndexWrapper();

    ModelIndexType type() const { return m_type; }
    virtual QModelIndex index() const = 0;
    virtual void setIndex(const QModelIndex &index) = 0;

    // A new wrapper of the type holding the index (the caller owns it); null
    // for a type other than Index or PersistentIndex.
    static ModelIndexWrapper *create(ModelIndexType type, const QModelIndex &index);

protected:
    explicit ModelIndexWrapper(ModelIndexType type)
        : m_type(type)
    {
    }

private:
    ModelIndexType m_type;
};

template<typename IndexClass>
class ModelIndexBasicWrapper : public ModelIndexWrapper
{
public:
    explicit ModelIndexBasicWrapper(const QModelIndex &index = QModelIndex())
        : ModelIndexWrapper(std::is_same<IndexClass, QPersistentModelIndex>::value
                                ? ModelIndexType::PersistentIndex
                                : ModelIndexType::Index)
        , m_index(index)
    {
    }

    QModelIndex index() const override { return m_index; }
    void setIndex(const QModelIndex &index) override { m_index = index; }

private:
    IndexClass m_index;
};
