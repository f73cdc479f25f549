#pragma once

#include "models/modeldatafilter.h"
#include "models/modelfilter.h"

#include <QList>

// Extra data roles of the search proxies.
enum SearchRole : int {
    SearchTextRole = Qt::UserRole + 5,    // the search text of a searched cell
    SearchFormatsRole = Qt::UserRole + 6, // the coloured hits in the cell's text
};

// A common filter that also tries a list of further columns: a row passes
// when the first column or any further one accepts it.
template<typename Base>
class ModelExtendedCommonFilter : public Base
{
public:
    ModelExtendedCommonFilter() = default;
    explicit ModelExtendedCommonFilter(const QList<ModelCommonObjectData> &list)
    {
        setObjectData(list);
    }

    const QList<ModelCommonObjectData> &extraObjectData() const { return m_extraObjectData; }

    // The first entry becomes the object data, the rest the further columns.
    void setObjectData(const QList<ModelCommonObjectData> &list)
    {
        Base::setObjectData(list.isEmpty() ? ModelCommonObjectData() : list.first());
        setExtraObjectData(list.mid(1));
    }
    void setExtraObjectData(const QList<ModelCommonObjectData> &list)
    {
        if (list == m_extraObjectData)
            return;
        m_extraObjectData = list;
        this->invalidate();
    }

    bool accept(int row, const QAbstractItemModel *model) const override
    {
        if (this->acceptRow(row, model, this->objectData()))
            return true;
        for (const ModelCommonObjectData &data : m_extraObjectData)
            if (this->acceptRow(row, model, data))
                return true;
        return false;
    }

private:
    QList<ModelCommonObjectData> m_extraObjectData;
};

// Accepts values that are phone numbers equal to the filter value
// (StrictMatch) or containing it.
class ModelPhoneNumberFilter : public ModelDataFilter
{
public:
    using ModelDataFilter::ModelDataFilter;
    bool acceptData(const QVariant &value, Qt::CaseSensitivity caseSensitivity) const override;
};

using ModelNameFilter = ModelExtendedCommonFilter<ModelDataFilter>;
using ModelExtendedPhoneNumberFilter = ModelExtendedCommonFilter<ModelPhoneNumberFilter>;

// Matches one search text against name columns (containment) and, as a
// phone number, against number columns; a row matches when either does. An
// empty search text makes the filter empty (every row passes unless the
// filter rejects when empty). GUI thread.
class ModelSearchFilter : public ModelCompoundProxyFilter
{
public:
    ModelSearchFilter();

    QString searchText() const { return m_searchText; }
    // Re-filters once per changed text.
    void search(const QString &text);

    ModelNameFilter *nameFilter() const;
    ModelExtendedPhoneNumberFilter *phoneNumberFilter() const;
    void setNameObjectData(const QList<ModelCommonObjectData> &list);
    void setPhoneNumberObjectData(const QList<ModelCommonObjectData> &list);

private:
    QString m_searchText;
    // The members the constructor made (owned by the compound); compared
    // with the compound's members before use.
    ModelObject<ModelFilterBase> *m_nameFilter = nullptr;
    ModelObject<ModelFilterBase> *m_phoneNumberFilter = nullptr;
};
