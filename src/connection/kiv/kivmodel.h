#pragma once

#include "connection/kiv/kiventry.h"

#include "models/extendeditemmodel.h"

#include <boost/multi_index/member.hpp>

// The linked PBX systems, one row per system keyed by its id; columns 0 id,
// 1 name, 2 address, for the display and user roles. Ready while its manager
// has any data. GUI thread.
class KivModel : public ExtendedItemModel<KivEntry, boost::multi_index::member<KivEntry, int, &KivEntry::id>>
{
    Q_OBJECT

public:
    explicit KivModel(QObject *parent = nullptr);

    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant getItemData(const KivEntry &entry, int column, int role) const override;

    using ReadyObject::setReady;
};
