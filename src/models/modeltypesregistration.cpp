#include "models/modeltypesregistration.h"

#include "core/gridrect.h"
#include "core/indexrange.h"
#include "core/indexranges.h"
#include "models/events/itemmodeleventtype.h"
#include "models/party/partyid.h"
#include "models/search/searchid.h"
#include "models/search/searchtextproxymodel.h"

#include <QModelIndexList>

ModelTypesRegistration::ModelTypesRegistration()
{
    // An alias of QVector<int>, which registers itself (with its sequential
    // iterable conversion) on first use.
    qRegisterMetaType<QVector<int>>();
    qRegisterMetaType<QVector<int>>("ModelDataRoles");
    qRegisterMetaType<ModelSharedEvent>("ModelSharedEvent");
    // What constraints and item listeners carry in variants and signals.
    qRegisterMetaType<IndexRange>("IndexRange");
    qRegisterMetaType<IndexRanges>("IndexRanges");
    qRegisterMetaType<GridRect>("GridRect");
    qRegisterMetaType<ItemModelEventType>("ItemModelEventType");
    qRegisterMetaType<QModelIndexList>("QModelIndexList");
    // The party identity that tree items carry in their columns.
    qRegisterMetaType<PartyType>("PartyType");
    qRegisterMetaType<PartyId>("PartyId");
    qRegisterMetaType<QList<PartyId>>("PartyIds");
    // Search hits and their colouring.
    qRegisterMetaType<SearchId>("SearchId");
    qRegisterMetaType<SearchIds>("SearchIds");
    qRegisterMetaType<QVector<QTextLayout::FormatRange>>();
}
