#pragma once

#include <QSortFilterProxyModel>

// The standard sort/filter proxy with two flags for the pattern filter and a
// signal before and after every re-filter. GUI thread only.
class SortFilterProxyModel : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    enum FilterFlag {
        NoFilterFlags = 0x00,
        // An empty pattern rejects every row (the standard proxy accepts all).
        RejectWhenEmpty = 0x01,
        // A fixed-string pattern must equal the whole text (the standard
        // proxy accepts any text that contains it).
        ExactFixedString = 0x02,
    };
    Q_DECLARE_FLAGS(FilterFlags, FilterFlag)
    Q_FLAG(FilterFlags)

    explicit SortFilterProxyModel(QObject *parent = nullptr);
    ~SortFilterProxyModel() override;

    FilterFlags filterFlags() const { return m_filterFlags; }
    void setFilterFlags(FilterFlags flags);
    void setFilterFlag(FilterFlag flag, bool on = true);

    // Announces filterAboutToBeInvalidated(), re-filters, then announces
    // filterInvalidated().
    void invalidateFilter();

    // The pattern of the standard filter, whichever syntax set it.
    QString filterPattern() const;
    bool isFixedStringFilter() const;

signals:
    void filterAboutToBeInvalidated();
    void filterInvalidated();

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;

private:
    FilterFlags m_filterFlags;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(SortFilterProxyModel::FilterFlags)
