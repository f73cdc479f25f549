#pragma once

#include "ui/pages/completers/abstractcompleter.h"

#include "models/party/partyid.h"

template<typename T>
class ModelValueFilter;

// The suggestion list of the completers: one named row per suggestion,
// showing the display text of one column. GUI thread.
class CompleterItemView;
CompleterItemView *createCompleterItemView(int visibleColumn);

// Completes names and numbers from the contact list: users and agents by
// default, never the parties already chosen. The source validator accepts
// the contact list model (by its class name, "ContactModel"), so indexes of
// that model are reported whatever proxies lie between. GUI thread.
class AddressBookCompleter : public PopupCompleter
{
    Q_OBJECT
public:
    explicit AddressBookCompleter(QObject *parent = nullptr);

    ModelValueFilter<PartyType> *partyFilter() const;
    ModelValueFilter<QString> *exclusionFilter() const;

protected:
    AddressBookCompleter(PopupCompleterPrivate *d, QObject *parent);
};

// The same, without the logged-in user's own row.
class ExtendedAddressBookCompleter : public AddressBookCompleter
{
    Q_OBJECT
public:
    explicit ExtendedAddressBookCompleter(QObject *parent = nullptr);
};

// Completes phone numbers (three number columns) and names, without the
// logged-in user's own row. Its source validator accepts the extra-row
// proxy the number fields use ("ExtraRowProxyModel").
class PhoneNumberCompleter : public PopupCompleter
{
    Q_OBJECT
public:
    explicit PhoneNumberCompleter(QObject *parent = nullptr);
};
