#include "models/extendeditemmodelbase.h"

ExtendedItemModelBase::ExtendedItemModelBase(QObject *parent)
    : ItemModel(parent)
{
}

ExtendedItemModelBase::~ExtendedItemModelBase() = default;

void ExtendedItemModelBase::readyAfterFirstAdd(int countBefore)
{
    if (countBefore == 0 && testFlag(ReadyOnAdd) && !isReady())
        setReady(true);
}
