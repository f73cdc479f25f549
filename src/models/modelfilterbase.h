#pragma once

#include <QFlags>

class QAbstractItemModel;

// The interface of row filters: decides whether one row of a source model is
// shown. Not a QObject; filters are model objects (ModelObject<ModelFilterBase>).
class ModelFilterBase
{
public:
    enum FilterFlag {
        NoFilterFlags = 0x00,
        // An empty filter rejects every row (else it accepts every row).
        RejectWhenEmpty = 0x01,
        // Data filters: equal instead of contained; compounds: and instead of or.
        StrictMatch = 0x10,
        // The answer of accept() is inverted (the empty case is not).
        Inverted = 0x20,
    };
    Q_DECLARE_FLAGS(FilterFlags, FilterFlag)

    ModelFilterBase() = default;
    virtual ~ModelFilterBase();

    virtual bool empty() const { return false; }
    virtual bool accept(int row, const QAbstractItemModel *model) const = 0;
    virtual void invalidate() = 0;

    // The answer a container uses: the empty rule, then accept() with the
    // inversion applied.
    bool filter(int row, const QAbstractItemModel *model) const;

    FilterFlags filterFlags() const { return m_filterFlags; }
    void setFilterFlags(FilterFlags flags);
    void setFilterFlag(FilterFlag flag, bool on = true);

private:
    FilterFlags m_filterFlags = StrictMatch;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(ModelFilterBase::FilterFlags)
