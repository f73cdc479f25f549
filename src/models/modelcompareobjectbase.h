#pragma once

#include <QModelIndex>
#include <Qt>

// The interface of compare objects: orders two rows of a source model.
// compareIndexes() answers in ascending terms (negative: a before b); the
// one who asks applies order() (a compound negates a descending member).
class ModelCompareObjectBase
{
public:
    ModelCompareObjectBase() = default;
    virtual ~ModelCompareObjectBase();

    virtual int compareIndexes(const QModelIndex &a, const QModelIndex &b) const = 0;

    Qt::SortOrder order() const { return m_order; }

protected:
    // Subclasses that change the order invalidate themselves afterwards.
    void setOrder(Qt::SortOrder order) { m_order = order; }

private:
    Qt::SortOrder m_order = Qt::AscendingOrder;
};
