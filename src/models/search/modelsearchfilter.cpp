#include "models/search/modelsearchfilter.h"

#include "models/search/phonenumbertools.h"

bool ModelPhoneNumberFilter::acceptData(const QVariant &value, Qt::CaseSensitivity) const
{
    if (!value.isValid())
        return false;
    const QString valueText = value.toString();
    const QString filterText = data().toString();
    if (filterFlags().testFlag(StrictMatch))
        return PhoneNumberTools::isPhoneNumberEqual(valueText, filterText);
    return PhoneNumberTools::isPartOfPhoneNumber(valueText, filterText);
}

ModelSearchFilter::ModelSearchFilter()
{
    ModelCompoundFilter *compound = sourceFilter();
    compound->setFilterFlag(StrictMatch, false);
    auto *name = new ModelNameFilter;
    name->setFilterFlag(StrictMatch, false);
    auto *number = new ModelExtendedPhoneNumberFilter;
    number->setFilterFlag(StrictMatch, false);
    compound->addModelObject(name);
    compound->addModelObject(number);
    m_nameFilter = name;
    m_phoneNumberFilter = number;
}

void ModelSearchFilter::search(const QString &text)
{
    if (text == m_searchText)
        return;
    m_searchText = text;
    const QVariant value = text.isEmpty() ? QVariant() : QVariant(text);
    ModelObjectPendingInvalidator<ModelFilterBase> scope(this);
    if (ModelNameFilter *name = nameFilter())
        name->setData(value);
    if (ModelExtendedPhoneNumberFilter *number = phoneNumberFilter())
        number->setData(value);
}

ModelNameFilter *ModelSearchFilter::nameFilter() const
{
    const auto &members = sourceFilter()->members();
    if (members.isEmpty())
        return nullptr;
    // Asked for every row while filtering: the usual member is known.
    if (members.at(0) == m_nameFilter)
        return static_cast<ModelNameFilter *>(m_nameFilter);
    return dynamic_cast<ModelNameFilter *>(members.at(0));
}

ModelExtendedPhoneNumberFilter *ModelSearchFilter::phoneNumberFilter() const
{
    const auto &members = sourceFilter()->members();
    if (members.size() < 2)
        return nullptr;
    if (members.at(1) == m_phoneNumberFilter)
        return static_cast<ModelExtendedPhoneNumberFilter *>(m_phoneNumberFilter);
    return dynamic_cast<ModelExtendedPhoneNumberFilter *>(members.at(1));
}

void ModelSearchFilter::setNameObjectData(const QList<ModelCommonObjectData> &list)
{
    if (ModelNameFilter *name = nameFilter())
        name->setObjectData(list);
}

void ModelSearchFilter::setPhoneNumberObjectData(const QList<ModelCommonObjectData> &list)
{
    if (ModelExtendedPhoneNumberFilter *number = phoneNumberFilter())
        number->setObjectData(list);
}
