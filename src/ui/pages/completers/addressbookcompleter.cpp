#include "ui/pages/completers/addressbookcompleter.h"

#include "models/extendedproxymodel.h"
#include "models/modelcolumndata.h"
#include "models/modelfilter.h"
#include "models/search/modelsearchfilter.h"
#include "ui/itemviews/itemview.h"
#include "ui/itemviews/itemviewitem.h"
#include "ui/itemviews/itemviewitemwidget.h"
#include "ui/pages/common/modelme.h"

class CompleterItemView : public ItemView
{
    class Private : public ItemViewPrivate
    {
    public:
        using ItemViewPrivate::ItemViewPrivate;
        ItemViewItemInterface *createItem() override
        {
            auto *item = new ItemViewCommonItem;
            item->insertItem(ItemViewItemInterface::NormalState,
                             new ItemViewComplexWidgetItem(ItemViewItemInterface::NormalState,
                                                           new ItemViewNamedItemWidget(
                                                               new ItemViewNamedItemWidgetData, view())));
            return item;
        }
    };

public:
    explicit CompleterItemView(int visibleColumn)
        : ItemView(new Private(visibleColumn), nullptr)
    {
        setObjectName(QStringLiteral("CompleterItemView"));
    }
};

CompleterItemView *createCompleterItemView(int visibleColumn)
{
    return new CompleterItemView(visibleColumn);
}

namespace {

enum Column {
    IdColumn = 0,
    NameColumn = 3,
    PartyTypeColumn = 7,
    NumberColumn = 15,
};

AbstractCompleterPrivate::SourceValidator classValidator(const char *className)
{
    return [className](const QAbstractItemModel *model) {
        return model && qstrcmp(model->metaObject()->className(), className) == 0;
    };
}

void setupSorting(ExtendedProxyModel *proxy)
{
    proxy->setSortRole(Qt::UserRole);
    proxy->setSortCaseSensitivity(Qt::CaseInsensitive);
    proxy->sort(NameColumn, Qt::AscendingOrder);
}

ModelMeFilter *currentUserFilter()
{
    return new ModelMeFilter(ModelCommonObjectData(IdColumn, Qt::UserRole, Qt::CaseSensitive));
}

} // namespace

AddressBookCompleter::AddressBookCompleter(QObject *parent)
    : AddressBookCompleter(new PopupCompleterPrivate(createCompleterItemView(NameColumn), classValidator("ContactModel")),
                           parent)
{
}

AddressBookCompleter::AddressBookCompleter(PopupCompleterPrivate *d, QObject *parent)
    : PopupCompleter(d, parent)
{
    setupSorting(filterProxy());
    ModelSearchFilter *search = searchFilter();
    search->setNameObjectData({ModelCommonObjectData(NameColumn, Qt::UserRole, Qt::CaseInsensitive)});
    search->setPhoneNumberObjectData({ModelCommonObjectData(NumberColumn, Qt::UserRole, Qt::CaseSensitive)});
    search->setFilterFlag(ModelFilterBase::RejectWhenEmpty);
    auto *party = new ModelValueFilter<PartyType>(ModelCommonObjectData(PartyTypeColumn, Qt::UserRole));
    party->setValues({PartyType::User, PartyType::Agent});
    addFilter(party);
    auto *exclusion = new ModelValueFilter<QString>(ModelCommonObjectData(IdColumn, Qt::UserRole));
    exclusion->setFilterFlags(ModelFilterBase::StrictMatch | ModelFilterBase::Inverted);
    addFilter(exclusion);
}

ModelValueFilter<PartyType> *AddressBookCompleter::partyFilter() const
{
    const auto &members = d_ptr->compoundFilter->members();
    return members.size() < 2 ? nullptr : dynamic_cast<ModelValueFilter<PartyType> *>(members.at(1));
}

ModelValueFilter<QString> *AddressBookCompleter::exclusionFilter() const
{
    const auto &members = d_ptr->compoundFilter->members();
    return members.size() < 3 ? nullptr : dynamic_cast<ModelValueFilter<QString> *>(members.at(2));
}

ExtendedAddressBookCompleter::ExtendedAddressBookCompleter(QObject *parent)
    : AddressBookCompleter(parent)
{
    addFilter(currentUserFilter());
}

PhoneNumberCompleter::PhoneNumberCompleter(QObject *parent)
    : PopupCompleter(new PopupCompleterPrivate(createCompleterItemView(NameColumn), classValidator("ExtraRowProxyModel")),
                     parent)
{
    setupSorting(filterProxy());
    ModelSearchFilter *search = searchFilter();
    search->setNameObjectData({ModelCommonObjectData(NameColumn, Qt::UserRole, Qt::CaseInsensitive)});
    QList<ModelCommonObjectData> numbers;
    for (int column : {15, 16, 17})
        numbers.append(ModelCommonObjectData(column, Qt::UserRole, Qt::CaseSensitive));
    search->setPhoneNumberObjectData(numbers);
    search->setFilterFlag(ModelFilterBase::RejectWhenEmpty);
    addFilter(currentUserFilter());
}
