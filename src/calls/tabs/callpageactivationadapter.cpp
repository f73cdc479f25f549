#include "calls/tabs/callpageactivationadapter.h"

#include "data/calls/callmodel.h"
#include "ui/pages/page/partypages.h"

CallPageActivationAdapter::CallPageActivationAdapter(QObject *parent)
    : PageActivationAdapter(parent)
{
}

bool CallPageActivationAdapter::isValidIndex(const QModelIndex &index) const
{
    return index.isValid() && qobject_cast<const CallModel *>(index.model());
}

void CallPageActivationAdapter::activate(const QModelIndex &index)
{
    if (!isValidIndex(index))
        return;
    const auto party = index.sibling(index.row(), CallModel::PartyColumn).data().value<PartyId>();
    emit activateRequested(associatedPageData(party, PageCategory::Default), QVariant::fromValue(index));
}

void CallPageActivationAdapter::update(const QModelIndex &index)
{
    if (!isValidIndex(index))
        return;
    const auto party = index.sibling(index.row(), CallModel::PartyColumn).data().value<PartyId>();
    emit updateRequested(associatedPageData(party, PageCategory::Default), QVariant::fromValue(index));
}
