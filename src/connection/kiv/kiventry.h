#pragma once

#include "connection/kiv/currentkivhandler.h"

#include "models/itemmemberchanger.h"

#include <QList>
#include <QMetaType>
#include <QSet>
#include <QString>

#include <vector>

struct KivGroupInfo;
struct KivGroupsData;

// One PBX system of the group.
struct KivEntry
{
    int id = 0;
    QString name;
    QString address;

    bool operator==(const KivEntry &other) const
    {
        return id == other.id && name == other.name && address == other.address;
    }
    bool operator!=(const KivEntry &other) const { return !(*this == other); }
};

using KivEntries = QList<KivEntry>;
using KivRawIDs = QSet<int>;

// One answer or change event: the id of the current login's system and the
// systems in the PBX's order.
struct KivEntriesData
{
    int currentID = 0;
    KivEntries entries;
};

// Columns 0 id, 1 name, 2 address.
template<>
struct ItemColumnsDifference<KivEntry>
{
    QList<int> operator()(const KivEntry &old, const KivEntry &now) const
    {
        QList<int> columns;
        if (old.id != now.id)
            columns.append(0);
        if (old.name != now.name)
            columns.append(1);
        if (old.address != now.address)
            columns.append(2);
        return columns;
    }
};

namespace KivCSTAConversion {
KivEntry fromCSTAType(const KivGroupInfo &info);
KivEntries fromCSTAType(const std::vector<KivGroupInfo> &infos);
KivEntriesData fromCSTAType(const KivGroupsData &data);
} // namespace KivCSTAConversion

// Registers "KivID", "KivRawIDs", "KivEntry", "KivEntries" (iterable in a
// variant) and "KivEntriesData". Safe to call repeatedly.
void registerKivTypes();

Q_DECLARE_METATYPE(KivEntry)
Q_DECLARE_METATYPE(KivEntriesData)
